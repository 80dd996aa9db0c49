// File › Recent files: the list's order and length, its captions, and opening from it.

#include "AppTestHost.h"
#include "DiffractogramFiles.h"

#include "app/RecentFiles.h"
#include "state/ProgramState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace dorvane {
namespace {

using test::AppTestHost;
using test::PatternFolder;

TEST(RecentFiles, NewestFirstWithoutRepeatsAndAtMostEight) {
    std::vector<std::string> list;
    for (int i = 1; i <= 10; ++i)
        RememberRecentFile(list, "/data/" + std::to_string(i) + ".uxd");
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list.front(), "/data/10.uxd");
    EXPECT_EQ(list.back(), "/data/3.uxd");
    RememberRecentFile(list, "/data/5.uxd"); // opened again: to the front, once
    EXPECT_EQ(list.front(), "/data/5.uxd");
    EXPECT_EQ(std::count(list.begin(), list.end(), "/data/5.uxd"), 1);
    EXPECT_EQ(list.size(), 8u);
    ForgetRecentFile(list, "/data/10.uxd");
    EXPECT_EQ(list.size(), 7u);
    RememberRecentFile(list, "");
    EXPECT_EQ(list.size(), 7u);
}

TEST(RecentFiles, CaptionsNumberTheFileNames) {
    EXPECT_EQ(RecentFileCaption(1, "/data/illite EG.uxd"), "&1 illite EG.uxd");
    EXPECT_EQ(RecentFileCaption(8, "/data/K & Mg.dvw"), "&8 K && Mg.dvw");
    // A name of 300 characters would make the menu wider than any screen: its start and its
    // end stay, 60 characters in all.
    const std::string longName = "\xc3\xa9" + std::string(298, 'x') + ".uxd";
    const std::string shown = RecentFileCaption(2, "/data/" + longName);
    EXPECT_EQ(shown, "&2 \xc3\xa9" + std::string(38, 'x') + "\xe2\x80\xa6" + std::string(16, 'x') +
                         ".uxd");
    EXPECT_EQ(RecentFileCaption(3, "/d/" + std::string(60, 'y')), "&3 " + std::string(60, 'y'));
}

class OpenRecent : public ::testing::Test {
  protected:
    PatternFolder folder{"recent"};
    TProgramState state;
    AppTestHost host;
    std::vector<std::string> loaded;
    std::function<bool(const std::string&)> loadWork = [this](const std::string& path) {
        loaded.push_back(path);
        return true;
    };
    std::string Diffractogram(const std::string& name) {
        return folder.WriteExDollar(name, "2.00", "0.02", PatternFolder::PeakCounts(300, 900));
    }
};

TEST_F(OpenRecent, APatternOpensAsFileOpenWouldAndIsReported) {
    const std::string a = Diffractogram("a");
    EXPECT_EQ(OpenRecentFile(state, host, a, loadWork), TRecentOutcome::Opened);
    EXPECT_EQ(state.DiffractogramCount, 1);
    EXPECT_EQ(host.OpenedFiles, std::vector<std::string>{a});
    // Another grid is refused with File › Open's message.
    const std::string other = folder.WriteExDollar("b", "2.01", "0.02", {1, 2, 3, 4});
    EXPECT_EQ(OpenRecentFile(state, host, other, loadWork), TRecentOutcome::NotOpened);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Title, "Caution");
    EXPECT_EQ(host.OpenedFiles.size(), 1u); // a refused file is not remembered
}

TEST_F(OpenRecent, AWorkFileLoadsOnlyWhileNothingIsOpen) {
    const std::string work = folder.Path("session.dvw");
    std::ofstream(work) << "PLEASE DO NOT EDIT!\n";
    EXPECT_EQ(OpenRecentFile(state, host, work, loadWork), TRecentOutcome::Opened);
    EXPECT_EQ(loaded, std::vector<std::string>{work});
    ASSERT_EQ(OpenRecentFile(state, host, Diffractogram("a"), loadWork), TRecentOutcome::Opened);
    EXPECT_EQ(OpenRecentFile(state, host, work, loadWork), TRecentOutcome::NotOpened);
    EXPECT_EQ(loaded.size(), 1u);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Title, "Caution");
}

TEST_F(OpenRecent, AMissingFileSaysSo) {
    const std::string gone = folder.Path("gone.uxd");
    EXPECT_EQ(OpenRecentFile(state, host, gone, loadWork), TRecentOutcome::Missing);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, RecentFileMissing(gone));
    EXPECT_EQ(state.DiffractogramCount, 0);
}

} // namespace
} // namespace dorvane
