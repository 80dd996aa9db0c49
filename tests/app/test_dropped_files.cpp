// Files dropped onto the main window: Open's rules without its dialog, and work files only
// onto an empty window.

#include "AppTestHost.h"
#include "DiffractogramFiles.h"

#include "app/DroppedFiles.h"
#include "app/MainWindowModel.h"
#include "interaction/ArmCommands.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

using test::AppTestHost;
using test::PatternFolder;

class DroppedFiles : public ::testing::Test {
  protected:
    PatternFolder folder{"dropped"};
    TProgramState state;
    AppTestHost host;
    std::vector<std::string> loaded; // the work files handed to Load work

    std::string Diffractogram(const std::string& name) {
        return folder.WriteExDollar(name, "2.00", "0.02", PatternFolder::PeakCounts(500, 900));
    }
    int Drop(const std::vector<std::string>& files) {
        return OpenDroppedFiles(state, host, files, [this](const std::string& f) {
            loaded.push_back(f);
            return true;
        });
    }
};

TEST_F(DroppedFiles, PatternsOpenInOrderWithoutTheDialog) {
    EXPECT_EQ(Drop({Diffractogram("first"), Diffractogram("second")}), 2);
    ASSERT_EQ(state.DiffractogramCount, 2);
    EXPECT_EQ(state.Diffractograms[0]->SampleName, "first");
    EXPECT_EQ(state.Diffractograms[1]->SampleName, "second");
    EXPECT_TRUE(host.LastDialogFilter.empty()); // never asked
    EXPECT_TRUE(host.Messages.empty());
    // File › Open still asks afterwards.
    EXPECT_FALSE(Open(state, host));
}

TEST_F(DroppedFiles, AWorkFileLoadsOnlyOntoAnEmptyWindowAndIsRefusedOnce) {
    EXPECT_EQ(Drop({"a.DVW", Diffractogram("after work")}), 2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"a.DVW"}));

    // The menus say Load work is not available now: two work files, one refusal.
    UpdateMenus(state, host);
    EXPECT_EQ(Drop({"b.dvw", "c.dvw"}), 0);
    EXPECT_EQ(loaded.size(), 1u);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, DroppedWorkRefused);
}

// Of several files dropped, the messages about one of them name it; one file dropped is named
// by its messages alone, as File › Open names it.
TEST_F(DroppedFiles, MessagesNameTheFileOfSeveralTheyAreAbout) {
    const std::string shifted =
        folder.WriteExDollar("shifted", "2.01", "0.02", PatternFolder::PeakCounts(500, 900));
    EXPECT_EQ(Drop({Diffractogram("first"), shifted, folder.Path("gone.ex$")}), 1);
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Subject, "shifted.ex$");
    EXPECT_NE(host.Messages[0].Text.find("another parameters"), std::string::npos);
    EXPECT_EQ(host.Messages[1].Subject, "gone.ex$");
    EXPECT_TRUE(host.MessageSubject.empty()); // only while the drop lasts

    host.Messages.clear();
    Drop({shifted});
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Subject, "");
}

TEST_F(DroppedFiles, NothingOpensWhileACommandIsArmed) {
    Drop({Diffractogram("first")});
    Peakparam1Click(state, host);
    EXPECT_EQ(Drop({Diffractogram("second")}), 0);
    EXPECT_EQ(state.DiffractogramCount, 1);
    EXPECT_TRUE(host.Messages.empty());
}

} // namespace
} // namespace dorvane
