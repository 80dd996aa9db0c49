// Results as numbers: each method window's Copy and Save as CSV, and the command line's
// --bwa, --mct and --mering, which must give the figures the window gives for the same band.

#include "MainWindowFixture.h"

#include "core/Numbers.h"
#include "methods/ResultTables.h"
#include "methods/qt/IlliteWindow.h"
#include "methods/qt/LpG2Window.h"
#include "methods/qt/MeringWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>

#include <fstream>
#include <sstream>

namespace dorvane {
namespace {

using Row = std::vector<std::string>;

// One CSV line into its fields (quotes taken off).
Row CsvFields(const std::string& line) {
    // Starts with one empty field, so back() is valid from the first character and an empty line
    // gives a row with a single empty cell.
    Row fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one literal quote, and ++i skips its second
        // half. This test has to come before the plain quote branch, which would toggle twice and
        // lose the character: "a ""b""" becomes a "b".
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            // A trailing comma opens a last, empty field, so a line ending in an empty column
            // keeps its full width: a,b, gives three cells.
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Splits at newlines before looking at quotes, so a quoted cell must not contain a line break. A
// blank line becomes a row of one empty cell and still counts in size(); the newline at the end of
// the text adds no row.
std::vector<Row> Lines(const std::string& text, char separator) {
    std::vector<Row> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (separator == ',') {
            rows.push_back(CsvFields(line));
            continue;
        }
        // Other separators get no quote handling: a quote in a copied cell is kept as an ordinary
        // character.
        Row fields(1);
        for (const char c : line)
            if (c == separator)
                fields.emplace_back();
            else
                fields.back().push_back(c);
        rows.push_back(fields);
    }
    return rows;
}

// Cells are compared as text, so the window and the command line have to agree on the formatting
// of a number as well as on its value.
class MethodNumbers : public test::MainWindowTest {
  protected:
    MethodNumbers() : MainWindowTest("gui-method-numbers") {}

    // The angles become point indexes and then pixels, and the Ctrl-drag runs a third of the way
    // up the visible intensity. The band that results can differ slightly from the angles asked
    // for, so tests that need its ends read them with SelectedBand.
    void Select(double from, double to) {
        const TChart& w = State().Chart;
        const int y = w.IntensityToY(w.VisibleMax / 3);
        Drag(QPoint(w.PointToX(PointAt(from)), y), QPoint(w.PointToX(PointAt(to)), y),
             Qt::ControlModifier);
    }
    // The 2θ of the selection's end points, as the command line takes the band.
    std::pair<std::string, std::string> SelectedBand() {
        const TChart& w = State().Chart;
        const TPeakSelection& sel = State().Interaction.PeakSelection;
        // Point index times step, added to the start angle: with a start of 2 and a step of 0.02,
        // index 30 is 2.6.
        return {ShortestRoundTrip(w.Start2Theta + sel.SelectionFirst * w.Step),
                ShortestRoundTrip(w.Start2Theta + sel.SelectionLast * w.Step)};
    }
    static std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
    // The program's rows for the command line given, header first.
    static std::vector<Row> RunProgram(const QStringList& args) {
        QProcess program;
        program.start(DORVANE_EXE, args);
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns rows. A failed run therefore still returns, and callers check the
        // row count before they index.
        EXPECT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        return Lines(program.readAllStandardOutput().toStdString(), ',');
    }
    // The row's cells after file, sample and wavelength, without the message.
    static Row MethodCells(const Row& row) { return Row(row.begin() + 3, row.end() - 1); }
};

TEST_F(MethodNumbers, BwaCopySaveAndTheCommandLineGiveTheWindowsFigures) {
    const std::string sample = Sample("illite-smectite_EG.uxd");
    OpenFile(sample);
    window->Action(Command("BWAanalysis1"))->trigger();
    // The band is dragged after the command has been triggered, and the window is expected to be
    // visible only after the drag.
    Select(2.6, 7.8);
    LpG2Window* form = window->Auxiliary<LpG2Window>();
    ASSERT_TRUE(form->isVisible());
    // Nothing to copy on the LB page.
    form->PageControl1->setCurrentIndex(LBSheet);
    EXPECT_FALSE(form->CopyBtn->isEnabled());
    form->PageControl1->setCurrentIndex(BWA_Sheet);
    ASSERT_TRUE(form->CopyBtn->isEnabled());
    QTest::mouseClick(form->CopyBtn, Qt::LeftButton);
    const std::vector<Row> copied = Lines(Clipboard(), '\t');
    ASSERT_GE(copied.size(), 2u);
    EXPECT_EQ(copied[0], BwaResultColumns);
    // The labels the page shows, to their digits.
    const Row& figures = copied[1];
    // The copied cell may carry more digits than the label, so it is parsed and put through
    // FormatFixed before the texts are compared. The indexes 6 and 10 depend on the column order
    // of the results table.
    EXPECT_EQ(FormatFixed(std::stod(figures[6]), 3, 1), form->MeanLabel->text().toStdString());
    EXPECT_EQ(FormatFixed(std::stod(figures[10]), 3, 2), form->AlfaLabel->text().toStdString());
    EXPECT_EQ(figures[1], "gly-smectite (di)");
    // Then the distribution, one row for each number of layers.
    ASSERT_EQ(copied.size(), 2u + 1u + 1u + (BwaDistributionSlots - 1));
    // Rows 0 and 1 are the results header and its figures, row 2 lies between the tables and row 3
    // is this header. The distribution's values start at row 4.
    EXPECT_EQ(copied[3], (Row{"layers", "thickness_nm", "frequency", "log_normal"}));

    // Save as CSV: the same tables.
    saveFiles.push_back(folder.Path("bwa.csv"));
    // The path has to be in saveFiles before this click, which writes the file read back below.
    QTest::mouseClick(form->SaveCsvBtn, Qt::LeftButton);
    std::ifstream saved(folder.Path("bwa.csv"));
    std::stringstream text;
    text << saved.rdbuf();
    const std::vector<Row> csv = Lines(text.str(), ',');
    ASSERT_EQ(csv.size(), copied.size());
    EXPECT_EQ(csv[1], copied[1]);
    EXPECT_EQ(csv[4], copied[4]);

    // The command line over the same points.
    const auto [from, to] = SelectedBand();
    const std::vector<Row> line =
        RunProgram({"--bwa", QString::fromStdString(from), QString::fromStdString(to),
                    QString::fromStdString(sample)});
    ASSERT_EQ(line.size(), 2u);
    // The header is row 0, so row 1 holds the figures of the only file passed. They must match the
    // copied row cell for cell.
    EXPECT_EQ(MethodCells(line[1]), figures);
    EXPECT_EQ(line[1].back(), "");
    QTest::mouseClick(form->CloseBtn, Qt::LeftButton);
}

TEST_F(MethodNumbers, IlliteMctCopyAndTheCommandLineGiveTheWindowsFigures) {
    const std::string sample = Sample("illite-kaolinite.ex$");
    OpenFile(sample);
    window->Action(Command("IlliteMCT1"))->trigger();
    Select(7.8, 9.9);
    ASSERT_TRUE(messages.empty()) << messages[0].Text;
    // Taken straight after the drag, before the click on the chart that follows, so that it
    // describes the dragged band.
    const auto [from, to] = SelectedBand();
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, At(PointAt(20.0), 2000));
    IlliteWindow* form = window->Auxiliary<IlliteWindow>();
    ASSERT_TRUE(form->isVisible());
    // The same 20 is passed as --expandability below; the two must be changed together.
    QTest::keyClicks(form->perc_S_Edit, "20");
    QTest::mouseClick(form->CopyBtn, Qt::LeftButton);
    const std::vector<Row> copied = Lines(Clipboard(), '\t');
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0], IlliteColumns);
    EXPECT_EQ(FormatFixed(std::stod(copied[1][3]), 4, 2), form->Tn_Label->text().toStdString());

    const std::vector<Row> line =
        RunProgram({"--mct", QString::fromStdString(from), QString::fromStdString(to), "--mineral",
                    "illite", "--expandability", "20", QString::fromStdString(sample)});
    ASSERT_EQ(line.size(), 2u);
    const Row cells = MethodCells(line[1]);
    // mineral, 2theta, d, integral width, then the window's columns.
    ASSERT_EQ(cells.size(), 4u + IlliteColumns.size());
    // The size check above also guards this offset: with fewer than four cells, begin() + 4 would
    // run past the end.
    EXPECT_EQ(Row(cells.begin() + 4, cells.end()), copied[1]);
    QTest::mouseClick(form->OKBtn, Qt::LeftButton);
}

TEST_F(MethodNumbers, MeringCopyAndTheCommandLineGiveTheWindowsReflections) {
    const std::string sample = Sample("illite-smectite_EG.uxd");
    OpenFile(sample);
    window->Action(Command("Mering1"))->trigger();
    Select(7.8, 9.6);
    // There is one current selection, which the next drag replaces, so each band is read before
    // the following drag.
    const auto first = SelectedBand();
    Select(16.2, 18.4);
    const auto second = SelectedBand();
    window->Action(Command("Mering1"))->trigger();
    MeringWindow* form = window->Auxiliary<MeringWindow>();
    ASSERT_TRUE(form->isVisible());
    QTest::mouseClick(form->CopyBtn, Qt::LeftButton);
    const std::vector<Row> copied = Lines(Clipboard(), '\t');
    // The composition the scroll bar reads, then the reflections.
    ASSERT_EQ(copied.size(), 2u + 1u + 1u + 2u);
    // Rows 0 and 1 are the composition's header and values, row 3 is the reflections' header, and
    // rows 4 and 5 are the two reflections.
    EXPECT_EQ(copied[1][4], form->dLabel->text().toStdString());
    EXPECT_EQ(copied[3], MeringColumns);

    const std::vector<Row> line = RunProgram(
        {"--mering", "--band", QString::fromStdString(first.first),
         QString::fromStdString(first.second), "--band", QString::fromStdString(second.first),
         QString::fromStdString(second.second), QString::fromStdString(sample)});
    ASSERT_EQ(line.size(), 3u);
    // The program prints one header and the copy has four rows before its reflections, so row 1 is
    // compared with row 4 and row 2 with row 5.
    for (int i = 0; i < 2; ++i) {
        const Row cells = MethodCells(line[1 + i]);
        // ordering, from, to, 2theta, then the window's columns.
        EXPECT_EQ(Row(cells.begin() + 4, cells.end()), copied[4 + i]) << i;
    }
    QTest::mouseClick(form->OKBtn, Qt::LeftButton);
}

} // namespace
} // namespace dorvane
