// The Help menu and Tools › Edit user minerals in the real window: F1 shows the README,
// About names the version, the licence, where faults go and the libraries, and the user's
// minerals open in the editor.

#include "MainWindowFixture.h"

#include "app/ProgramInfo.h"
#include "app/qt/UserGuideWindow.h"
#include "minerals/qt/UserMineralsEditing.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

namespace dorvane {
namespace {

class HelpWindow : public test::MainWindowTest {
  protected:
    HelpWindow() : MainWindowTest("gui-help") {}
};

TEST_F(HelpWindow, TheChartHasANameAScreenReaderSays) {
    EXPECT_FALSE(chart->accessibleName().isEmpty());
}

TEST_F(HelpWindow, F1ShowsTheUserGuideBesideTheWork) {
    QTest::keyClick(window.get(), Qt::Key_F1);
    UserGuideWindow* guide = window->Auxiliary<UserGuideWindow>();
    ASSERT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->windowTitle(), "Dorvane - User guide");
    // The README of this build (beside the programs; not beside this test), its first heading
    // and a section further down.
    guide->ShowGuide(QString::fromStdString(
        (std::filesystem::path(DORVANE_EXE).parent_path() / "guide" / "README.md").string()));
    const QString text = guide->Guide->toPlainText();
    EXPECT_TRUE(text.startsWith("Dorvane")) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains("Reporting faults"));
    // Its pictures come from beside it.
    EXPECT_FALSE(guide->Guide->document()
                     ->resource(QTextDocument::ImageResource, QUrl("docs/sample-chart.png"))
                     .isNull());
    // The main window stays usable while it is open.
    EXPECT_TRUE(window->isEnabled());
    QTest::keyClick(guide, Qt::Key_Escape);
    EXPECT_FALSE(guide->isVisible());
}

TEST_F(HelpWindow, AboutNamesTheVersionLicenceContactAndLibraries) {
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    window->Action(Command("About1"))->trigger();
    const std::string text = shown.toStdString();
    for (const std::string& part :
         {"Dorvane " + std::string(ProgramVersion()), std::string("GPL-3.0-or-later"),
          std::string(ProgramContact()), "Qt " + std::string(qVersion())})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    for (const std::string& library : ProgramLibraries())
        EXPECT_NE(text.find(library), std::string::npos) << library;
    // Each library with its version, GSL first (the licence follows from it).
    ASSERT_GE(ProgramLibraries().size(), 6u);
    EXPECT_EQ(ProgramLibraries()[0].rfind("GSL 2.", 0), 0u) << ProgramLibraries()[0];
    for (const std::string& library : ProgramLibraries())
        EXPECT_NE(library.find_first_of("0123456789"), std::string::npos) << library;
}

TEST_F(HelpWindow, EditUserMineralsOpensTheUsersOwnFileInTheEditor) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QString opened;
    window->UserMinerals().OpenInEditor = [&](const QString& file) {
        opened = file;
        return true;
    };
    window->Action(Command("EditUserMinerals1"))->trigger();
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(opened, data.filePath("Dorvane/Extmin.txt"));
    EXPECT_TRUE(QFileInfo(opened).isFile());
    EXPECT_TRUE(messages.empty()) << messages[0].Text;
}

} // namespace
} // namespace dorvane
