// Our own readers of today's laboratory formats (Bruker RAW v1-v4, XRDML, UXD keywords, RASX,
// GSAS) on fixtures written from the formats' layouts by tools/make-lab-fixtures.py: every
// range, the grid, the intensities (attenuators, counts per second), the name and the
// radiation; then refusals that name the format, and hostile files that stay cheap.

#include "core/DiffractogramFormats.h"
#include "core/LabFormatReaders.h"
#include "core/Radiation.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace dorvane {
namespace {

std::string Fixture(const std::string& relative) {
    return std::string(DORVANE_TEST_DATA) + "/" + relative;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Read {
    std::vector<int32_t> values = std::vector<int32_t>(MaxReadPoints + 16, -7);
    TReadResult r;
    std::vector<int32_t> Points() const {
        return {values.begin(), values.begin() + r.LastIndex + 1};
    }
};

Read ReadBytes(const std::string& bytes, const std::string& path, int range = 0) {
    Read b;
    b.r = ReadDiffractogramFileBytes(bytes, path, b.values.data(), MaxReadPoints - 1, range);
    return b;
}

struct LabRange {
    const char* file;
    int range;
    double start, step;
    std::vector<int32_t> points;
    const char* name;
    int32_t lamp;
    double wavelength;
    std::size_t ranges;
};

const LabRange LabRanges[] = {
    // RAW v1: the second range follows the first's counts, led by "RAW " again.
    {"raw/v1.raw", 0, 2.0, 0.5, {10, 20, 30}, "kaolinite v1", LampCu, 1.5406, 2},
    {"raw/v1.raw", 1, 10.0, 0.25, {5, 6, 7, 8}, "kaolinite v1", LampCu, 1.5406, 2},
    // v2: the anode's name in the header, a float start and step read as the decimals written.
    {"raw/v2.raw", 0, 4.0, 0.02, {100, 200, 150}, "illite v2", LampCo, 1.78897, 2},
    {"raw/v2.raw", 1, 20.0, 0.05, {1, 2}, "illite v2", LampCo, 1.78897, 2},
    // v3: an extra header before the first range's counts; a Kα2 ratio of 0 is Kα1 alone.
    {"raw/v3_alpha1.raw", 0, 3.0, 0.01, {7, 8, 9, 10}, "smectite v3", -1, 1.5406, 2},
    {"raw/v3_alpha1.raw", 1, 30.0, 0.1, {3, 2}, "smectite v3", -1, 1.5406, 2},
    // v4: text records, the tube record, steps of 8 bytes behind extra bytes.
    {"raw/v4.raw", 0, 5.0, 0.02, {40, 50, 60}, "chlorite v4", LampMo, 0.7093, 2},
    {"raw/v4.raw", 1, 25.0, 0.04, {9, 8}, "chlorite v4", LampMo, 0.7093, 2},
    // XRDML 2.x: counts times the attenuation factor (1877 × 188), scans as ranges.
    {"xrdml/two_scans_attenuated.xrdml",
     0,
     5.0,
     0.02,
     {10, 20, 352876, 30, 5},
     "IMt-1 illite",
     LampCu,
     1.540598,
     2},
    {"xrdml/two_scans_attenuated.xrdml",
     1,
     30.0,
     0.25,
     {1, 2, 3},
     "IMt-1 illite",
     LampCu,
     1.540598,
     2},
    // XRDML 1.x: listed angles, counts per second over the common counting time, ratio 0.
    {"xrdml/listed_cps_alpha1.xrdml", 0, 10.0, 0.02, {3, 5, 200, 6}, "S-17", -1, 1.540598, 0},
    // UXD keywords: _COUNTS on the range's grid, then _CPS over the step time.
    {"uxd/keyword_counts.uxd",
     0,
     2.0,
     0.02,
     {100, 110, 120, 130, 140, 150},
     "beidellite SBId-1",
     LampCo,
     1.78897,
     2},
    {"uxd/keyword_counts.uxd", 1, 20.0, 0.5, {3, 4, 6}, "beidellite SBId-1", LampCo, 1.78897, 2},
    // RASX: the attenuator's factor in the third column; a scan of Phi is no range; Kα1 alone.
    {"rasx/two_profiles.rasx", 0, 2.0, 0.02, {12, 14, 13}, "vermiculite", -1, 1.540593, 2},
    {"rasx/two_profiles.rasx", 1, 40.0, 0.05, {5, 352876, 7}, "vermiculite", -1, 1.540593, 2},
    // GSAS: centidegrees; STD's counter fields; ESD's pairs; the wavelength of a comment.
    {"gsas/std.gsa",
     0,
     2.0,
     0.02,
     {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111},
     "kaolinite KGa-1 in STD",
     -1,
     0.0,
     0},
    {"gsas/esd.gsas", 0, 4.0, 0.05, {10, 12, 12, 14, 14, 16}, "illite ESD", -1, 0.0, 0},
    {"gsas/centidegrees.fxye", 0, 0.5, 0.01, {0, 97, 1, 1}, "LaB6 synchrotron", -1, 0.4133, 0},
    {"gsas/two_banks.fxy", 1, 20.0, 0.2, {1, 2}, "quartz FXY, two banks", -1, 0.0, 2},
};

TEST(LabReaders, EveryRangeWithItsGridIntensitiesNameAndRadiation) {
    for (const LabRange& c : LabRanges) {
        SCOPED_TRACE(std::string(c.file) + " range " + std::to_string(c.range + 1));
        const Read b = ReadBytes(FileBytes(Fixture(c.file)), Fixture(c.file), c.range);
        ASSERT_TRUE(b.r.Ok) << b.r.Message;
        EXPECT_DOUBLE_EQ(b.r.ReadStart, c.start);
        EXPECT_DOUBLE_EQ(b.r.ReadStep, c.step);
        EXPECT_EQ(b.Points(), c.points);
        EXPECT_EQ(b.r.ReadName, c.name);
        EXPECT_EQ(b.r.TLampIndex, c.lamp);
        EXPECT_NEAR(b.r.Wavelength, c.wavelength, 1e-6);
        EXPECT_EQ(b.r.Ranges.size(), c.ranges);
        EXPECT_EQ(b.values[b.r.LastIndex + 1], -7) << "a slot past the pattern was written";
    }
}

// A file that states Kα1 alone opens with Kα1, shown as that wavelength; otherwise the lamp's
// Kα mean as before.
TEST(LabReaders, KAlpha1AloneIsTheWavelengthOtherwiseTheLampsMean) {
    const Read mono = ReadBytes(FileBytes(Fixture("raw/v3_alpha1.raw")), "a.raw");
    ASSERT_TRUE(mono.r.Ok);
    EXPECT_EQ(mono.r.TLampIndex, -1);
    EXPECT_EQ(RadiationOk(LampOther, mono.r.Wavelength).StatusText, "Cu K\u03b11");
    const Read both = ReadBytes(FileBytes(Fixture("raw/v1.raw")), "a.raw");
    ASSERT_TRUE(both.r.Ok);
    EXPECT_EQ(RadiationOk(both.r.TLampIndex, both.r.Wavelength).StatusText, "Cu lamp");
}

// The wavelength a text pattern's header states: CSV exports, "#" lines, "/* */" blocks.
TEST(LabReaders, TheWavelengthATextHeaderStates) {
    const std::string csv = FileBytes(Fixture("xylib/panalytical_export.csv"));
    const std::string alpha1 = "K-Alpha1 wavelength,1.5405980\r\n";
    const std::size_t at = csv.find(alpha1) + alpha1.size();
    const auto withLines = [&](const std::string& lines) {
        return csv.substr(0, at) + lines + csv.substr(at);
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* path;
        int32_t lamp;
        double wavelength;
        const char* shown;
    } cases[] = {
        {"a CSV export stating Kα1 alone", csv, "a.csv", -1, 1.540598, "Cu K\u03b11"},
        {"a CSV export of Kα1 and Kα2",
         withLines("K-Alpha2 wavelength,1.5444260\r\nRatio K-Alpha2/K-Alpha1,0.5000\r\n"), "a.csv",
         LampCu, 1.540598, "Cu lamp"},
        {"a CSV export with a Kα2 ratio of 0",
         withLines("K-Alpha2 wavelength,1.5444260\r\nRatio K-Alpha2/K-Alpha1,0\r\n"), "a.csv", -1,
         1.540598, "Cu K\u03b11"},
        {"a synchrotron .xye with a /* */ header", FileBytes(Fixture("xylib/block_header.xye")),
         "a.xye", -1, 0.414581, "\u03bb 0.41458 \u00c5"},
        {"a Co anode named in a comment", "# Anode: Co\n2.00 10\n2.02 11\n2.04 12\n", "a.xy",
         LampCo, 1.79021, "Co lamp"},
        {"no radiation", "2.00 10\n2.02 11\n2.04 12\n", "a.xy", -1, 0.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read b = ReadBytes(c.bytes, c.path);
        ASSERT_TRUE(b.r.Ok) << b.r.Message;
        EXPECT_EQ(b.r.TLampIndex, c.lamp);
        EXPECT_NEAR(b.r.Wavelength, c.wavelength, 1e-9);
        if (c.lamp >= 0) {
            EXPECT_EQ(RadiationOk(c.lamp).StatusText, c.shown);
        } else if (c.wavelength > 0.0) {
            EXPECT_EQ(RadiationOk(LampOther, b.r.Wavelength).StatusText, c.shown);
        }
    }
}

// An XRDML scan run downwards (start above end, or listed angles falling) is the pattern from
// its lowest angle up, its attenuation factors with it.
TEST(LabReaders, AnXrdmlScanRunDownwardsOpensFromItsLowestAngle) {
    const auto xrdml = [](const std::string& positions) {
        return "<xrdMeasurements><xrdMeasurement><scan><dataPoints><positions axis=\"2Theta\">" +
               positions +
               "</positions><counts unit=\"counts\">5 4 3 2 1</counts><beamAttenuationFactors>1 "
               "1 1 1 10</beamAttenuationFactors></dataPoints></scan></xrdMeasurement>"
               "</xrdMeasurements>";
    };
    for (const std::string positions :
         {"<startPosition>5.08</startPosition><endPosition>5.00</endPosition>",
          "<listPositions>5.08 5.06 5.04 5.02 5.00</listPositions>"}) {
        SCOPED_TRACE(positions);
        const Read b = ReadBytes(xrdml(positions), "down.xrdml");
        ASSERT_TRUE(b.r.Ok) << b.r.Message;
        EXPECT_DOUBLE_EQ(b.r.ReadStart, 5.0);
        EXPECT_DOUBLE_EQ(b.r.ReadStep, 0.02);
        EXPECT_EQ(b.Points(), (std::vector<int32_t>{10, 2, 3, 4, 5}));
    }
}

// A file of one of these formats under another name is read by its reader, not by xylib.
TEST(LabReaders, AFileIsKnownByItsContentUnderAnyName) {
    const struct {
        const char* fixture;
        const char* path;
        double start;
        std::size_t ranges;
    } cases[] = {
        {"raw/v3_alpha1.raw", "scan.dat", 3.0, 2},
        {"raw/v4.raw", "scan", 5.0, 2},
        {"xrdml/two_scans_attenuated.xrdml", "scan.xml", 5.0, 2},
        {"ras/two_scans.ras", "scan.txt", 0.0, 2},
        {"brml/two_ranges.brml", "scan.zip", 0.0, 2},
        {"rasx/two_profiles.rasx", "scan.zip", 2.0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " as " + c.path);
        const std::string bytes = FileBytes(Fixture(c.fixture));
        const Read named = ReadBytes(bytes, Fixture(c.fixture));
        const Read renamed = ReadBytes(bytes, c.path);
        ASSERT_TRUE(renamed.r.Ok) << renamed.r.Message;
        EXPECT_EQ(renamed.Points(), named.Points());
        EXPECT_EQ(renamed.r.ReadStart, named.r.ReadStart);
        EXPECT_EQ(renamed.r.Ranges.size(), c.ranges);
        if (c.start > 0.0) EXPECT_EQ(renamed.r.ReadStart, c.start);
    }
    std::string zip = FileBytes(Fixture("rasx/two_profiles.rasx"));
    for (std::size_t at = zip.find("Profile"); at != std::string::npos;
         at = zip.find("Profile", at + 1))
        zip[at] = 'X';
    EXPECT_EQ(ReadBytes(zip, "scan.zip").r.Message,
              "This file is a zip archive, but neither a Bruker BRML nor a Rigaku RASX file");
}

// A zip archive in memory holding the given parts.
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (const auto& [name, text] : parts)
        zip_file_add(archive, name.c_str(),
                     zip_source_buffer_create(text.data(), text.size(), 0, &error),
                     ZIP_FL_OVERWRITE);
    zip_close(archive);
    std::string bytes;
    if (zip_source_open(buffer) == 0) {
        char piece[4096];
        for (zip_int64_t n; (n = zip_source_read(buffer, piece, sizeof piece)) > 0;)
            bytes.append(piece, static_cast<std::size_t>(n));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

// A BRML whose tube states a Kα2 ratio of 0 is measured with Kα1, one of 0.5 with the Kα mean.
TEST(LabReaders, ABrmlOfKAlpha1AloneOpensWithKAlpha1) {
    const auto brml = [](const char* ratio) {
        const std::string xml =
            std::string("<?xml version=\"1.0\"?><RawData><DataRoutes><DataRoute "
                        "RouteFlag=\"Measured\"><ScanInformation><ScanAxes><ScanAxisInfo "
                        "AxisName=\"TwoTheta\"><Start>5</Start><Increment>0.02</Increment>"
                        "</ScanAxisInfo></ScanAxes></ScanInformation><Datum>1,1,5.00,10</Datum>"
                        "<Datum>1,1,5.02,20</Datum><Datum>1,1,5.04,30</Datum></DataRoute>"
                        "</DataRoutes><FixedInformation><Instrument><PrimaryTracks><TrackInfoData>"
                        "<MountedOptics><InfoData><Tube><TubeMaterial>Cu</TubeMaterial>"
                        "<WaveLengthAlpha1 Unit=\"A\" Value=\"1.5406\"/><WaveLengthAlpha2 "
                        "Unit=\"A\" Value=\"1.54439\"/><WaveLengthRatio Unit=\"\" Value=\"") +
            ratio +
            "\"/></Tube></InfoData></MountedOptics></TrackInfoData></PrimaryTracks></Instrument>"
            "</FixedInformation></RawData>";
        return ZipOf({{"Experiment0/RawData0.xml", xml}});
    };
    const Read mono = ReadBytes(brml("0"), "a.brml");
    ASSERT_TRUE(mono.r.Ok) << mono.r.Message;
    EXPECT_EQ(mono.Points(), (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(mono.r.TLampIndex, -1);
    EXPECT_EQ(mono.r.Wavelength, 1.5406);
    const Read both = ReadBytes(brml("0.5"), "a.brml");
    ASSERT_TRUE(both.r.Ok) << both.r.Message;
    EXPECT_EQ(both.r.TLampIndex, LampCu);
}

// The same bytes with one field changed, at a byte offset.
std::string Patched(std::string bytes, std::size_t at, uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
}

TEST(LabReaders, RefusalsNameTheFormatAndSayWhy) {
    const std::string v3 = FileBytes(Fixture("raw/v3_alpha1.raw"));
    const std::string v4 = FileBytes(Fixture("raw/v4.raw"));
    const struct {
        const char* what;
        std::string bytes;
        const char* path;
        const char* message;
    } cases[] = {
        {"a RAW cut inside its counts", v3.substr(0, v3.size() - 3), "a.raw",
         "This Bruker RAW file cannot be read: it ends inside the counts of range 2"},
        {"a RAW claiming four billion steps", Patched(v3, 712 + 4, 0xFFFFFFFFu), "a.raw",
         "This Bruker RAW file cannot be read: it ends inside the counts of range 1"},
        {"a RAW v4 record without a length", Patched(v4, 61 + 4, 3), "a.raw",
         "This Bruker RAW file cannot be read: a header record has no length"},
        {"a RAW of another version", std::string("RAW5.00\0\0\0\0\0", 12), "a.raw",
         "This Bruker RAW file is of a version not read (RAW5.00)"},
        {"an XRDML of an omega scan", FileBytes(Fixture("xrdml/omega_only.xrdml")), "a.xrdml",
         "This XRDML file holds no 2\u03b8 scan (its scans move other axes)"},
        {"other XML named .xrdml", "<?xml version=\"1.0\"?><svg/>", "a.xrdml",
         "This is not an XRDML file: its root element is <svg>, not <xrdMeasurements>"},
        {"XRDML cut short", "<xrdMeasurements><xrdMeasurement>", "a.xrdml",
         "This XRDML file is not well-formed XML (Start-end tags mismatch at byte 32)"},
        {"XRDML counts of words",
         "<xrdMeasurements><xrdMeasurement><scan><dataPoints><positions axis=\"2Theta\">"
         "<startPosition>1</startPosition><endPosition>2</endPosition></positions>"
         "<counts>1 x 3</counts></dataPoints></scan></xrdMeasurement></xrdMeasurements>",
         "a.xrdml", "Scan 1 of this XRDML file has an intensity that is no number"},
        {"text named .rasx", "2.0 100\n2.1 200\n", "a.rasx",
         "This is not a Rigaku RASX file: it is no zip archive"},
        {"a GSAS time-of-flight bank", FileBytes(Fixture("gsas/time_of_flight.gsa")), "a.gsa",
         "This GSAS file's BANK 1 is a time-of-flight scan (RALF bins), not a 2\u03b8 scan"},
        {"GSAS without a bank", "title\n1 2\n", "a.gsa", "This GSAS file holds no BANK"},
        {"a UXD range of counts without its grid", "_SAMPLE='x'\n_COUNTS\n1 2 3\n", "a.uxd",
         "Line 3 of this UXD file begins counts whose range gives no _START and _STEPSIZE"},
        {"a UXD rocking curve", "_SAMPLE='x'\n_OMEGACOUNTS\n10.0 1\n10.1 2\n", "a.uxd",
         "This UXD file holds no 2\u03b8 scan (its data are of another axis)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read b = ReadBytes(c.bytes, c.path);
        EXPECT_FALSE(b.r.Ok);
        EXPECT_EQ(b.r.Message, c.message);
        EXPECT_EQ(b.values[0], -7);
    }
}

// The fixed layout of the own ".uxd" reader keeps its files; the keyword layout takes the rest,
// and plain columns named .uxd still reach xylib's rules.
TEST(LabReaders, TheFixedUxdLayoutKeepsItsFiles) {
    const Read fixed = ReadBytes(FileBytes(Fixture("uxd/sample.uxd")), Fixture("uxd/sample.uxd"));
    ASSERT_TRUE(fixed.r.Ok) << fixed.r.Message;
    EXPECT_EQ(fixed.Points(), (std::vector<int32_t>{100, 200, 300, 0}));
    EXPECT_TRUE(ReadBytes("5.00 100\r\n5.05 110\r\n5.10 120\r\n", "scan.uxd").r.Ok);
    const Read words = ReadBytes("words\r\n", "scan.uxd");
    EXPECT_EQ(words.r.Message, "Wrong file format");
}

// Inputs that would cost the parser gigabytes or the stack are refused at once.
TEST(LabReaders, HostileFilesAreRefusedQuickly) {
    std::string many = "<xrdMeasurements>";
    for (int i = 0; i < 3000000; ++i)
        many += "<b/>";
    many += "</xrdMeasurements>";
    std::string deep;
    for (int i = 0; i < 90000; ++i)
        deep += "<a>";
    for (int i = 0; i < 90000; ++i)
        deep += "</a>";
    const auto began = std::chrono::steady_clock::now();
    const Read manyRead = ReadBytes(many, "many.xrdml");
    EXPECT_EQ(manyRead.r.Message,
              "This XRDML file holds more than 200,000 XML elements; no measurement has that many");
    const Read deepRead = ReadBytes("<xrdMeasurements>" + deep + "</xrdMeasurements>", "d.xrdml");
    EXPECT_EQ(deepRead.r.Message, "This XRDML file holds no scan");
    // A RAW v3 header claiming 2^32 - 1 ranges of one file's bytes.
    const std::string v3 = FileBytes(Fixture("raw/v3_alpha1.raw"));
    EXPECT_FALSE(ReadBytes(Patched(v3, 12, 0xFFFFFFFFu), "r.raw").r.Ok);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
}

} // namespace
} // namespace dorvane
