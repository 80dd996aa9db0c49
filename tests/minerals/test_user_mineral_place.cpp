// Where the user's minerals live: the user's data folder, made from the example beside the
// program on the first edit; read again after an edit with the phases kept by name.

#include "core/MineralDatabase.h"
#include "minerals/BuiltInMinerals.h"
#include "minerals/UserMinerals.h"
#include "support/RecordingUiHost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace dorvane {
namespace {

namespace fs = std::filesystem;

// Sets (or with nullopt unsets) an environment variable for as long as it lives.
class EnvironmentScope {
  public:
    EnvironmentScope(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~EnvironmentScope() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

const std::string Header = "free 1\r\nfree 2\r\nfree 3\r\nfree 4\r\nfree 5\r\n";

fs::path TestRoot() {
    return fs::temp_directory_path() / ("dorvane-mineral-place-" + std::to_string(getpid()));
}

class UserMineralPlace : public testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "program");
        fs::create_directories(root / "home");
        std::ofstream(root / "program" / "Extmin.txt", std::ios::binary)
            << Header << "Shipped\r\n2.5\r\n100\r\n";
    }
    void TearDown() override { fs::remove_all(root); }

    const fs::path root = TestRoot();
    EnvironmentScope home{"HOME", (TestRoot() / "home").string()};
    EnvironmentScope data{"XDG_DATA_HOME", std::nullopt};
};

TEST_F(UserMineralPlace, TheUsersFileIsInTheDataFolderAndTheExampleStandsInUntilItExists) {
    const fs::path own = root / "home" / ".local/share/Dorvane/Extmin.txt";
    EXPECT_EQ(UserDataMineralFile(), own);
    EXPECT_EQ(MineralFileToRead(root / "program"), root / "program" / "Extmin.txt");
    {
        // An absolute XDG_DATA_HOME is the data folder; a relative one is ignored, as the
        // XDG rules say.
        EnvironmentScope xdg("XDG_DATA_HOME", (root / "data").string());
        EXPECT_EQ(UserDataMineralFile(), root / "data" / "Dorvane" / "Extmin.txt");
        EnvironmentScope relative("XDG_DATA_HOME", "data");
        EXPECT_EQ(UserDataMineralFile(), own);
    }
    fs::create_directories(own.parent_path());
    std::ofstream(own, std::ios::binary) << Header << "Mine\r\n3.1\r\n50\r\n";
    EXPECT_EQ(MineralFileToRead(root / "program"), own);

    EnvironmentScope noHome("HOME", std::nullopt);
    EXPECT_TRUE(UserDataMineralFile().empty());
    EXPECT_EQ(MineralFileToRead(root / "program"), root / "program" / "Extmin.txt");
}

TEST_F(UserMineralPlace, TheFirstEditCopiesTheExampleAndLaterOnesKeepTheUsersFile) {
    fs::path file;
    std::string reason;
    ASSERT_TRUE(PrepareUserMineralFile(root / "program", file, reason)) << reason;
    EXPECT_EQ(file, root / "home" / ".local/share/Dorvane/Extmin.txt");
    EXPECT_EQ(ReadWhole(file), ReadWhole(root / "program" / "Extmin.txt"));

    std::ofstream(file, std::ios::binary) << Header << "Edited\r\n3.1\r\n50\r\n";
    ASSERT_TRUE(PrepareUserMineralFile(root / "program", file, reason));
    EXPECT_EQ(ReadWhole(file), Header + "Edited\r\n3.1\r\n50\r\n");

    // Without an example the file starts as the free lines alone, which read as no mineral.
    EnvironmentScope xdg("XDG_DATA_HOME", (root / "other").string());
    ASSERT_TRUE(PrepareUserMineralFile(root / "nowhere", file, reason)) << reason;
    TMineralDatabase base;
    const TUserMineralsReport report = ReadUserMineralFile(file, base);
    EXPECT_EQ(report.Error, TUserMineralsError::None) << report.Message;
    EXPECT_EQ(report.Stored, 0);
}

TEST_F(UserMineralPlace, AFolderThatCannotBeMadeGivesTheSystemsReason) {
    std::ofstream(root / "a file") << "x";
    EnvironmentScope xdg("XDG_DATA_HOME", (root / "a file").string());
    fs::path file;
    std::string reason;
    EXPECT_FALSE(PrepareUserMineralFile(root / "program", file, reason));
    EXPECT_NE(reason.find("Not a directory"), std::string::npos) << reason;
    EXPECT_NE(reason.find((root / "a file" / "Dorvane").string()), std::string::npos) << reason;
}

TEST_F(UserMineralPlace, ReadingAgainKeepsPhasesByNameAndNamesThoseWhoseMineralWent) {
    const fs::path file = root / "Extmin.txt";
    std::ofstream(file, std::ios::binary)
        << Header << "Alpha\r\n2.5\r\n100\r\nBeta\r\n3.5\r\n100\r\nGamma\r\n4.5\r\n100\r\n"
        << "Quartz\r\n3.3\r\n100\r\n"; // named as a built-in mineral is
    test::RecordingUiHost ui;
    TMineralDatabase base;
    LoadMineralDatabase(base, file, ui);
    const int builtIn = BuiltInMineralCount;
    ASSERT_EQ(base.Count(), builtIn + 4);
    ASSERT_EQ(base.MineralByNumber(0)->Name, "Quartz");
    TPhases phases;
    phases.AddPhase(0);           // a built-in mineral
    phases.AddPhase(builtIn + 2); // Gamma
    phases.AddPhase(builtIn + 0); // Alpha
    phases.AddPhase(builtIn + 3); // the user's Quartz
    phases.AddPhase(builtIn + 1); // Beta, the Associated minerals window's preview
    phases.PreviewSlot = 5;

    // Alpha is gone, Gamma moved to the front; the preview's Beta is gone too but was no
    // phase the user kept.
    std::ofstream(file, std::ios::binary)
        << Header << "Gamma\r\n4.5\r\n100\r\nQuartz\r\n3.3\r\n100\r\n";
    const std::vector<std::string> removed = ReloadMineralDatabase(base, phases, file, ui);
    EXPECT_EQ(removed, std::vector<std::string>{"Alpha"});
    EXPECT_EQ(base.Count(), builtIn + 2);
    ASSERT_EQ(phases.Count, 3);
    // Slot 3, Alpha's, took the last phase, the user's Quartz.
    EXPECT_EQ(phases.MineralNo[1], 0);
    EXPECT_EQ(phases.MineralNo[2], builtIn);
    EXPECT_EQ(base.MineralByNumber(phases.MineralNo[2])->Name, "Gamma");
    EXPECT_EQ(phases.MineralNo[3], builtIn + 1);
    EXPECT_EQ(phases.PreviewSlot, 0);
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_EQ(ui.Messages[0].Text,
              "The minerals of these phases are no longer in Extmin.txt, so the phases were "
              "removed: Alpha");
}

} // namespace
} // namespace dorvane
