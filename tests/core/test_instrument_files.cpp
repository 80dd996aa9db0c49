// Files of current instruments: the angle grid rule, long scans, several ranges, the radiation a
// file names, the BRML and RAS readers, and what a refusal says.

#include "core/Diffractogram.h"
#include "core/DiffractogramFormats.h"
#include "core/InstrumentFile.h"
#include "core/InstrumentReaders.h"
#include "core/OpenDiffractogram.h"
#include "core/XylibMetadata.h"
#include "support/RecordingUiHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dorvane {
namespace {

using test::RecordingUiHost;
using test::ShownMessage;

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

Read ReadBytes(const std::string& bytes, const std::string& path, int range = 0,
               int limit = MaxReadPoints - 1) {
    Read b;
    b.r = ReadDiffractogramFileBytes(bytes, path, b.values.data(), limit, range);
    return b;
}

Read ReadFixture(const std::string& relative, int range = 0) {
    return ReadBytes(FileBytes(Fixture(relative)), Fixture(relative), range);
}

// Rows "angle count" at the given angles, counts 100, 101, …
std::string Rows(const std::vector<double>& angles) {
    std::string s;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        char row[64];
        std::snprintf(row, sizeof row, "%.6f %zu\n", angles[i], 100 + i);
        s += row;
    }
    return s;
}

std::vector<double> EvenAngles(int n, double start, double step) {
    std::vector<double> a;
    for (int i = 0; i < n; ++i)
        a.push_back(start + step * i);
    return a;
}

TEST(AngleGrid, AFittedGridTakesEveryPointWithinHalfAStep) {
    std::vector<double> shortLast = EvenAngles(12, 4.0, 0.04);
    shortLast.back() -= 0.011; // the scan stopped at the range's end
    std::vector<double> rounded = EvenAngles(20, 3.0, 0.015592);
    for (double& a : rounded)
        a = std::round(a * 100.0) / 100.0; // printed to two decimals: up to 0.32 step off
    std::vector<double> nearlyHalf = EvenAngles(10, 2.0, 0.02);
    nearlyHalf[5] += 0.009;
    const struct {
        const char* what;
        std::vector<double> angles;
        double step;
    } cases[] = {
        {"a short last step", shortLast, 0.04},
        {"angles rounded to two decimals", rounded, 0.015592},
        {"one angle 0.45 step off", nearlyHalf, 0.02},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read b = ReadBytes(Rows(c.angles), "scan.xy");
        ASSERT_TRUE(b.r.Ok) << b.r.Message;
        EXPECT_EQ(b.r.LastIndex + 1, static_cast<int>(c.angles.size()));
        EXPECT_NEAR(b.r.ReadStep, c.step, 0.02 * c.step);
        EXPECT_EQ(b.values[0], 100);
        EXPECT_EQ(b.values[b.r.LastIndex], 100 + b.r.LastIndex);
    }
}

TEST(AngleGrid, APointOffTheGridIsNamedInTheRefusal) {
    std::vector<double> above = EvenAngles(10, 2.0, 0.02), below = above, far = above;
    above[5] += 0.0125; // after the fit still beyond half a step
    below[5] -= 0.0125;
    far[8] = 3.0;
    const struct {
        const char* what;
        std::vector<double> angles;
        const char* message;
    } cases[] = {
        {"above", above, "Point 6 (2.11\u00b0) is not on the file's angle grid"},
        {"below", below, "Point 6 (2.09\u00b0) is not on the file's angle grid"},
        {"a jump", far, "Point 9 (3.00\u00b0) is not on the file's angle grid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read b = ReadBytes(Rows(c.angles), "scan.xy");
        EXPECT_FALSE(b.r.Ok);
        EXPECT_EQ(b.r.Message, c.message);
        EXPECT_EQ(b.r.Title, "Sorry!");
    }
}

TEST(AngleGrid, TheHeadersGridWinsOverThePrintedAngles) {
    // Angles printed to two decimals; _START and _STEPSIZE give the grid exactly.
    const Read b = ReadFixture("xylib/two_ranges.uxd");
    ASSERT_TRUE(b.r.Ok) << b.r.Message;
    EXPECT_EQ(b.r.ReadStart, 3.0);
    EXPECT_EQ(b.r.ReadStep, 0.015592);
    EXPECT_EQ(b.Points(), (std::vector<int32_t>{187, 183, 178, 181, 190, 240, 420, 300, 201, 190}));
    // The same layout with one angle more than half a step from its place.
    std::string moved = FileBytes(Fixture("xylib/two_ranges.uxd"));
    moved.replace(moved.find("3.06\t"), 4, "3.08");
    const Read off = ReadBytes(moved, "moved.uxd");
    EXPECT_EQ(off.r.Message, "Point 5 (3.08\u00b0) is not on the file's angle grid");
}

TEST(LongScans, PointsPastTheLimitAreLeftOutWithAWord) {
    std::string rows;
    for (int i = 0; i < 70000; ++i)
        rows += std::to_string(2.0 + 0.002 * i) + " " + std::to_string(i % 1000) + "\n";
    const Read full = ReadBytes(rows, "long.xy");
    ASSERT_TRUE(full.r.Ok) << full.r.Message;
    EXPECT_EQ(full.r.LastIndex, MaxReadPoints - 1);
    EXPECT_EQ(full.values[MaxReadPoints - 1], (MaxReadPoints - 1) % 1000);
    EXPECT_EQ(full.values[MaxReadPoints], -7);
    EXPECT_EQ(full.r.Notice, "The file holds 70,000 points; only the first 65,536 are read. The "
                             "points from 133.07\u00b0 to 142.00\u00b0 are left out.");
    // A caller with room for fewer points is told the same way.
    const Read small = ReadBytes(rows, "long.xy", 0, 3);
    ASSERT_TRUE(small.r.Ok);
    EXPECT_EQ(small.r.LastIndex, 3);
    EXPECT_EQ(small.values[4], -7);
    EXPECT_NE(small.r.Notice.find("from 2.01\u00b0 to 142.00\u00b0"), std::string::npos)
        << small.r.Notice;
    // A file that fits says nothing.
    EXPECT_EQ(ReadBytes(Rows(EvenAngles(5, 2.0, 0.02)), "short.xy").r.Notice, "");
}

TEST(LongScans, TheOwnReadersKeepTheirLimitWhateverRoomTheCallerHas) {
    std::string list;
    for (int i = 0; i < 5000; ++i)
        list += std::to_string(i + 1) + "\r\n";
    const Read b = ReadBytes("2.0\r\n0.02\r\n" + list, "scan.int");
    ASSERT_TRUE(b.r.Ok);
    EXPECT_EQ(b.r.LastIndex, OwnReadersLimit);
    EXPECT_EQ(b.values[OwnReadersLimit + 1], -7);
    EXPECT_EQ(b.r.Notice, "");
}

TEST(Ranges, EachRangeOfAFileCanBeRead) {
    const struct {
        const char* file;
        double secondStart, secondStep;
        std::vector<int32_t> second;
    } cases[] = {
        {"xylib/two_ranges.uxd", 30.0, 0.2, {12, 14, 19, 15, 13}},
        // The third number of a RAS point is the attenuator's factor.
        {"ras/two_scans.ras", 56.0, 0.004, {10, 20, 30004, 25}},
        {"brml/two_ranges.brml", 20.0, 0.05, {7, 9, 8, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Read first = ReadFixture(c.file);
        ASSERT_TRUE(first.r.Ok) << first.r.Message;
        ASSERT_EQ(first.r.Ranges.size(), 2u);
        EXPECT_EQ(first.r.Range, 0);
        EXPECT_EQ(first.r.Ranges[1].Start, c.secondStart);
        EXPECT_EQ(first.r.Ranges[1].Points, static_cast<int64_t>(c.second.size()));
        const Read second = ReadFixture(c.file, 1);
        ASSERT_TRUE(second.r.Ok) << second.r.Message;
        EXPECT_EQ(second.r.Range, 1);
        EXPECT_EQ(second.r.ReadStart, c.secondStart);
        EXPECT_NEAR(second.r.ReadStep, c.secondStep, 1e-12);
        EXPECT_EQ(second.Points(), c.second);
        const Read none = ReadFixture(c.file, 2);
        EXPECT_EQ(none.r.Message, "The file holds 2 ranges; there is no range 3");
    }
    // A file of one range has no second, whichever reader takes it.
    EXPECT_EQ(ReadFixture("uxd/sample.uxd", 1).r.Message,
              "The file holds 1 range; there is no range 2");
    EXPECT_EQ(ReadFixture("xylib/plain.xy", 1).r.Message,
              "The file holds 1 range; there is no range 2");
    EXPECT_TRUE(ReadFixture("xylib/plain.xy").r.Ranges.empty());
}

// A RAS file of scans, scan s from 10 + s degrees, each of `points` points counting s + i.
std::string RasOf(int scans, int points, bool withGrid) {
    std::string text = "*RAS_DATA_START\n";
    for (int s = 0; s < scans; ++s) {
        text += "*RAS_HEADER_START\n";
        if (withGrid)
            text +=
                "*MEAS_SCAN_START \"" + std::to_string(10 + s) + "\"\n*MEAS_SCAN_STEP \"0.01\"\n";
        text += "*RAS_HEADER_END\n*RAS_INT_START\n";
        for (int i = 0; i < points; ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "%.2f %d\n", 10 + s + 0.01 * i, s + i);
            text += line;
        }
        text += "*RAS_INT_END\n";
    }
    return text + "*RAS_DATA_END\n";
}

// What a file of many ranges costs is its grids and the points of the range read, not the
// points of all: a 250 MB file of 7 million scans once froze the window for two minutes in 4 GB.
TEST(Ranges, OnlyTheRangeReadKeepsItsPointsAndRangesAreBounded) {
    for (const bool withGrid : {true, false}) {
        SCOPED_TRACE(withGrid);
        const std::string ras = RasOf(40, 500, withGrid);
        TInstrumentFile file;
        file.Wanted = 7;
        ReadRas(ras, file);
        ASSERT_EQ(file.Ranges.size(), 40u);
        for (std::size_t s = 0; s < file.Ranges.size(); ++s) {
            EXPECT_EQ(file.Ranges[s].Counts.size(), s == 7 ? 500u : 0u) << s;
            // The grid of every range stays for the chooser, fitted or the header's.
            const TRangeGrid grid = RangeOf(file.Ranges[s]);
            EXPECT_NEAR(grid.Start, 10.0 + s, 1e-9);
            EXPECT_NEAR(grid.Step, 0.01, 1e-12);
            EXPECT_EQ(grid.Points, 500);
        }
        std::vector<int32_t> values(MaxPoints + 1, -1);
        const TReadResult r =
            ReadDiffractogramFileBytes(ras, "many.ras", values.data(), MaxPoints, 7);
        ASSERT_TRUE(r.Ok) << r.Message;
        EXPECT_EQ(r.Range, 7);
        EXPECT_EQ(r.Ranges.size(), 40u);
        EXPECT_EQ(r.ReadStart, 17.0);
        EXPECT_EQ(values[0], 7);
        EXPECT_EQ(values[499], 506);
    }
    // More ranges than any instrument writes: refused as the file is read.
    std::vector<int32_t> values(MaxPoints + 1);
    const TReadResult many = ReadDiffractogramFileBytes(RasOf(MaxFileRanges + 1, 1, true),
                                                        "many.ras", values.data(), MaxPoints);
    EXPECT_EQ(many.Message,
              "The file holds more than 4,096 ranges, more than any instrument writes");
    // Parts of an archive that unpack to more than any file may be.
    TInstrumentFile archive;
    archive.CountUnpacked(MaxUnpackedBytes - 10, "BRML");
    EXPECT_THROW(archive.CountUnpacked(11, "BRML"), EInstrumentFileRefusal);
    try {
        archive.CountUnpacked(std::size_t{1} << 62, "BRML");
    } catch (const EInstrumentFileRefusal& e) {
        EXPECT_EQ(e.Message,
                  "This BRML file unpacks to more than 256 MiB, more than any measurement takes");
    }
}

TEST(Ranges, ChooserLinesGiveAnglesStepAndPoints) {
    EXPECT_EQ(RangeChoiceLines({{10.0, 0.1, 101}, {30.0, 0.2, 26}, {40.0, 0.1, 1}}),
              (std::vector<std::string>{
                  "Range 1: 10.00\u00b0 to 20.00\u00b0, step 0.1000\u00b0, 101 points",
                  "Range 2: 30.00\u00b0 to 35.00\u00b0, step 0.2000\u00b0, 26 points",
                  "Range 3: 40.00\u00b0 to 40.00\u00b0, step 0.1000\u00b0, 1 point"}));
}

// Answers the range question as told and remembers what it was asked.
class RangeAnswer : public RecordingUiHost {
  public:
    explicit RangeAnswer(int answer) : answer_(answer) {}
    std::vector<std::vector<std::string>> Asked;
    int ChooseRange(const std::string&, const std::vector<std::string>& lines) override {
        Asked.push_back(lines);
        return answer_;
    }

  private:
    int answer_;
};

TEST(Ranges, TheOpenDialogAsksWhichRangeAndCancelOpensNothing) {
    const struct {
        const char* file;
        int answer;
        bool ok;
        int asked;
        int32_t firstCount;
    } cases[] = {
        {"brml/two_ranges.brml", 1, true, 1, 7},   {"brml/two_ranges.brml", 0, true, 1, 9},
        {"brml/two_ranges.brml", -1, false, 1, 0}, {"ras/two_scans.ras", 1, true, 1, 10},
        {"xylib/plain.xy", -1, true, 0, 100}, // one range: nothing to ask
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " answered " + std::to_string(c.answer));
        TOpenDiffractogram dialog;
        dialog.FileName = Fixture(c.file);
        dialog.InitialDir = "/before";
        RangeAnswer host(c.answer);
        std::vector<int32_t> values(CountSlots, 0);
        const auto header =
            dialog.ReadDiffractogram(values.data(), MaxPoints, TOpenWording::Dialog, host);
        EXPECT_EQ(header.has_value(), c.ok);
        EXPECT_EQ(static_cast<int>(host.Asked.size()), c.asked);
        EXPECT_TRUE(host.Messages.empty());
        if (header) {
            EXPECT_EQ(values[0], c.firstCount);
            EXPECT_EQ(header->Range, std::max(c.answer, 0));
            EXPECT_EQ(header->RangeCount, c.asked ? 2 : 1);
        } else {
            EXPECT_EQ(dialog.InitialDir, "/before");
        }
    }
}

TEST(Radiation, TheAnodeOrWavelengthAFileNamesIsReported) {
    const struct {
        const char* file;
        const char* anode;
        double wavelength;
    } cases[] = {
        // A synchrotron's wavelength in metres in a comment line: no lamp of its own.
        {"xylib/wavelength_comment.xy", "", 0.3099604823},
        {"xylib/two_ranges.uxd", "Mo", 0.7093},
        {"ras/two_scans.ras", "Cr", 2.2897},
        {"brml/two_ranges.brml", "Co", 1.78897},
        {"xylib/plain.xy", "", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Read b = ReadFixture(c.file);
        ASSERT_TRUE(b.r.Ok) << b.r.Message;
        EXPECT_NEAR(b.r.Wavelength, c.wavelength, 1e-9);
        EXPECT_EQ(b.r.TLampIndex, LampOfAnodeSymbol(c.anode));
    }
    EXPECT_EQ(LampOfAnodeSymbol("Co"), 2);
}

TEST(Radiation, WavelengthsAreTakenInAngstrom) {
    const struct {
        const char* text;
        double angstrom;
    } cases[] = {
        {"1.5406", 1.5406},      {"'1.5406 A'", 1.5406}, {"3.099604823e-11", 0.3099604823},
        {"4.066e-11 m", 0.4066}, {"0.07093 nm", 0.7093}, {"none", NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (std::isnan(c.angstrom))
            EXPECT_TRUE(std::isnan(WavelengthInAngstrom(c.text)));
        else
            EXPECT_NEAR(WavelengthInAngstrom(c.text), c.angstrom, 1e-12);
    }
    EXPECT_NEAR(WavelengthFromComments("# Wavelength: 4.066e-11 m\n1 2\n"), 0.4066, 1e-12);
    EXPECT_EQ(WavelengthFromComments("1.5 2\n# Distance: 0.2 m\n"), 0.0);
    EXPECT_EQ(AnodeOfWavelength(0.7107), "Mo");
    EXPECT_EQ(AnodeOfWavelength(0.5594), "Ag");
    EXPECT_EQ(AnodeOfName("'Chromium'"), "Cr");
}

TEST(DatFiles, TwoColumnDatFilesAreHandedToXylib) {
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"dat/two_column_named.dat", "two_column_named"},
        {"dat/two_column_lf.dat", "two_column_lf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Read b = ReadFixture(c.file);
        ASSERT_TRUE(b.r.Ok) << b.r.Message;
        EXPECT_EQ(b.r.ReadName, c.name);
        EXPECT_NEAR(b.r.ReadStart, 20.0, 1e-9);
        EXPECT_NEAR(b.r.ReadStep, 0.02, 1e-9);
        EXPECT_EQ(b.Points(), (std::vector<int32_t>{49, 39, 31, 42, 44, 26, 43, 44, 26, 41}));
    }
    // A file the own reader accepts is not handed on: the plain layout's name line 9.
    EXPECT_EQ(ReadFixture("dat/plain.dat").r.Ranges.size(), 0u);
    // Columns xylib makes of a zoned file the own reader refused do not replace its refusal.
    EXPECT_EQ(ReadFixture("dat/zero_step.dat").r.Message, "Wrong file format");
}

TEST(Refusals, SayWhatTheFileIsAndWhy) {
    std::string zipWithoutScan = FileBytes(Fixture("brml/two_ranges.brml"));
    for (std::size_t at = zipWithoutScan.find("RawData"); at != std::string::npos;
         at = zipWithoutScan.find("RawData", at + 1))
        zipWithoutScan[at] = 'X'; // the names in both the entries and the directory
    const struct {
        const char* what;
        std::string bytes;
        const char* path;
        const char* message;
    } cases[] = {
        {"a STOE binary", std::string("RAW_1.06Powdat\0\0\x01\x02", 18), "scan.raw",
         "This .raw file is not a Bruker RAW file: it is a STOE powder file"},
        {"an unknown binary", std::string("\x01\x02\x03\0\xff\xfe", 6), "scan.raw",
         "This .raw file is not a Bruker RAW file: it does not start with \"RAW\""},
        {"text named .brml", "2.0 100\n2.1 200\n", "scan.brml",
         "This is not a Bruker BRML file: it is no zip archive"},
        {"a zip without scans", zipWithoutScan, "scan.brml",
         "This is not a Bruker BRML file: the archive holds no RawData"},
        {"text named .ras", "2.0 100\n2.1 200\n", "scan.ras",
         "This is not a Rigaku RAS file: it does not start with *RAS_DATA_START"},
        {"a RAS without scans", "*RAS_DATA_START\r\n*RAS_DATA_END\r\n", "scan.ras",
         "This RAS file holds no scan"},
        {"a RAS point of words", "*RAS_DATA_START\r\n*RAS_INT_START\r\n2.0 1\r\nx y\r\n",
         "scan.ras", "Line 4 of this RAS file is not a point (angle and intensity)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read b = ReadBytes(c.bytes, c.path);
        EXPECT_FALSE(b.r.Ok);
        EXPECT_EQ(b.r.Message, c.message);
    }
}

} // namespace
} // namespace dorvane
