// Our own readers of Bruker RAW, XRDML and UXD against xylib (in the reader program, as the
// program reads xylib's formats) on every file both read: the fixtures and the real files of
// DORVANE_REAL_FILES (when set). Where they differ on purpose, the table below says how and why;
// anything else that differs fails.

#include "core/DiffractogramFormats.h"
#include "core/FileNames.h"
#include "core/ReaderProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dorvane {
namespace {

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What differs on purpose, per file.
struct Difference {
    const char* file;
    bool xylibRefuses = false; // a version xylib does not read
    bool name = false;         // a header field xylib does not read
    bool radiation = false;    // Kα1 alone (xylib's files get the lamp's Kα mean)
    bool counts = false;       // attenuation factors, counts per second
    bool ranges = false;       // ranges xylib merges or drops
    bool oursRefuses = false;  // no 2θ scan at all
};

const Difference Differences[] = {
    // Version 4 is DIFFRAC.SUITE's; xylib reads versions 1 to 3.
    {"TiO2.raw", true},
    {"v4.raw", true},
    // The 32-character sample field of version 2, which xylib skips.
    {"brk_raw2.raw", false, true},
    {"v2.raw", false, true},
    // A Kα2 ratio of 0: a monochromated beam, measured with Kα1.
    {"DUT52Zr_5-90_25C.xrdml", false, false, true},
    {"v3_alpha1.raw", false, false, true},
    // xylib leaves out the attenuator's factor (1877 where the detector saw 352,876).
    {"two_scans_attenuated.xrdml", false, false, false, true},
    // Counts per second over the counting time, and a Kα2 ratio of 0.
    {"listed_cps_alpha1.xrdml", false, false, true, true},
    // xylib takes the omega positions of a rocking curve for 2θ.
    {"omega_only.xrdml", false, false, false, false, false, true},
    // The own fixed layout, which xylib does not know.
    {"sample.uxd", true},
    {"co.uxd", true},
    // The second range is in counts per second over its step time.
    {"keyword_counts.uxd", false, false, false, true},
};

const Difference* DifferenceOf(const std::string& name) {
    for (const Difference& d : Differences)
        if (name == d.file) return &d;
    return nullptr;
}

std::vector<std::filesystem::path> FilesBothRead() {
    std::vector<std::filesystem::path> files;
    const auto add = [&](const std::filesystem::path& folder) {
        if (!std::filesystem::is_directory(folder)) return;
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            const std::string ext = ExtensionOf(e.path().string());
            if (ext == ".raw" || ext == ".xrdml" || ext == ".uxd") files.push_back(e.path());
        }
    };
    add(std::filesystem::path(DORVANE_TEST_DATA) / "raw");
    add(std::filesystem::path(DORVANE_TEST_DATA) / "xrdml");
    add(std::filesystem::path(DORVANE_TEST_DATA) / "uxd");
    if (const char* real = std::getenv("DORVANE_REAL_FILES"); real && *real) add(real);
    return files;
}

struct Reading {
    std::vector<int32_t> values = std::vector<int32_t>(MaxReadPoints, 0);
    TReadResult r;
};

TEST(LabReadersVsXylib, EveryFileBothReadGivesTheSamePatternButWhereTheTableSays) {
    int compared = 0;
    for (const std::filesystem::path& path : FilesBothRead()) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        const std::string bytes = FileBytes(path);
        const Difference none{""};
        const Difference* known = DifferenceOf(name);
        const Difference& d = known ? *known : none;
        Reading ours;
        ours.r =
            ReadDiffractogramFileBytes(bytes, path.string(), ours.values.data(), MaxReadPoints - 1);
        Reading theirs;
        theirs.r = ReadDiffractogramThroughReader(bytes, path.string(), theirs.values.data(),
                                                  MaxReadPoints - 1);
        // The fixed-layout files and the STOE file are no business of either here.
        if (!ours.r.Ok && !theirs.r.Ok) continue;
        if (d.oursRefuses) {
            EXPECT_FALSE(ours.r.Ok);
            EXPECT_TRUE(theirs.r.Ok);
            continue;
        }
        if (!ours.r.Ok) {
            ADD_FAILURE() << "ours refuses: " << ours.r.Message;
            continue;
        }
        if (d.xylibRefuses) {
            EXPECT_FALSE(theirs.r.Ok) << "xylib reads it now";
            continue;
        }
        if (!theirs.r.Ok) {
            ADD_FAILURE() << "xylib refuses: " << theirs.r.Message;
            continue;
        }
        ++compared;
        const std::size_t ranges = std::max<std::size_t>(ours.r.Ranges.size(), 1);
        if (!d.ranges) EXPECT_EQ(ours.r.Ranges.size(), theirs.r.Ranges.size());
        bool countsDiffer = false, nameDiffers = false, radiationDiffers = false;
        for (std::size_t range = 0; range < ranges; ++range) {
            SCOPED_TRACE("range " + std::to_string(range + 1));
            Reading a, b;
            a.r = ReadDiffractogramFileBytes(bytes, path.string(), a.values.data(),
                                             MaxReadPoints - 1, static_cast<int>(range));
            b.r = ReadDiffractogramThroughReader(bytes, path.string(), b.values.data(),
                                                 MaxReadPoints - 1, static_cast<int>(range));
            ASSERT_TRUE(a.r.Ok && b.r.Ok) << a.r.Message << " / " << b.r.Message;
            ApplyNameRule(TDiffractogramNameRule::FromFileOrPath, path.string(), b.r);
            // xylib takes float fields as they are (4.980000019); ours as the decimals written.
            EXPECT_NEAR(a.r.ReadStart, b.r.ReadStart, 1e-6 * std::fabs(b.r.ReadStart));
            EXPECT_NEAR(a.r.ReadStep, b.r.ReadStep, 1e-6 * b.r.ReadStep);
            ASSERT_EQ(a.r.LastIndex, b.r.LastIndex);
            const bool sameCounts = std::equal(
                a.values.begin(), a.values.begin() + a.r.LastIndex + 1, b.values.begin());
            const bool sameRadiation = a.r.TLampIndex == b.r.TLampIndex &&
                                       std::fabs(a.r.Wavelength - b.r.Wavelength) <= 1e-9;
            if (!d.counts) EXPECT_TRUE(sameCounts);
            if (!d.name) EXPECT_EQ(a.r.ReadName, b.r.ReadName);
            if (!d.radiation) EXPECT_TRUE(sameRadiation) << a.r.TLampIndex << " " << b.r.TLampIndex;
            countsDiffer = countsDiffer || !sameCounts;
            nameDiffers = nameDiffers || a.r.ReadName != b.r.ReadName;
            radiationDiffers = radiationDiffers || !sameRadiation;
        }
        // The table says no more than there is.
        if (d.counts) EXPECT_TRUE(countsDiffer);
        if (d.name) EXPECT_TRUE(nameDiffers);
        if (d.radiation) EXPECT_TRUE(radiationDiffers);
    }
    EXPECT_GT(compared, 3);
}

} // namespace
} // namespace dorvane
