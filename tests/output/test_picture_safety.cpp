// Pictures replace an old picture only when complete: a full disk, a named pipe as the target
// or a symbolic link never cost the user the old file or hang the window.

#include "SampleChart.h"
#include "output/qt/PictureFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvane {
namespace {

namespace fs = std::filesystem;

constexpr TPictureKind AllKinds[] = {TPictureKind::Bitmap,
                                     TPictureKind::WindowsMetafile,
                                     TPictureKind::EnhancedMetafile,
                                     TPictureKind::Png,
                                     TPictureKind::Svg,
                                     TPictureKind::Pdf};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes past `bytes` into any file fail with EFBIG while the object lives, as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

class PictureSafety : public ::testing::Test {
  protected:
    TProgramState state;
    fs::path dir;

    void SetUp() override {
        test::OpenSample(state, "illite-smectite_EG.uxd");
        dir = test::OutputFolder("picture-safety") /
              testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PictureSafety, AFullDiskKeepsTheOldPictureOfEveryKind) {
    for (const TPictureKind kind : AllKinds) {
        SCOPED_TRACE(PictureExtension(kind));
        const fs::path file = dir / (std::string("chart") + PictureExtension(kind));
        { std::ofstream(file, std::ios::binary) << "the old picture"; }
        // Large enough for the headers, too small for any picture.
        for (const rlim_t room : {0, 200}) {
            SCOPED_TRACE(room);
            std::string reason;
            TPictureFailure failure = TPictureFailure::None;
            {
                const FileSizeLimit full(room);
                failure = WritePictureFile(state, kind, file.string(), 800, 600,
                                           TPictureWrite::Safe, &reason);
            }
            EXPECT_EQ(failure, TPictureFailure::DiskError);
            EXPECT_EQ(ReadAll(file), "the old picture");
            // The user is told so.
            EXPECT_TRUE(reason.ends_with("; the earlier file is unchanged")) << reason;
        }
        // Then, with room again, the picture is written.
        ASSERT_EQ(WritePictureFile(state, kind, file.string(), 800, 600), TPictureFailure::None);
        EXPECT_GT(fs::file_size(file), 200u);
    }
    // No temporary file is left behind.
    EXPECT_EQ(Files(), (std::vector<std::string>{"chart.bmp", "chart.emf", "chart.pdf", "chart.png",
                                                 "chart.svg", "chart.wmf"}));
}

TEST_F(PictureSafety, ANamedPipeOrADeviceIsRefusedWithoutWaiting) {
    const fs::path pipe = dir / "pipe.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const TPictureKind kind : AllKinds) {
        SCOPED_TRACE(PictureExtension(kind));
        std::string reason;
        EXPECT_EQ(
            WritePictureFile(state, kind, pipe.string(), 800, 600, TPictureWrite::Safe, &reason),
            TPictureFailure::DiskError);
        EXPECT_EQ(reason, "it is not a regular file (a named pipe or a device)");
        EXPECT_EQ(WritePictureFile(state, kind, "/dev/null", 800, 600), TPictureFailure::DiskError);
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(Files(), std::vector<std::string>{"pipe.png"});
}

TEST_F(PictureSafety, ALinkIsWrittenThroughAndStaysALink) {
    fs::create_directory(dir / "real");
    fs::create_symlink("real/chart.svg", dir / "chart.svg"); // dangling until the first save
    for (int save = 0; save < 2; ++save) {
        ASSERT_EQ(
            WritePictureFile(state, TPictureKind::Svg, (dir / "chart.svg").string(), 800, 600),
            TPictureFailure::None);
        EXPECT_TRUE(fs::is_symlink(dir / "chart.svg"));
        EXPECT_NE(ReadAll(dir / "real" / "chart.svg").find("<svg"), std::string::npos);
    }
}

TEST_F(PictureSafety, AKilledSaveLeavesNothingForTheNextSaveToKeep) {
    // What a save killed half-way left: a temporary file of a process that is gone.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string stale = "chart.png.tmp" + std::to_string(child) + "-0";
    std::ofstream(dir / stale) << "half a picture";
    ASSERT_EQ(WritePictureFile(state, TPictureKind::Png, (dir / "chart.png").string(), 800, 600),
              TPictureFailure::None);
    EXPECT_EQ(Files(), std::vector<std::string>{"chart.png"});
}

} // namespace
} // namespace dorvane
