// Measured files from public repositories, read from the folder DORVANE_REAL_FILES names (they
// stay outside the project; see that folder's SOURCES.md). Skipped without it.

#include "core/DiffractogramFormats.h"
#include "core/Radiation.h"
#include "core/XylibMetadata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    int32_t lamp;       // the lamp opening the file sets, -1 none (Kα1 alone opens as Other)
    double wavelength;  // Å, the one the file states (its Kα1); 0 when it states none
    std::size_t ranges; // 0 for one
};

const RealFile RealFiles[] = {
    {"BT86.raw", 3.0, 0.0155922, 2374, "BT86", LampCu, 1.5406, 0},
    // Angles printed to two or three decimals, up to 0.35 step off the header's grid.
    {"BT86_.UXD", 3.0, 0.015592, 2374, "BT86", LampCu, 1.5406, 0},
    {"Cu3Au-2.raw", 22.0, 0.02, 3901, "Cu3Au-2", LampCu, 1.5406, 0},
    {"format1.raw", 10.0, 0.1, 101, "SampleID___________________________________________________",
     LampCu, 1.5406, 3},
    {"empyrean.xrdml", 30.05, 0.06, 196, "empyrean", LampCu, 1.5405980, 0},
    {"Na2Co2TeO6-Zn30pct_15-120_026step.xrdml", 15.0234, 0.02626, 3998,
     "Na2Co2TeO6-Zn30pct_20220928_6_C259_(20220927_6_20220926_6)Flat__15-120_026step_30min_1",
     LampCu, 1.5405980, 0},
    {"xy_text.txt", 20.0, 0.02, 4001, "xy_text", -1, 0.0, 0},
    // Two columns named .dat: the own reader refuses them, xylib reads them.
    {"SiC_Zn.dat", 20.0, 0.02, 4001, "SiC_Zn", -1, 0.0, 0},
    {"nacl01.dat", 19.9143, 0.03869, 840, "nacl01", -1, 0.0, 0},
    {"PD-01-02_1.dat", 20.0, 0.016455, 3945, "PD-01-02_1", -1, 0.0, 0},
    {"PD-01-02_2.UXD", 20.0, 0.016455, 3945, "PD-01-02", LampCu, 1.5406, 0},
    {"PD-01-02_2.raw", 20.0, 0.0164553, 3945, "PD-01-02", LampCu, 1.5406, 0},
    // A Kα2 ratio of 0: Kα1 alone.
    {"DUT52Zr_5-90_25C.xrdml", 5.0012, 0.01313, 6474, "DUT52Zr_5-90_25C", -1, 1.5405980, 0},
    {"File062.brml", 5.0, 0.01021777595, 9788, "Corundum Std Bruker", LampCu, 1.5406, 0},
    {"Panalytical.XRDML", 5.013, 0.026, 1731, "Panalytical", LampCu, 1.5405980, 0},
    {"brk_raw1.raw", 4.98, 0.04, 876, "VINAIGRE", LampCu, 1.5406, 0},
    {"brk_raw2.raw", 5.0, 0.02, 7251, "ZINCITE.DAT", LampCu, 1.5406, 0},
    {"D5000_3.RAW", 2.0, 0.02, 3651, "NIPS PROJECT neat spray dreid", LampCo, 1.78897, 0},
    {"D5000_3.xy", 2.0, 0.02, 3651, "D5000_3", -1, 0.0, 0},
    // Only the last step is short.
    {"quartz.xy", 4.00973, 0.038918, 1693, "quartz", -1, 0.0, 0},
    {"LaB6_d500_si_psd.xye", 4.57208, 0.0084, 17381, "LaB6_d500_si_psd", -1, 0.0, 0},
    // Measured with Kα1 alone ("Ka1").
    {"inas_layer_radial_002_004.ras", 26.5, 0.004, 1501, "inas_layer_radial_002_004", -1, 1.540593,
     2},
    // Synchrotron patterns: the wavelength in a comment line, in metres.
    {"LaB6_p49_001.xy", 0.0148, 0.02954, 1024, "LaB6_p49_001", -1, 0.3099604823, 0},
    {"CeO2_Pilatus1M.xy", 0.0102, 0.020394, 1512, "CeO2_Pilatus1M", -1, 0.4066, 0},
    {"KGA1-CONT.RAW", 2.0, 0.02, 3401,
     "KGa-1, straight from container, LBPM, 2-70/4s, 1-A, CMS STD", LampCu, 1.5406, 0},
    // Bruker RAW version 4.
    {"TiO2.raw", 10.0, 0.036477, 1647, "TiO2", LampCu, 1.5406, 0},
    // Rigaku RASX: the first names no sample and was measured with Kα1 alone.
    {"TwoTheta_scan_powder.rasx", 10.0, 0.04, 2726, "TwoTheta_scan_powder", -1, 1.540593, 0},
    {"JO_KL_16_ZF_3_60deg_0.02step_12degpermin_001.rasx", 3.0, 0.02, 2851, "JO_KL_16_ZF", LampCu,
     1.540593, 0},
};

// The intensities of each file's first range as tools/decode-real-files.py decodes them on its
// own (text and XML split by hand, binary headers at the offsets of the format's layout), times
// the attenuator's factor where a file gives one: how many, the first, the last, the greatest
// and where it is, and their sum.
struct RealIntensities {
    const char* file;
    int64_t points;
    double first, last, greatest;
    int64_t at;
    double sum;
};

const RealIntensities Intensities[] = {
    {"BT86.raw", 2374, 187.0, 269.0, 5774.0, 389, 918372},
    {"BT86_.UXD", 2374, 187.0, 269.0, 5774.0, 389, 918372},
    {"CeO2_Pilatus1M.xy", 1512, 2.434518099, 60.00909424, 5669.981934, 365, 224359.1108},
    {"Cu3Au-2.raw", 3901, 73.0, 19.0, 375.0, 983, 106505},
    {"D5000_3.RAW", 3651, 2381.0, 94.0, 5150.0, 1451, 942517},
    {"D5000_3.xy", 3651, 2381.0, 94.0, 5150.0, 1451, 942517},
    {"DUT52Zr_5-90_25C.xrdml", 6474, 90.0, 43.0, 18240.0, 110, 1007835},
    {"File062.brml", 9788, 9.0, 102.0, 18127.0, 5138, 1727808},
    {"JO_KL_16_ZF_3_60deg_0.02step_12degpermin_001.rasx", 2851, 2589.0, 119.0, 34423.0, 219,
     1042277},
    {"KGA1-CONT.RAW", 3401, 2174.0, 258.0, 28116.0, 519, 1687998},
    {"LaB6_d500_si_psd.xye", 17381, 950.18403, 0.0, 14379.37019, 3074, 6527726.147},
    {"LaB6_p49_001.xy", 1024, 34.99541, 0.0, 2361.143, 204, 512961.8461},
    {"Na2Co2TeO6-Zn30pct_15-120_026step.xrdml", 3998, 10704.0, 8826.0, 78809.0, 36, 36924767},
    {"PD-01-02_1.dat", 3945, 0.0, 2891.0, 8042.0, 529, 16755093},
    {"PD-01-02_2.UXD", 3945, 2782.0, 2800.0, 8042.0, 519, 16783667},
    {"PD-01-02_2.raw", 3945, 2782.0, 2800.0, 8042.0, 519, 16783667},
    {"Panalytical.XRDML", 1731, 51482.0, 1892.0, 57733.0, 612, 10493770},
    {"SiC_Zn.dat", 4001, 49.0, 29.0, 926.0, 1160, 171142},
    {"TiO2.raw", 1647, 557.0, 328.0, 11493.0, 479, 565823},
    {"TwoTheta_scan_powder.rasx", 2726, 170.55354309082, 13.8521060943604, 1698.50854492188, 567,
     149926.8534},
    {"brk_raw1.raw", 876, 665.0, 266.0, 12880.0, 104, 550306},
    {"brk_raw2.raw", 7251, 222.0, 65.0, 25185.0, 1563, 1567326},
    {"empyrean.xrdml", 196, 8.0, 6.0, 22.0, 152, 1814},
    {"format1.raw", 101, 10.0, 9.0, 20.0, 49, 873},
    {"inas_layer_radial_002_004.ras", 1501, 51.4986, 34.9946, 255407232.0, 737, 828530065.1},
    {"nacl01.dat", 840, 31.0, 104.0, 66424.0, 124, 750580},
    {"quartz.xy", 1693, 69.0, 13.0, 10000.0, 580, 109012},
    {"xy_text.txt", 4001, 49.0, 29.0, 926.0, 1160, 171142},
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
    EXPECT_EQ(r.TLampIndex, f.lamp);
    EXPECT_NEAR(r.Wavelength, f.wavelength, 1e-6);
    EXPECT_EQ(r.Ranges.size(), f.ranges);
    EXPECT_GT(r.ReadMaxCount, 0);

    const auto expected =
        std::find_if(std::begin(Intensities), std::end(Intensities),
                     [&](const RealIntensities& i) { return std::string(i.file) == f.file; });
    ASSERT_NE(expected, std::end(Intensities)) << "no intensities decoded for " << f.file;
    ASSERT_EQ(r.LastIndex + 1, expected->points);
    // Whole counts are kept exactly; others to the nearest count.
    const auto near = [](double read, double file) { return std::fabs(read - file) <= 0.5; };
    EXPECT_PRED2(near, values[0], expected->first);
    EXPECT_PRED2(near, values[static_cast<std::size_t>(r.LastIndex)], expected->last);
    const auto top = std::max_element(values.begin(), values.begin() + r.LastIndex + 1);
    EXPECT_PRED2(near, *top, expected->greatest);
    EXPECT_EQ(top - values.begin(), expected->at);
    double sum = 0.0;
    for (int32_t i = 0; i <= r.LastIndex; ++i)
        sum += values[static_cast<std::size_t>(i)];
    EXPECT_LE(std::fabs(sum - expected->sum), 0.5 * static_cast<double>(expected->points));
}

// Every file of the folder is in the table: a file added there is checked too.
TEST(RealFiles, EveryFileOfTheFolderIsChecked) {
    const std::filesystem::path folder = RealFolder();
    if (folder.empty()) GTEST_SKIP() << "DORVANE_REAL_FILES is not set: no real files to read";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "SOURCES.md" || name == "DUT52Zr_act_EtOH_stoe.raw") continue;
        EXPECT_TRUE(std::any_of(std::begin(RealFiles), std::end(RealFiles),
                                [&](const RealFile& f) { return name == f.file; }))
            << name << " is not in the table";
    }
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
