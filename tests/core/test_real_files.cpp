// Measured files from public repositories, read from the folder DORVANE_REAL_FILES names (they
// stay outside the project; see that folder's SOURCES.md). Skipped without it.

#include "core/DiffractogramFormats.h"
#include "core/XylibMetadata.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dorvane {
namespace {

struct RealFile {
    const char* file;
    double start, step; // the first range's
    int64_t points;     // in the whole first range
    const char* name;
    const char* anode;  // "" when the file names none
    double wavelength;  // Å, 0 when the file names none
    std::size_t ranges; // 0 for one
};

const RealFile RealFiles[] = {
    {"BT86.raw", 3.0, 0.0155922, 2374, "BT86", "Cu", 1.5406, 0},
    // Angles printed to two or three decimals, up to 0.35 step off the header's grid.
    {"BT86_.UXD", 3.0, 0.015592, 2374, "BT86", "Cu", 1.5406, 0},
    {"Cu3Au-2.raw", 22.0, 0.02, 3901, "Cu3Au-2", "Cu", 1.5406, 0},
    {"format1.raw", 10.0, 0.1, 101, "SampleID___________________________________________________",
     "Cu", 1.5406, 3},
    {"empyrean.xrdml", 30.05, 0.06, 196, "empyrean", "Cu", 1.5405980, 0},
    {"Na2Co2TeO6-Zn30pct_15-120_026step.xrdml", 15.0234, 0.02626, 3998,
     "Na2Co2TeO6-Zn30pct_20220928_6_C259_(20220927_6_20220926_6)Flat__15-120_026step_30min_1", "Cu",
     1.5405980, 0},
    {"xy_text.txt", 20.0, 0.02, 4001, "xy_text", "", 0.0, 0},
    // Two columns named .dat: the own reader refuses them, xylib reads them.
    {"SiC_Zn.dat", 20.0, 0.02, 4001, "SiC_Zn", "", 0.0, 0},
    {"nacl01.dat", 19.9143, 0.03869, 840, "nacl01", "", 0.0, 0},
    {"PD-01-02_1.dat", 20.0, 0.016455, 3945, "PD-01-02_1", "", 0.0, 0},
    {"PD-01-02_2.UXD", 20.0, 0.016455, 3945, "PD-01-02", "Cu", 1.5406, 0},
    {"PD-01-02_2.raw", 20.0, 0.0164553, 3945, "PD-01-02", "Cu", 1.5406, 0},
    {"DUT52Zr_5-90_25C.xrdml", 5.0012, 0.01313, 6474, "DUT52Zr_5-90_25C", "Cu", 1.5405980, 0},
    {"File062.brml", 5.0, 0.01021777595, 9788, "Corundum Std Bruker", "Cu", 1.5406, 0},
    {"Panalytical.XRDML", 5.013, 0.026, 1731, "Panalytical", "Cu", 1.5405980, 0},
    {"brk_raw1.raw", 4.98, 0.04, 876, "VINAIGRE", "Cu", 1.5406, 0},
    {"brk_raw2.raw", 5.0, 0.02, 7251, "brk_raw2", "Cu", 1.5406, 0},
    {"D5000_3.RAW", 2.0, 0.02, 3651, "NIPS PROJECT neat spray dreid", "Co", 1.78897, 0},
    {"D5000_3.xy", 2.0, 0.02, 3651, "D5000_3", "", 0.0, 0},
    // Only the last step is short.
    {"quartz.xy", 4.00973, 0.038918, 1693, "quartz", "", 0.0, 0},
    {"LaB6_d500_si_psd.xye", 4.57208, 0.0084, 17381, "LaB6_d500_si_psd", "", 0.0, 0},
    {"inas_layer_radial_002_004.ras", 26.5, 0.004, 1501, "inas_layer_radial_002_004", "Cu",
     1.540593, 2},
    // Synchrotron patterns: the wavelength in a comment line, in metres.
    {"LaB6_p49_001.xy", 0.0148, 0.02954, 1024, "LaB6_p49_001", "", 0.3099604823, 0},
    {"CeO2_Pilatus1M.xy", 0.0102, 0.020394, 1512, "CeO2_Pilatus1M", "", 0.4066, 0},
};

std::filesystem::path RealFolder() {
    const char* folder = std::getenv("DORVANE_REAL_FILES");
    return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path();
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class RealFileTest : public testing::TestWithParam<RealFile> {};

TEST_P(RealFileTest, OpensWholeWithItsGridNameAndRadiation) {
    const std::filesystem::path folder = RealFolder();
    if (folder.empty()) GTEST_SKIP() << "DORVANE_REAL_FILES is not set: no real files to read";
    const RealFile& f = GetParam();
    const std::filesystem::path path = folder / f.file;
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    std::vector<int32_t> values(MaxReadPoints, 0);
    const TReadResult r =
        ReadDiffractogramFileBytes(Bytes(path), path.string(), values.data(), MaxReadPoints - 1);
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_NEAR(r.ReadStart, f.start, 5e-4);
    EXPECT_NEAR(r.ReadStep, f.step, 1e-5);
    EXPECT_EQ(r.LastIndex + 1, f.points);
    EXPECT_EQ(r.Notice, "");
    EXPECT_EQ(r.ReadName, f.name);
    EXPECT_NEAR(r.Wavelength, f.wavelength != 0.0 ? f.wavelength : MeanWavelengthOfAnode(f.anode),
                1e-6);
    EXPECT_EQ(r.TLampIndex, LampOfAnodeSymbol(f.anode));
    EXPECT_EQ(r.Ranges.size(), f.ranges);
    EXPECT_GT(r.ReadMaxCount, 0);
}

std::string CaseName(const testing::TestParamInfo<RealFile>& info) {
    std::string s = info.param.file;
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Real, RealFileTest, testing::ValuesIn(RealFiles), CaseName);

TEST(RealFiles, AnotherMakersRawFileIsNamedInTheRefusal) {
    const std::filesystem::path folder = RealFolder();
    if (folder.empty()) GTEST_SKIP() << "DORVANE_REAL_FILES is not set: no real files to read";
    const std::filesystem::path path = folder / "DUT52Zr_act_EtOH_stoe.raw";
    std::vector<int32_t> values(MaxReadPoints, 0);
    const TReadResult r =
        ReadDiffractogramFileBytes(Bytes(path), path.string(), values.data(), MaxReadPoints - 1);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, "This .raw file is not a Bruker RAW file: it is a STOE powder file");
}

TEST(RealFiles, TheOtherRangesOfAFileOpenToo) {
    const std::filesystem::path folder = RealFolder();
    if (folder.empty()) GTEST_SKIP() << "DORVANE_REAL_FILES is not set: no real files to read";
    const struct {
        const char* file;
        int range;
        double start, step;
        int64_t points;
    } cases[] = {
        {"format1.raw", 1, 30.0, 0.2, 26},
        {"format1.raw", 2, 40.0, 0.1, 51},
        {"inas_layer_radial_002_004.ras", 1, 56.0, 0.004, 2501},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " range " + std::to_string(c.range + 1));
        const std::filesystem::path path = folder / c.file;
        std::vector<int32_t> values(MaxReadPoints, 0);
        const TReadResult r = ReadDiffractogramFileBytes(Bytes(path), path.string(), values.data(),
                                                         MaxReadPoints - 1, c.range);
        ASSERT_TRUE(r.Ok) << r.Message;
        EXPECT_NEAR(r.ReadStart, c.start, 1e-9);
        EXPECT_NEAR(r.ReadStep, c.step, 1e-9);
        EXPECT_EQ(r.LastIndex + 1, c.points);
    }
}

} // namespace
} // namespace dorvane
