// A program that loads libuemf when it first writes a metafile, where the library is missing.
#include "SampleChart.h"

#include "output/qt/PictureFiles.h"
#include "output/qt/UemfLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace dorvane {
namespace {

namespace fs = std::filesystem;

// Each metafile kind is written over an existing file and has to be refused with
// NoMetafileLibrary, with the old bytes still in place. A PNG is then written from the same state
// to show that the refusal is confined to the metafile kinds. The folder is emptied first because
// the last check counts what it holds.
TEST(MetafileLibraryMissing, MetafilesAreRefusedAsSuchTheOldFileKeptAndOtherKindsWritten) {
    TProgramState state;
    test::OpenSample(state, "illite-smectite_EG.uxd");
    const fs::path dir = test::OutputFolder("metafile-library-missing");
    fs::remove_all(dir);
    fs::create_directories(dir);
    EXPECT_NE(UemfMissing().find("libuemf-not-installed.so.0"), std::string::npos);
    for (const TPictureKind kind :
         {TPictureKind::EnhancedMetafile, TPictureKind::WindowsMetafile}) {
        SCOPED_TRACE(PictureExtension(kind));
        const fs::path file = dir / (std::string("chart") + PictureExtension(kind));
        // The unnamed stream is closed at the end of this statement, so the old bytes are on disk
        // before the writer runs.
        std::ofstream(file, std::ios::binary) << "the old picture";
        EXPECT_EQ(WritePictureFile(state, kind, file.string(), 800, 600),
                  TPictureFailure::NoMetafileLibrary);
        std::ostringstream kept;
        kept << std::ifstream(file, std::ios::binary).rdbuf();
        EXPECT_EQ(kept.str(), "the old picture");
    }
    const fs::path png = dir / "chart.png";
    EXPECT_EQ(WritePictureFile(state, TPictureKind::Png, png.string(), 800, 600),
              TPictureFailure::None);
    EXPECT_GT(fs::file_size(png), 1000u);
    // Nothing else is left in the folder (no temporary file).
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++files;
    // The two old metafiles from the loop and the PNG.
    EXPECT_EQ(files, 3);
}

} // namespace
} // namespace dorvane
