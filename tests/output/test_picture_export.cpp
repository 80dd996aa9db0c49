// Save Bitmap: the filters, the extension rule, the failure messages.

#include "ChartFixture.h"
#include "output/PictureExport.h"
#include "support/RecordingUiHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace dorvane {
namespace {

class ScriptedDialog : public TPictureSaveDialog {
  public:
    std::optional<std::pair<std::string, int>> Answer; // nullopt cancels
    std::string SeenFilter;
    bool Execute(const std::string& filter, std::string& fileName, int& filterIndex) override {
        SeenFilter = filter;
        if (!Answer) return false;
        fileName = Answer->first;
        filterIndex = Answer->second;
        return true;
    }
};

class ScriptedWriter : public TPictureWriter {
  public:
    TPictureFailure Result = TPictureFailure::None;
    // The answer of a write in place, after Result asked for it.
    TPictureFailure InPlaceResult = TPictureFailure::None;
    int Calls = 0;
    TPictureKind Kind{};
    std::string FileName;
    int Width = 0, Height = 0;
    std::vector<TPictureWrite> Modes;
    TPictureFailure Write(TProgramState&, TPictureKind kind, const std::string& fileName, int w,
                          int h, TPictureWrite mode) override {
        ++Calls;
        Modes.push_back(mode);
        Kind = kind;
        FileName = fileName;
        Width = w;
        Height = h;
        return mode == TPictureWrite::InPlace ? InPlaceResult : Result;
    }
};

class CountingHost : public test::RecordingUiHost {
  public:
    int FullRepaints = 0;
    void FullRepaint() override { ++FullRepaints; }
};

class SaveBitmap : public ::testing::Test {
  protected:
    TProgramState state;
    CountingHost host;
    ScriptedDialog dialog;
    ScriptedWriter writer;
    void SetUp() override { test::OpenSyntheticPatterns(state, 1); }
};

TEST(PictureNames, TheFilterExtensionIsAlwaysAppended) {
    struct Case {
        const char* Chosen;
        int Filter;
        const char* Written;
        TPictureKind Kind;
    };
    const Case cases[] = {
        {"/tmp/chart", 1, "/tmp/chart.bmp", TPictureKind::Bitmap},
        {"/tmp/x.bmp", 1, "/tmp/x.bmp.bmp", TPictureKind::Bitmap},
        {"/tmp/x.bmp", 2, "/tmp/x.bmp.wmf", TPictureKind::WindowsMetafile},
        {"/tmp/x.emf", 3, "/tmp/x.emf.emf", TPictureKind::EnhancedMetafile},
        {"/tmp/x", 4, "/tmp/x.png", TPictureKind::Png},
        {"/tmp/x.svg", 5, "/tmp/x.svg.svg", TPictureKind::Svg},
        {"/tmp/x", 6, "/tmp/x.pdf", TPictureKind::Pdf},
        {"/tmp/x", 0, "/tmp/x.bmp", TPictureKind::Bitmap}, // no filter reported: Bitmap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Chosen);
        const TPictureKind kind = PictureKindOfFilter(c.Filter);
        EXPECT_EQ(kind, c.Kind);
        EXPECT_EQ(PictureFileName(c.Chosen, kind), c.Written);
    }
}

TEST_F(SaveBitmap, WritesTheChosenKindAt800By600) {
    dialog.Answer = {{"/tmp/pattern.emf", 3}};
    EXPECT_TRUE(SaveBitmap1Click(state, host, dialog, writer));
    EXPECT_EQ(dialog.SeenFilter, "Bitmap|*.bmp|Windows Meta File|*.wmf|Enhanced Meta File|*.emf|"
                                 "PNG|*.png|Scalable Vector Graphics|*.svg|PDF|*.pdf");
    EXPECT_EQ(writer.Kind, TPictureKind::EnhancedMetafile);
    EXPECT_EQ(writer.FileName, "/tmp/pattern.emf.emf");
    EXPECT_EQ(writer.Width, 800);
    EXPECT_EQ(writer.Height, 600);
    EXPECT_TRUE(host.Messages.empty());
    // The screen's picture is not touched by the file's painting.
    EXPECT_EQ(host.FullRepaints, 0);
}

TEST_F(SaveBitmap, CancelDoesNothing) {
    EXPECT_FALSE(SaveBitmap1Click(state, host, dialog, writer));
    EXPECT_EQ(writer.Calls, 0);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(host.FullRepaints, 0);
}

TEST_F(SaveBitmap, FailuresShowTheirMessages) {
    struct Case {
        int Filter;
        TPictureFailure Failure;
        test::ShownMessage Shown;
    };
    const Case cases[] = {
        {1, TPictureFailure::DiskError, {"Some disk error has occured", "Sorry!"}},
        {1, TPictureFailure::NotEnoughResources, {"Not enough resources", "Sorry!"}},
        {4, TPictureFailure::DiskError, {"Some disk error has occured", "Sorry!"}},
        // Metafiles and the other vector kinds name the file instead.
        {2, TPictureFailure::DiskError, {"Cannot create file \"/nowhere/p.wmf\".", "Error"}},
        {6, TPictureFailure::DiskError, {"Cannot create file \"/nowhere/p.pdf\".", "Error"}},
        // Without the metafile library the message says so, not that the file is at fault.
        {3, TPictureFailure::NoMetafileLibrary, {NoMetafileLibraryMessage, "Sorry!"}},
    };
    for (const Case& c : cases) {
        host.Messages.clear();
        dialog.Answer = {{"/nowhere/p", c.Filter}};
        writer.Result = c.Failure;
        EXPECT_FALSE(SaveBitmap1Click(state, host, dialog, writer));
        ASSERT_EQ(host.Messages.size(), 1u);
        EXPECT_EQ(host.Messages[0], c.Shown);
    }
}

TEST_F(SaveBitmap, AFolderWithoutRoomForANewFileAsksBeforeWritingInPlace) {
    struct Case {
        bool Agree;
        TPictureFailure InPlace;
        bool Written;
        std::vector<TPictureWrite> Modes;
        std::vector<test::ShownMessage> Shown;
    };
    const Case cases[] = {
        {false, TPictureFailure::None, false, {TPictureWrite::Safe}, {}},
        {true, TPictureFailure::None, true, {TPictureWrite::Safe, TPictureWrite::InPlace}, {}},
        {true,
         TPictureFailure::DiskError,
         false,
         {TPictureWrite::Safe, TPictureWrite::InPlace},
         {{"Some disk error has occured", "Sorry!"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Agree << " " << static_cast<int>(c.InPlace));
        host = CountingHost();
        writer.Modes.clear();
        dialog.Answer = {{"/shared/chart", 4}};
        writer.Result = TPictureFailure::NoSafeSave;
        writer.InPlaceResult = c.InPlace;
        host.ConfirmAnswer = c.Agree;
        EXPECT_EQ(SaveBitmap1Click(state, host, dialog, writer), c.Written);
        ASSERT_EQ(host.Questions.size(), 1u);
        EXPECT_EQ(host.Questions[0].Text, NoSafePictureSaveQuestion("/shared/chart.png"));
        EXPECT_EQ(writer.Modes, c.Modes);
        EXPECT_EQ(host.Messages, c.Shown);
        EXPECT_EQ(host.FullRepaints, 0);
    }
}

TEST_F(SaveBitmap, NothingOpenAsksNothing) {
    TProgramState empty;
    dialog.Answer = {{"/tmp/x", 1}};
    EXPECT_FALSE(SaveBitmap1Click(empty, host, dialog, writer));
    EXPECT_TRUE(dialog.SeenFilter.empty());
    EXPECT_EQ(writer.Calls, 0);
}

} // namespace
} // namespace dorvane
