// The File menu's work file, pictures and printing, the ".dvw" on the command line and files
// dropped onto the window, from the real window.

#include "MainWindowFixture.h"

#include "interaction/ChartMouse.h"
#include "interaction/Descriptions.h"
#include "interaction/qt/DetailsWindow.h"
#include "interaction/qt/SeriesOrderWindow.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "output/qt/PageSetupWindow.h"
#include "output/qt/QtPrinting.h"

#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <fstream>
#include <utility>

#include <sys/stat.h>

namespace dorvane {
namespace {

class FilesWindow : public test::MainWindowTest {
  protected:
    FilesWindow() : MainWindowTest("gui-files") {}

    // Two samples, a measured peak, a d-line series and a phase: a session worth saving.
    void MakeSession() {
        OpenFile(Sample("illite-smectite_EG.uxd"));
        OpenFile(Sample("illite-smectite_air.uxd"));
        ASSERT_EQ(State().DiffractogramCount, 2);

        window->Action(Command("Peakparam1"))->trigger();
        const TChart& w = State().Chart;
        const int y = w.IntensityToY(w.VisibleMax / 3);
        Drag(QPoint(w.PointToX(PointAt(7.8)), y), QPoint(w.PointToX(PointAt(9.9)), y),
             Qt::ControlModifier);
        QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, At(PointAt(20.0), 2000));
        ASSERT_EQ(State().DescriptionCount, 1);

        window->Action(Command("Series"))->trigger();
        QTest::mouseClick(window->Auxiliary<SeriesOrderWindow>()->BtnOK, Qt::LeftButton);
        Drag(QPoint(w.PointToX(PointAt(7.8)), y), QPoint(w.PointToX(PointAt(9.9)), y),
             Qt::ControlModifier);
        ASSERT_EQ(w.DLines.Count, 1);

        window->Action(Command("Associatedminerals1"))->trigger();
        QTest::mouseClick(window->Auxiliary<AssociatedMineralsWindow>()->StickBtn, Qt::LeftButton);
        QTest::mouseClick(window->Auxiliary<AssociatedMineralsWindow>()->BtnClose, Qt::LeftButton);
        ASSERT_EQ(w.Phases.Count, 1);
        ASSERT_TRUE(messages.empty()) << messages[0].Text;
    }
    void Drop(const QStringList& paths) {
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        QMimeData data;
        data.setUrls(urls);
        const QPointF at(window->width() / 2, window->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        ASSERT_TRUE(drop.isAccepted());
        QCoreApplication::processEvents();
    }
    std::string SavedWork() {
        MakeSession();
        const std::string work = folder.Path("session.dvw");
        saveFiles.push_back(work);
        window->Action(Command("Savework1"))->trigger();
        EXPECT_TRUE(std::filesystem::exists(work));
        return work;
    }
    std::string Title() { return window->windowTitle().toStdString(); }
};

TEST_F(FilesWindow, SaveWorkCloseAllLoadWorkRestoresTheSession) {
    const std::string work = SavedWork();
    const std::string title = Title();
    const auto counts = State().Diffractograms[1]->Counts;
    const std::vector<std::string> lines = State().Descriptions[0]->Lines;
    const double series = State().Chart.DLines.BaseD[1];
    const int32_t mineral = State().Chart.Phases.MineralNo[1];

    window->Action(Command("Closeall1"))->trigger();
    EXPECT_EQ(State().DiffractogramCount, 0);
    EXPECT_EQ(Title(), "Dorvane");
    // Associated minerals left open over the empty chart follows the loaded work.
    window->Auxiliary<AssociatedMineralsWindow>()->Open();
    files.push_back(work);
    window->Action(Command("Loadwork1"))->trigger();

    ASSERT_TRUE(messages.empty()) << messages[0].Text;
    EXPECT_EQ(Title(), title);
    ASSERT_EQ(State().DiffractogramCount, 2);
    EXPECT_EQ(State().Diffractograms[1]->Counts, counts);
    ASSERT_EQ(State().DescriptionCount, 1);
    EXPECT_EQ(State().Descriptions[0]->Lines, lines);
    ASSERT_EQ(State().Chart.DLines.Count, 1);
    EXPECT_NEAR(State().Chart.DLines.BaseD[1], series, 0.005);
    // The loaded phase, then the window's preview of its selected row.
    ASSERT_EQ(State().Chart.Phases.Count, 2);
    EXPECT_EQ(State().Chart.Phases.MineralNo[1], mineral);
    EXPECT_EQ(State().Chart.Phases.PreviewSlot, 2);
    EXPECT_TRUE(window->Auxiliary<AssociatedMineralsWindow>()->StickBtn->isEnabled());
    EXPECT_FALSE(window->Action(Command("Loadwork1"))->isEnabled());
    EXPECT_TRUE(window->Action(Command("Savework1"))->isEnabled());
    // Save work now writes to the loaded file without asking.
    window->Action(Command("Savework1"))->trigger();
    EXPECT_TRUE(messages.empty());
}

TEST_F(FilesWindow, AWorkFileOnTheCommandLineIsLoaded) {
    const std::string work = SavedWork();
    const std::string title = Title();
    window->Action(Command("Closeall1"))->trigger();
    window->OpenCommandLine({QString::fromStdString(work)});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(State().DiffractogramCount, 2);
    EXPECT_EQ(Title(), title);
}

TEST_F(FilesWindow, DroppedFilesOpenInOrderAndAWorkFileOnlyWhenNothingIsOpen) {
    const std::string work = SavedWork();
    window->Action(Command("Closeall1"))->trigger();

    Drop({QString::fromStdString(Sample("illite-kaolinite.ex$")),
          QString::fromStdString(folder.Path("missing.uxd")),
          QString::fromStdString(Sample("kaolinite-chlorite.udf"))});
    ASSERT_EQ(State().DiffractogramCount, 2);
    EXPECT_EQ(State().Diffractograms[1]->SampleName, "Kaolinite-chlorite <2 um, air-dried");
    // A file that cannot be read has the menu's wording.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "File unavailable, might be used by another application\n" +
                                    folder.Path("missing.uxd") + ": No such file or directory");

    // Open work is never replaced by a dropped work file.
    messages.clear();
    Drop({QString::fromStdString(work)});
    EXPECT_EQ(State().DiffractogramCount, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Title, "Caution");

    window->Action(Command("Closeall1"))->trigger();
    messages.clear();
    Drop({QString::fromStdString(work), QString::fromStdString(Sample("illite-kaolinite.ex$"))});
    EXPECT_TRUE(messages.empty()) << messages[0].Text;
    EXPECT_EQ(State().DiffractogramCount, 3);
    EXPECT_EQ(State().WorkFileName, work);
}

TEST_F(FilesWindow, ADropStopsAtFifteenDiffractograms) {
    QStringList sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen << QString::fromStdString(Sample("illite-smectite_EG.uxd"));
    Drop(sixteen);
    EXPECT_EQ(State().DiffractogramCount, MaxDiffractograms);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Title, "Caution");
}

// Save Bitmap's dialog answered by the test: a name and the filter chosen.
class AnsweredPictureDialog : public TPictureSaveDialog {
  public:
    std::string Name;
    int Filter = 1;
    bool Execute(const std::string&, std::string& fileName, int& filterIndex) override {
        fileName = Name;
        filterIndex = Filter;
        return true;
    }
};

std::string FirstBytes(const std::string& file, size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

TEST_F(FilesWindow, SaveBitmapWritesEachOfTheSixKinds) {
    OpenFile(Sample("illite-smectite_EG.uxd"));
    AnsweredPictureDialog dialog;
    window->UsePictureSaveDialog(&dialog);
    struct Kind {
        int Filter;
        const char* Extension;
        size_t SignatureAt;
        std::string Signature;
    };
    const Kind kinds[] = {
        {1, ".bmp", 0, "BM"},    {2, ".wmf", 0, "\xD7\xCD\xC6\x9A"}, // the placeable header
        {3, ".emf", 40, " EMF"}, {4, ".png", 1, "PNG"},
        {5, ".svg", 0, "<?xml"}, {6, ".pdf", 0, "%PDF"},
    };
    for (const Kind& k : kinds) {
        dialog.Name = folder.Path("chart");
        dialog.Filter = k.Filter;
        window->Action(Command("SaveBitmap1"))->trigger();
        const std::string file = dialog.Name + k.Extension;
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
        EXPECT_EQ(FirstBytes(file, k.SignatureAt + k.Signature.size()).substr(k.SignatureAt),
                  k.Signature)
            << file;
    }
    EXPECT_TRUE(messages.empty()) << messages[0].Text;
    // The screen's layout is back after the 800 × 600 pictures.
    EXPECT_EQ(State().OffscreenBitmap.Width, chart->width());
    window->UsePictureSaveDialog(nullptr);
}

// Hostile files, as a user might pick or drop them: the window refuses each with a message,
// stays usable and keeps the work it had, which still saves and loads whole.
TEST_F(FilesWindow, HostileFilesLeaveTheWindowAndItsWorkAsTheyWere) {
    MakeSession();
    const auto counts = State().Diffractograms[1]->Counts;
    const std::string title = Title();

    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<a>";
    for (int i = 0; i < 100000; ++i)
        nested += "</a>";
    const std::string deep = folder.Path("deep.xsyg");
    std::ofstream(deep) << "<?xml version=\"1.0\"?>\n" << nested << "\n";
    const std::string columns = folder.Path("columns.chi");
    std::ofstream(columns) << "t\nx\ny\n1 99999999\n1 2\n";
    const std::string pipe = folder.Path("pipe.uxd");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    const auto expectUntouched = [&](const std::string& file, const std::string& text) {
        SCOPED_TRACE(file);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Text.rfind(text, 0), 0u) << messages[0].Text;
        messages.clear();
        EXPECT_EQ(State().DiffractogramCount, 2);
        EXPECT_EQ(State().Diffractograms[1]->Counts, counts);
        EXPECT_EQ(State().DescriptionCount, 1);
        EXPECT_EQ(Title(), title);
    };
    const std::string unsafe = "This file could not be read safely: ";
    const std::string unavailable = "File unavailable, might be used by another application";
    for (const auto& [file, text] :
         {std::pair{deep, unsafe}, std::pair{columns, unsafe}, std::pair{pipe, unavailable}}) {
        OpenFile(file);
        expectUntouched(file, text);
        Drop({QString::fromStdString(file)});
        expectUntouched(file, text);
    }

    // The window still answers: it opens and closes a good file, and a picture into a pipe is
    // refused at once.
    OpenFile(Sample("illite-smectite_air.uxd"));
    EXPECT_EQ(State().DiffractogramCount, 3);
    window->Action(Command("Close1"))->trigger();
    EXPECT_EQ(State().DiffractogramCount, 2);
    AnsweredPictureDialog dialog;
    window->UsePictureSaveDialog(&dialog);
    const std::string picturePipe = folder.Path("chart.png");
    ASSERT_EQ(::mkfifo(picturePipe.c_str(), 0600), 0);
    dialog.Name = folder.Path("chart");
    dialog.Filter = 4;
    window->Action(Command("SaveBitmap1"))->trigger();
    window->UsePictureSaveDialog(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text,
              "Some disk error has occured: it is not a regular file (a named pipe or a device)");
    messages.clear();

    // The work saves and loads whole.
    const std::string work = folder.Path("after.dvw");
    saveFiles.push_back(work);
    window->Action(Command("Savework1"))->trigger();
    window->Action(Command("Closeall1"))->trigger();
    files.push_back(work);
    window->Action(Command("Loadwork1"))->trigger();
    ASSERT_TRUE(messages.empty()) << messages[0].Text;
    ASSERT_EQ(State().DiffractogramCount, 2);
    EXPECT_EQ(State().Diffractograms[1]->Counts, counts);
    EXPECT_EQ(State().DescriptionCount, 1);
}

TEST_F(FilesWindow, PrintWritesAPdfPageThroughTheSetupDialog) {
    OpenFile(Sample("illite-smectite_EG.uxd"));
    const QString pdf = QString::fromStdString(folder.Path("printed.pdf"));
    window->Printer().SetSetupDialog([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    window->Action(Command("Print1"))->trigger();
    EXPECT_TRUE(messages.empty()) << messages[0].Text;
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 2000);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->StatusPanel(HintPanel)->text(), "");
}

QRadioButton* Item(QGroupBox* group, const QString& text) {
    for (QRadioButton* b : group->findChildren<QRadioButton*>())
        if (QString(b->text()).remove('&') == text) return b;
    return nullptr;
}

TEST_F(FilesWindow, PageSetupIsUsableWhileTheMainWindowWaits) {
    window->Action(Command("Pagesetup1"))->trigger();
    PageSetupWindow* form = window->Auxiliary<PageSetupWindow>();
    ASSERT_TRUE(form->isVisible());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(form->OKBtn->isEnabled());
    // Whatever the screen's font, no item is clipped and the groups stay inside the window.
    for (QGroupBox* group : {form->Size, form->Colors, form->Resolution}) {
        EXPECT_GE(group->width(), group->sizeHint().width()) << group->title().toStdString();
        EXPECT_LE(group->geometry().right(), form->width());
    }
    Item(form->Size, "Scaled")->click();
    form->HM_Edit->setText("12");
    QTest::mouseClick(form->OKBtn, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(State().Print.HorizontalMarginPct, 12);
}

TEST_F(FilesWindow, UnsavedWorkIsMarkedAndAskedAboutBeforeItIsThrownAway) {
    OpenFile(WidePattern("work"));
    EXPECT_EQ(window->windowTitle(), "Dorvane - [work]");
    // A Shift+click describes a point: the work has changed.
    QTest::mouseClick(chart, Qt::LeftButton, Qt::ShiftModifier, At(400, 300));
    ASSERT_EQ(State().DescriptionCount, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), "*Dorvane - [work]");

    // Cancel: neither closing the window nor Close all throws anything away.
    scripted->Answer = TUiHost::TAnswer::Cancel;
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    window->Action(Command("Closeall1"))->trigger();
    EXPECT_EQ(State().DiffractogramCount, 1);
    EXPECT_EQ(scripted->Asked,
              (std::vector<std::string>{"Save changes to the work?", "Save changes to the work?"}));

    // Yes saves as Save work does; the title then names the file and has no mark.
    const std::string file = folder.Path("asked.dvw");
    saveFiles.push_back(file);
    scripted->Answer = TUiHost::TAnswer::Yes;
    window->Action(Command("Closeall1"))->trigger();
    EXPECT_EQ(State().DiffractogramCount, 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(window->windowTitle(), "Dorvane");

    // Loaded again and left unchanged, the window closes without a question.
    scripted->Asked.clear();
    files.push_back(file);
    window->Action(Command("Loadwork1"))->trigger();
    EXPECT_EQ(window->windowTitle(), "Dorvane - asked.dvw - [work]");
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(scripted->Asked.empty());
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace dorvane
