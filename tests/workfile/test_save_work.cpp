// Save work and Save work as ...: the file's exact layout, the remembered name, and that a
// failed save keeps the previous file.

#include "WorkFileHost.h"
#include "Workspace.h"

#include "app/MainWindowModel.h"
#include "core/Radiation.h"
#include "minerals/BuiltInMinerals.h"
#include "workfile/WorkFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace dorvane {
namespace {

using test::WorkFileHost;
namespace fs = std::filesystem;

std::string CrLf(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines)
        s += std::string(l) + "\r\n";
    return s;
}

std::unique_ptr<TDescription> Description(uint8_t kind, std::vector<std::string> lines) {
    auto d = std::make_unique<TDescription>(kind);
    d->Lines = std::move(lines);
    return d;
}

// Two patterns of three points with one description of each stored kind that has or lacks the
// line fields, a hidden peak description and an ordering mark, a series and a phase.
void SmallWork(TProgramState& state) {
    LoadBuiltInMinerals(state.Chart.MineralDatabase);
    state.SmoothHalfWidth = 1;
    test::AddPattern(state, 3, 2.0, 0.02, "EG");
    test::AddPattern(state, 3, 2.0, 0.02, "K 550\u00B0C");
    state.Chart.FullMax = 147;
    state.WorkingAreaChecked = true;
    state.WorkingArea = {2.0, 2.04, 130};
    state.TLampIndex = 1;
    state.ChartFont.Style.Bold = true;

    auto line = Description(okRefLine, {"d = 4.26"});
    line->RangeFirst = line->RangeLast = 1;
    line->TextX = line->AnchorX = 2.02;
    line->TextY = 40;
    line->AnchorY = 50;
    line->Alignment = AlignCentred;
    line->Font.Color = clRed;
    line->Font.Style.Italic = true;
    line->LineColor = clBlue;
    line->LineStyle = 3;
    auto hidden = Description(okPeak, {"hidden"});
    hidden->Hidden = true;
    auto label = Description(okLabel, {"Quartz", "Illite"});
    label->TextX = 123.456;
    label->TextY = -5;
    label->Alignment = AlignRightOfX;
    label->LineColor = clBlue; // not stored for a label
    state.Descriptions[0] = std::move(line);
    state.Descriptions[1] = std::move(hidden);
    state.Descriptions[2] = Description(okOrderingMark, {"1"});
    state.Descriptions[3] = std::move(label);
    state.DescriptionCount = 4;

    state.Chart.DLines.AddDLine(14.2);
    state.Chart.Phases.AddPhase(state.Chart.MineralDatabase.MineralNumberOf("Quartz"));
}

const std::string SmallWorkFile = CrLf(
    {"PLEASE DO NOT EDIT!", "1.0", "2", "2.00", "2.04", "147", "0.02", "1", "TRUE", "2.000",
     "2.040", "130", "TRUE",
     // the patterns
     "EG", "120", "0", "1.00000000", "0", "1.0", "0", "0", "FALSE",
     "K 550\xB0"
     "C",
     "120", "20", "1.00000000", "0", "1.0", "0", "0", "FALSE", "100  110  120  100  110  120  ",
     // lamp, chart font
     "1", "10", "0", "Arial", "fsBold", "None", "None", "None",
     // the reference line, then the label
     "2", "2", "1", "1", "0", "2.02", "2.02", "40", "50", "Centralnie", "FALSE", "0", "1",
     "d = 4.26", "10", "255", "Arial", "None", "fsItalic", "None", "None", "16711680", "3", "3",
     "0", "0", "0", "123.50", "0.00", "-5", "0", "naPrawo", "FALSE", "0", "2", "Quartz", "Illite",
     "10", "0", "Arial", "None", "None", "None", "None",
     // series and phases
     "1", "14.200", "32768", "5", "1", "Quartz", "16711680", "1"});

TEST(SaveWork, WritesEveryGroupInTheFileLayout) {
    TProgramState state;
    SmallWork(state);
    state.WorkFileName = "small.dvw";
    WorkFileHost host;
    test::MemoryOutput out;
    ASSERT_TRUE(SaveWork(state, host, false, out));
    EXPECT_EQ(out.Bytes, SmallWorkFile);
    EXPECT_TRUE(out.Committed);
    // The temporary descriptions are gone from the chart too.
    ASSERT_EQ(state.DescriptionCount, 2);
    EXPECT_EQ(state.Descriptions[0]->Kind, okRefLine);
    EXPECT_EQ(state.Descriptions[1]->Kind, okLabel);
    EXPECT_EQ(host.StatusHistory, (std::vector<std::string>{"Writing file...", ""}));
}

// Cu, Fe and Co keep their one-number line; the other wavelengths follow the index on the same
// line, which a reader of the one number skips.
TEST(SaveWork, TheLampLineCarriesAWavelengthOnlyBeyondCuFeAndCo) {
    const struct {
        int lamp;
        double other;
        const char* line;
    } cases[] = {
        {LampCu, 0.0, "0"},
        {LampCo, 0.4133, "2"},
        {LampMo, 0.0, "3 0.71073"},
        {LampCr, 0.0, "4 2.291"},
        {LampOther, 0.4133, "5 0.4133"},
        {LampOther, 0.0, "0"}, // no usable wavelength: what the program uses, Cu
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TProgramState state;
        SmallWork(state);
        state.TLampIndex = c.lamp;
        state.OtherWavelength = c.other;
        state.WorkFileName = "small.dvw";
        WorkFileHost host;
        test::MemoryOutput out;
        ASSERT_TRUE(SaveWork(state, host, false, out));
        std::string expected = SmallWorkFile;
        const std::string data = "100  110  120  100  110  120  \r\n";
        expected.replace(expected.find(data) + data.size(), 1, c.line);
        EXPECT_EQ(out.Bytes, expected);
    }
}

class SaveWorkToDisk : public ::testing::Test {
  protected:
    SaveWorkToDisk() { SmallWork(state); }
    std::string Name(const char* file) const { return (folder / file).string(); }

    test::TempFolder folder;
    TProgramState state;
    WorkFileHost host;
};

TEST_F(SaveWorkToDisk, SaveWorkAsksOnlyWhileNoNameIsRemembered) {
    host.SaveAnswer = Name("a.dvw");
    ASSERT_TRUE(Savework1Click(state, host, false));
    EXPECT_EQ(host.SaveDialogs, 1);
    EXPECT_EQ(state.WorkFileName, Name("a.dvw"));
    EXPECT_EQ(test::ReadBytes(folder / "a.dvw"), SmallWorkFile);

    ASSERT_TRUE(Savework1Click(state, host, false));
    EXPECT_EQ(host.SaveDialogs, 1);

    // Save work as always asks, proposing the remembered name.
    host.SaveAnswer = Name("b.dvw");
    ASSERT_TRUE(Savework1Click(state, host, true));
    EXPECT_EQ(host.SaveDialogs, 2);
    EXPECT_EQ(host.SaveProposed, Name("a.dvw"));
    EXPECT_EQ(state.WorkFileName, Name("b.dvw"));

    // Cancel writes nothing.
    host.SaveAnswer.reset();
    ASSERT_FALSE(Savework1Click(state, host, true));
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"a.dvw", "b.dvw"}));
    EXPECT_EQ(state.WorkFileName, Name("b.dvw"));

    // Close all forgets the name: the next pattern's Save work asks again.
    CloseAll(state, host);
    test::AddPattern(state, 3, 2.0, 0.02, "new");
    host.SaveAnswer = Name("c.dvw");
    ASSERT_TRUE(Savework1Click(state, host, false));
    EXPECT_EQ(host.SaveDialogs, 4);
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(SaveWorkToDisk, SaveWorkAfterLoadWorkWritesTheLoadedFile) {
    const std::string file = Name("work.dvw");
    test::WriteBytes(file, SmallWorkFile);
    TProgramState loaded;
    LoadBuiltInMinerals(loaded.Chart.MineralDatabase);
    host.OpenAnswer = file;
    ASSERT_TRUE(Loadwork1Click(loaded, host));
    loaded.Diffractograms[0]->Offset = 7;
    ASSERT_TRUE(Savework1Click(loaded, host, false));
    EXPECT_EQ(host.SaveDialogs, 0);
    EXPECT_NE(test::ReadBytes(file), SmallWorkFile);
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"work.dvw"});
}

TEST_F(SaveWorkToDisk, AReplacedFileKeepsItsPermissions) {
    const std::string file = Name("shared.dvw");
    test::WriteBytes(file, "old");
    ::chmod(file.c_str(), 0640);
    state.WorkFileName = file;
    ASSERT_TRUE(Savework1Click(state, host, false));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(test::ReadBytes(file), SmallWorkFile);
}

TEST_F(SaveWorkToDisk, ATargetThatCannotBeWrittenChangesNothing) {
    fs::create_directory(folder / "folder.dvw");
    // A named pipe would block the save until something reads it.
    ASSERT_EQ(::mkfifo(Name("pipe.dvw").c_str(), 0600), 0);
    fs::create_symlink("loop.dvw", folder / "loop.dvw");
    const struct {
        std::string target;
        const char* why;
    } cases[] = {
        {Name("missing/a.dvw"), "No such file or directory"},
        {Name("folder.dvw"), "it is a folder"},
        {Name("pipe.dvw"), "it is not a regular file (a named pipe or a device)"},
        {Name("loop.dvw"), "its symbolic links loop, so they name no file"},
    };
    for (const auto& [target, why] : cases) {
        SCOPED_TRACE(target);
        host.Messages.clear();
        host.StatusHistory.clear();
        state.WorkFileName = target;
        EXPECT_FALSE(Savework1Click(state, host, false));
        EXPECT_EQ(host.Messages,
                  (std::vector<test::ShownMessage>{
                      {std::string("Dorvane cannot write to specified file: ") + why, "Sorry"}}));
        EXPECT_TRUE(host.StatusHistory.empty());
        EXPECT_EQ(state.WorkFileName, target);
    }
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"folder.dvw", "loop.dvw", "pipe.dvw"}));
    EXPECT_TRUE(fs::is_fifo(Name("pipe.dvw")));
    EXPECT_TRUE(fs::is_symlink(Name("loop.dvw")));
}

// The real output where the folder refuses new files (as it does for users other than root).
class FolderRefusingOutput : public TWorkFileOutput {
  public:
    int InPlaceOpens = 0;
    bool Open(const std::string&) override { return false; }
    bool OpenInPlace(const std::string& target) override {
        ++InPlaceOpens;
        return real_.OpenInPlace(target);
    }
    bool Write(std::string_view bytes) override { return real_.Write(bytes); }
    bool Commit() override { return real_.Commit(); }
    void Discard() override { real_.Discard(); }
    int Error() const override { return EACCES; }
    TSaveProblem Problem() const override { return TSaveProblem::FolderNotWritable; }

  private:
    TAtomicFileOutput real_;
};

TEST_F(SaveWorkToDisk, AReadOnlyFolderAsksBeforeWritingInPlace) {
    const std::string file = Name("work.dvw");
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree);
        test::WriteBytes(file, "old");
        host.Messages.clear();
        host.Questions.clear();
        host.ConfirmAnswer = agree;
        state.WorkFileName = file;
        FolderRefusingOutput out;
        EXPECT_EQ(SaveWork(state, host, false, out), agree);
        ASSERT_EQ(host.Questions.size(), 1u);
        EXPECT_NE(host.Questions[0].Text.find("cannot be saved safely"), std::string::npos);
        EXPECT_NE(host.Questions[0].Text.find(file), std::string::npos);
        EXPECT_EQ(out.InPlaceOpens, agree ? 1 : 0);
        // Declining is no failure to report; the file is as it was.
        EXPECT_TRUE(host.Messages.empty());
        EXPECT_EQ(test::ReadBytes(file), agree ? SmallWorkFile : "old");
        EXPECT_EQ(folder.Files(), std::vector<std::string>{"work.dvw"});
    }
}

TEST_F(SaveWorkToDisk, ALinkKeepsPointingAtTheSavedWork) {
    fs::create_directory(folder / "real");
    fs::create_symlink("real/work.dvw", folder / "dangling.dvw");
    state.WorkFileName = Name("dangling.dvw");
    ASSERT_TRUE(Savework1Click(state, host, false));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.dvw"));
    EXPECT_EQ(test::ReadBytes(folder / "real" / "work.dvw"), SmallWorkFile);
    ASSERT_TRUE(Savework1Click(state, host, false));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.dvw"));
    EXPECT_EQ(test::ReadBytes(folder / "real" / "work.dvw"), SmallWorkFile);
}

TEST_F(SaveWorkToDisk, AFailedWriteKeepsThePreviousFileIntact) {
    using How = test::FailingOutput::How;
    const struct {
        size_t limit;
        How how;
        const char* message;
    } cases[] = {
        {0, How::DiskFull,
         "Write error 28 has occured: the disk is full; the earlier file is unchanged"},
        {150, How::DiskFull,
         "Write error 28 has occured: the disk is full; the earlier file is unchanged"},
        {SmallWorkFile.size() - 1, How::DiskFull,
         "Write error 28 has occured: the disk is full; the earlier file is unchanged"},
        {40, How::Throws, "Unknown error has occured"},
        {0, How::SyncFails,
         "Write error 5 has occured: Input/output error; the earlier file is unchanged"},
    };
    const std::string file = Name("precious.dvw");
    const std::string previous = "PLEASE DO NOT EDIT!\r\nthe earlier good work\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message + std::string(" after ") + std::to_string(c.limit));
        test::WriteBytes(file, previous);
        host.Messages.clear();
        host.StatusText[2] = "Ctrl + mouse to select an area";
        host.StatusHistory.clear();
        state.WorkFileName = file;

        test::FailingOutput out(c.limit, c.how);
        EXPECT_FALSE(SaveWork(state, host, false, out));
        EXPECT_EQ(test::ReadBytes(file), previous);
        EXPECT_EQ(folder.Files(), std::vector<std::string>{"precious.dvw"});
        EXPECT_EQ(host.Messages, (std::vector<test::ShownMessage>{{c.message, "Sorry!"}}));
        EXPECT_EQ(host.StatusHistory,
                  (std::vector<std::string>{"Writing file...", "Ctrl + mouse to select an area"}));
        EXPECT_EQ(state.WorkFileName, "");
    }
}

} // namespace
} // namespace dorvane
