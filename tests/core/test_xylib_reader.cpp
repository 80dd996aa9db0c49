// Files of other instruments, read through xylib: the fixtures through the open dialog, the
// grid rule, the choice between the own readers and xylib, and the header rules.

#include "core/Diffractogram.h"
#include "core/DiffractogramFormats.h"
#include "core/OpenDiffractogram.h"
#include "core/XylibMetadata.h"
#include "core/XylibReader.h"
#include "support/RecordingUiHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace dorvane {
namespace {

using test::RecordingUiHost;
using test::ShownMessage;

struct XylibFile {
    const char* file;
    const char* ext;
    const char* name;
    double start;
    double step;
    int32_t maxCount;
    int32_t lamp;
    std::vector<int32_t> points;
};

const XylibFile XylibFiles[] = {
    // The own reader refuses this layout; the header's _START and _STEPSIZE give the grid.
    {"two_column.uxd",
     ".uxd",
     "smectite S-3, air dried",
     3.0,
     0.016711,
     301,
     1,
     {210, 215, 233, 260, 301, 290, 251, 230, 222, 219, 216, 214}},
    // The older "counts" list; the name's "&amp;" decoded; the anode names Co.
    {"counts.xrdml",
     ".xrdml",
     "kaolinite K-7 & quartz",
     4.005,
     0.01,
     150,
     2,
     {110, 121, 135, 150, 148, 139, 127, 118, 112}},
    // Halves to even; a last 0 stays.
    {"intensities.xrdml",
     ".xrdml",
     "illite IMt-1",
     4.005,
     0.01,
     1000,
     0,
     {2, 6, 6, 1000, 7, 0, 0, 3, 0}},
    // No anode, only a Co Kα1 wavelength; the header is shorter than the own reader expects.
    {"short_header.udf",
     ".udf",
     "vermiculite V-2",
     5.0,
     0.02,
     200,
     2,
     {100, 120, 140, 160, 180, 200, 190, 170, 150, 130, 110}},
    // No header: the name is the file's.
    {"plain.xy", ".xy", "plain", 5.0, 0.05, 1200, -1, {100, 101, 100, 100, 250, 1200, 245}},
    {"plain.csv", ".csv", "plain", 10.0, (10.3 - 10.0) / 3, 8, -1, {5, 6, 7, 8}},
};

class XylibFileTest : public testing::TestWithParam<XylibFile> {};

TEST_P(XylibFileTest, ReadsGridCountsNameAndLamp) {
    const XylibFile& f = GetParam();
    TOpenDiffractogram dialog;
    std::array<int32_t, CountSlots> values{};
    RecordingUiHost host;
    dialog.FileName = std::string(DORVANE_TEST_DATA) + "/xylib/" + f.file;
    const auto header =
        dialog.ReadDiffractogram(values.data(), MaxPoints, TOpenWording::Dialog, host);
    ASSERT_TRUE(header) << (host.Messages.empty() ? "" : host.Messages[0].Text);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(header->FileExt, f.ext);
    EXPECT_EQ(header->ReadName, f.name);
    EXPECT_NEAR(header->ReadStart, f.start, 1e-12);
    EXPECT_NEAR(header->ReadStep, f.step, 1e-12);
    EXPECT_EQ(header->ReadMaxCount, f.maxCount);
    EXPECT_EQ(header->TLampIndex, f.lamp);
    EXPECT_EQ(std::vector<int32_t>(values.begin(), values.begin() + header->LastIndex + 1),
              f.points);
}

std::string CaseName(const testing::TestParamInfo<XylibFile>& info) {
    std::string s = info.param.file;
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, XylibFileTest, testing::ValuesIn(XylibFiles), CaseName);

struct Bytes {
    std::vector<int32_t> values = std::vector<int32_t>(CountSlots, -7);
    TReadResult r;
};

Bytes ReadBytes(const std::string& bytes, const std::string& path, int limit = MaxPoints) {
    Bytes b;
    b.r = ReadDiffractogramFileBytes(bytes, path, b.values.data(), limit);
    return b;
}

::testing::AssertionResult Refused(const Bytes& b, const char* message, const char* title) {
    if (b.r.Ok) return ::testing::AssertionFailure() << "read " << b.r.LastIndex + 1 << " points";
    if (b.r.Message != message || b.r.Title != title)
        return ::testing::AssertionFailure() << b.r.Message << " / " << b.r.Title;
    return ::testing::AssertionSuccess();
}

TEST(XylibReader, RefusesWhatMakesNoPattern) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"falling angles", "5.0 1\n4.9 2\n4.8 3\n"},
        {"one angle for all", "5.0 1\n5.0 2\n5.0 3\n"},
        {"a count beyond int32", "5.0 1\n5.1 3e9\n5.2 3\n"},
        {"a count below int32", "5.0 1\n5.1 -3e9\n5.2 3\n"},
        {"counts without angles", "1\n2\n3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Refused(ReadBytes(c.bytes, "a.xy"), "Wrong file format", "Sorry!"));
    }
}

TEST(XylibReader, TakesAtMostTheSlotsThereAre) {
    std::string rows;
    for (int i = 0; i < 5000; ++i)
        rows += std::to_string(2.0 + 0.01 * i) + " " + std::to_string(i) + "\n";
    const Bytes full = ReadBytes(rows, "long.xy");
    ASSERT_TRUE(full.r.Ok) << full.r.Message;
    EXPECT_EQ(full.r.LastIndex, MaxPoints);
    EXPECT_EQ(full.values[MaxPoints], MaxPoints);
    EXPECT_NEAR(full.r.ReadStep, 0.01, 1e-9);
    // A small limit: nothing is written past its slots.
    const Bytes small = ReadBytes(rows, "long.xy", 3);
    ASSERT_TRUE(small.r.Ok);
    EXPECT_EQ(small.r.LastIndex, 3);
    EXPECT_EQ(small.values[4], -7);
}

TEST(XylibReader, FilesXylibCannotReadAreOfUnknownType) {
    const struct {
        const char* what;
        std::string bytes;
        const char* path;
    } cases[] = {
        {"words only", "just some notes\r\nabout a sample\r\n", "notes.txt"},
        {"empty", "", "empty.xy"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "picture.png"},
        {"no extension", "just words\n", "README"},
        // A banner that sends xylib's text reader into an endless loop.
        {"log banner", "LAMMPS (29 Oct 2020)\n5.0 1\n5.1 2\n", "md.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Refused(ReadBytes(c.bytes, c.path), "Unknown file type", "Caution"));
    }
    // Too large is told as such, with the limit.
    EXPECT_TRUE(Refused(ReadBytes(std::string(MaxXylibFileBytes + 1, '1'), "huge.xy"),
                        "This file is too large to read: files of this type are read up to 32 MiB",
                        "Sorry!"));
}

TEST(XylibReader, OnlyUxdAndUdfTheOwnReaderRefusesAreOfferedToXylib) {
    const std::string twoColumns = "5.00 100\r\n5.05 110\r\n5.10 120\r\n";
    EXPECT_TRUE(ReadBytes(twoColumns, "scan.uxd").r.Ok);
    EXPECT_TRUE(ReadBytes(twoColumns, "scan.UDF").r.Ok);
    EXPECT_TRUE(ReadBytes(twoColumns, "scan.xy").r.Ok);
    EXPECT_TRUE(Refused(ReadBytes(twoColumns, "scan.ex"), "Wrong file format", "Sorry!"));
    EXPECT_TRUE(Refused(ReadBytes(twoColumns, "scan.val"), "Wrong file format", "Sorry!"));
    // When xylib refuses too, the own reader's message is the one shown.
    EXPECT_TRUE(Refused(ReadBytes("words\r\n", "scan.uxd"), "Wrong file format", "Sorry!"));
    // xylib puts one block into its data set twice here; deleting that set would free it twice.
    EXPECT_TRUE(Refused(ReadBytes("_FILEVERSION\xff\n_DRIVE\n_COUNT \n_COUNT", "twice.uxd"),
                        "Wrong file format", "Sorry!"));
}

TEST(XylibReader, AFileTheOwnReaderAcceptsIsNotHandedOn) {
    // Both readers could take this ".uxd": the own one reads the fixed layout's header.
    std::string uxd = ";h\r\n;h\r\n_SAMPLEID='own'\r\n";
    for (int line = 4; line <= 30; ++line) {
        if (line == 12)
            uxd += "_ANODE=Co\r\n";
        else if (line == 16)
            uxd += "_STEPSIZE=0.5\r\n";
        else if (line == 19)
            uxd += "_START=1.0\r\n";
        else
            uxd += ";h\r\n";
    }
    uxd += "     100     200\r\n";
    const Bytes b = ReadBytes(uxd, "own.uxd");
    ASSERT_TRUE(b.r.Ok) << b.r.Message;
    EXPECT_EQ(b.r.ReadName, "own");
    EXPECT_EQ(b.r.ReadStep, 0.5);
    EXPECT_EQ(std::vector<int32_t>(b.values.begin(), b.values.begin() + 2),
              (std::vector<int32_t>{100, 200}));
}

TEST(XylibMetadata, WavelengthsNameALampWithinFiveThousandthsOfAnAngstrom) {
    const struct {
        double angstrom;
        int32_t lamp;
    } cases[] = {
        {1.5418, 0},
        {1.5406, 0},
        {1.5357, 0},
        {1.5467, 0},
        {1.5350, -1},
        {1.93728, 1},
        {1.9360, 1},
        {1.9422, 1},
        {1.9430, -1},
        {1.79021, 2},
        {1.7890, 2},
        {1.7840, 2},
        {1.7830, -1},
        {0.7093, LampOfAnodeSymbol("Mo")},
        {2.2909, LampOfAnodeSymbol("Cr")},
        {1.0, -1},
        {NAN, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LampOfWavelength(c.angstrom), c.lamp) << c.angstrom;
}

TEST(XylibMetadata, AnodeFirstThenWavelengthWhateverTheKeysSpelling) {
    const struct {
        const char* what;
        MetadataPairs pairs;
        int32_t lamp;
    } cases[] = {
        {"quoted anode", {{"ANODE", "'Fe'"}}, 1},
        {"anode over wavelength", {{"WL1", "1.5406"}, {"Anode material", "Cobalt"}}, 2},
        {"unknown anode, known wavelength", {{"Anode", "W"}, {"_WL1", "1.93604"}}, 1},
        {"Kα2 is not used", {{"LabdaAlpha2", "1.5444"}}, -1},
        {"mean wavelength", {{"ALPHA_AVERAGE", "1.54184"}}, 0},
        {"unit after the number", {{"Wavelength", "1.789 A"}}, 2},
        {"nothing", {{"Title", "Cu sample"}}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LampFromMetadata(c.pairs), c.lamp) << c.what;
}

TEST(XylibMetadata, SampleNameComesFromTheFirstKeyThatNamesOne) {
    EXPECT_EQ(SampleNameFromMetadata({{"SAMPLE", " ''  "}, {"SampleIdent", " chlorite "}}),
              "chlorite");
    EXPECT_EQ(SampleNameFromMetadata({{"SampleIdent", "b"}, {"_SAMPLE", "'a'"}}), "a");
    EXPECT_EQ(SampleNameFromMetadata({{"Title1", "run 4"}}), "");
    // Single-byte text becomes UTF-8.
    EXPECT_EQ(SampleNameFromMetadata({{"SAMPLE", "gegl\xfcht"}}), "gegl\xc3\xbcht");
}

} // namespace
} // namespace dorvane
