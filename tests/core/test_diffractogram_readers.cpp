// The readers on bytes made in the test: point limits, zones, guards against hostile files.

#include "core/Diffractogram.h"
#include "core/DiffractogramFormats.h"
#include "core/FileNames.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {
namespace {

// The formats table's row of an extension that has one.
const TDiffractogramFormat& Row(std::string_view ext) {
    // Tests name formats by extension. An extension without a row throws here instead of handing
    // back a null reference, and since the case tables call this while they are built, one missing
    // row fails the whole test with that extension as the message.
    const TDiffractogramFormat* format = DiffractogramFormatOf(ext);
    if (!format) throw std::invalid_argument(std::string(ext));
    return *format;
}

// Keeps the reader's result together with the counts it wrote. The buffer starts as zeros, so a
// slot that no reader filled compares as 0.
struct Diffractogram {
    TReadResult result;
    std::vector<int32_t> values = std::vector<int32_t>(CountSlots, 0);
    // LastIndex is the index of the last point, not a number of points, hence the + 1: a LastIndex
    // of 8 gives nine values.
    std::vector<int32_t> Points() const {
        return {values.begin(), values.begin() + result.LastIndex + 1};
    }
};

// The format row is passed in by the caller and selects the reader. The path ends in ".x" for all
// of them, so its extension plays no part in the choice.
Diffractogram ReadBytes(const std::string& bytes, const TDiffractogramFormat& format,
                        const std::string& path = "/data/scan.x") {
    Diffractogram p;
    p.result = ReadDiffractogramBytes(bytes, format, path, p.values.data(), MaxPoints);
    return p;
}

std::string Lines(int n, const std::string& line) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += line + "\r\n";
    return s;
}

// Line i + 1 holds the number i + 1, so the values rise by one and none of them is zero.
std::string NumberLines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::to_string(i + 1) + "\r\n";
    return s;
}

// Three header lines, then one row for each point. The angle is 2.00 in all of them and just the
// count rises, from 1 to dataLines.
std::string ExFile(int dataLines) {
    std::string s = "XRD 17 big 1/1\r\nh\r\nh\r\n";
    for (int i = 0; i < dataLines; ++i)
        s += "2.00 " + std::to_string(i + 1) + "\r\n";
    return s;
}

std::string PlainDat(const std::string& data) {
    return "Plain\r\n" + Lines(7, "h") + "Sample: big \r\n" + Lines(4, "h") +
           "Step width in degrees     :  0.02\r\n" + Lines(10, "h") + "4.0 " + data;
}

std::string UdfFile(const std::string& data) {
    return "Id,big,/\r\n" + Lines(4, "h,x,/") + "Anode,Cu,/\r\n" + Lines(9, "h,x,/") +
           "Range,5.0,40.0,/\r\nStep,0.02,/\r\n" + Lines(3, "h,x,/") + data;
}

std::string UxdFile(const std::string& data) {
    return "h\r\nh\r\n_ID='big'\r\n" + Lines(8, "_H=1") + "_ANODE=Cu\r\n" + Lines(3, "_H=1") +
           "_STEPSIZE=0.02\r\n" + Lines(2, "_H=1") + "_START=2.0\r\n" + Lines(11, "_H=1") + data;
}

// Each zone is a "start end step" line, and points gives the number of rows written for it. The
// two are independent, so a test can announce a zone that its rows do not fill. The angle column
// is 0.0 throughout: places must come from the zone lines.
std::string ZonedDat(const std::vector<std::string>& zones, const std::vector<int>& points,
                     const std::string& wavelength = "1.5418") {
    std::string s = std::to_string(zones.size()) + " zones\r\n";
    for (const std::string& z : zones)
        s += z + "\r\n";
    s += "zoned\r\n" + wavelength + "\r\nAngle Counts\r\n";
    // The counts restart at 1 in each zone, which makes the first point of a later zone easy to
    // recognise in the joined result.
    for (const int n : points)
        for (int i = 0; i < n; ++i)
            s += "0.0 " + std::to_string(i + 1) + "\r\n";
    return s;
}

struct LimitCase {
    const char* what;
    TDiffractogramFormat format;
    std::string bytes;
    int32_t lastIndex;
};

TEST(DiffractogramReaders, FilesWithMorePointsStopAtTheirFormatsLimit) {
    const std::string list = NumberLines(5000);
    std::string udfData, uxdData, datData;
    // A field is seven blanks and a digit, 8 characters wide, with eight fields to a line. The
    // ".udf" text parts them with commas, while the ".uxd" text below has just the width to tell
    // them apart. 5000 is 625 full lines, so both texts end with a line end.
    for (int i = 0; i < 5000; ++i)
        udfData += "       7" + std::string(i % 8 == 7 ? "\r\n" : ",");
    for (int i = 0; i < 5000; ++i)
        uxdData += "       7" + std::string(i % 8 == 7 ? "\r\n" : "");
    // Five integers and a 9.9 in each row: the integers alone make 5000, already more than the
    // limit.
    for (int i = 0; i < 1000; ++i)
        datData += "1 2 3 4 5 9.9\r\n";
    // The last index is not the same for all formats: some fill index 4000, others stop at 3999.
    // In the gap case the second zone would start at (200 - 2) / 0.02 = 9900, past the limit
    // before its first row. The zone up to 1e300 has ten rows, yet must end at the limit without
    // its size overflowing an index.
    const LimitCase cases[] = {
        {".ex", Row(".ex"), ExFile(5000), 4000},
        {".ex$", Row(".ex$"), "h\r\nh\r\n2.0\r\n0.02\r\nh\r\n" + list, 4000},
        {".int", Row(".int"), "2.0\r\n0.02\r\n" + list, 4000},
        {".udf", Row(".udf"), UdfFile(udfData), 4000},
        {"plain .dat", Row(".dat"), PlainDat(datData), 3999},
        {".uxd", Row(".uxd"), UxdFile(uxdData), 3999},
        {"one zone of 4901 points", Row(".dat"), ZonedDat({"2.0 100.0 0.02"}, {4901}), 3999},
        {"a gap past the limit", Row(".dat"),
         ZonedDat({"2.0 3.0 0.02", "200.0 210.0 0.02"}, {51, 501}), 3999},
        {"a huge zone", Row(".dat"), ZonedDat({"2.0 1e300 0.02"}, {10}), 3999},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Diffractogram p = ReadBytes(c.bytes, c.format);
        ASSERT_TRUE(p.result.Ok) << p.result.Message;
        EXPECT_EQ(p.result.LastIndex, c.lastIndex);
    }
}

TEST(DiffractogramReaders, ZonesAreJoinedByZerosForTheUncoveredAngles) {
    // 2 to 10 in steps of 0.02 is 401 points, indexes 0 to 400. The second zone starts at (12 - 2)
    // / 0.02 = 500, which leaves 401 to 499 as zeros, and its own 401 points end at 900.
    const Diffractogram p =
        ReadBytes(ZonedDat({"2 10 0.02", "12 20 0.02"}, {401, 401}), Row(".dat"));
    ASSERT_TRUE(p.result.Ok);
    EXPECT_EQ(p.result.LastIndex, 900);
    EXPECT_EQ(p.result.ReadStart, 2.0);
    EXPECT_EQ(p.values[400], 401);
    for (int i = 401; i < 500; ++i)
        ASSERT_EQ(p.values[i], 0) << i;
    EXPECT_EQ(p.values[500], 1);
    EXPECT_EQ(p.values[900], 401);
    EXPECT_EQ(p.result.ReadMaxCount, 401);
}

TEST(DiffractogramReaders, ZonesBackwardsOrOverlappingAddNoPoints) {
    // The second zone ends before it starts; the third lies over the first: no gap zeros.
    const Diffractogram p = ReadBytes(
        ZonedDat({"2.0 2.1 0.02", "2.1 2.0 0.02", "2.0 2.04 0.02"}, {6, 0, 3}), Row(".dat"));
    ASSERT_TRUE(p.result.Ok);
    // The third zone is appended after the first and does not overwrite it, although its angles
    // are the same: six points and three make nine.
    EXPECT_EQ(p.Points(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 1, 2, 3}));
}

TEST(DiffractogramReaders, ZonedWavelengthNamesTheLamp) {
    // 1.5430 differs from 1.5418 by just 0.0012 and still gives 1, the same as the distant
    // 1.93728. So 0 and 2 need a close match, and the nearest known wavelength is not simply
    // taken.
    const std::pair<const char*, int32_t> cases[] = {
        {"1.7902", 2}, {"1.79021", 2}, {"1.5418", 0}, {"1.5409", 0}, {"1.5430", 1}, {"1.93728", 1},
    };
    for (const auto& [wavelength, lamp] : cases) {
        SCOPED_TRACE(wavelength);
        const Diffractogram p = ReadBytes(ZonedDat({"2.0 2.1 0.02"}, {6}, wavelength), Row(".dat"));
        ASSERT_TRUE(p.result.Ok);
        EXPECT_EQ(p.result.TLampIndex, lamp);
    }
}

TEST(DiffractogramReaders, ExAmpRowAtTheLimitEndsTheDataAndFillsUpToIt) {
    const std::string head = "h\r\nCu  \r\n10.00\r\n0.02\r\nh\r\n";
    // 90.00 lies at (90 - 10) / 0.02 = 4000, the limit. That row ends the data: its count 2 is not
    // stored, the earlier 1 is carried on through index 4000, and the 999 after it is not read, as
    // the maximum of 1 shows.
    const Diffractogram p = ReadBytes(head + "10.00 1\r\n90.00 2\r\n10.02 999\r\n", Row(".ex&"));
    ASSERT_TRUE(p.result.Ok);
    EXPECT_EQ(p.result.LastIndex, 4000);
    EXPECT_EQ(p.values[1], 1);
    EXPECT_EQ(p.values[4000], 1);
    EXPECT_EQ(p.result.ReadMaxCount, 1);
    // Angles whose place overflows any index end the data or are passed over.
    const Diffractogram far =
        ReadBytes("h\r\nCu  \r\n-1e308\r\n1e-300\r\nh\r\n1e308 5\r\n", Row(".ex&"));
    ASSERT_TRUE(far.result.Ok);
    EXPECT_EQ(far.result.LastIndex, 4000);
    // Both angles lie below the start, so far that their places overflow towards minus infinity.
    // Neither row gives a point, and a file without points is refused.
    const Diffractogram below =
        ReadBytes("h\r\nCu  \r\n1e308\r\n1e-300\r\nh\r\n-1e308 5\r\n0 0\r\n", Row(".ex&"));
    EXPECT_FALSE(below.result.Ok);
}

// There is no expected index here because each test that uses the table expects one outcome for
// all its rows: refusal in the first, a successful read within the limit in the second.
struct HostileCase {
    const char* what;
    TDiffractogramFormat format;
    std::string bytes;
};

TEST(DiffractogramReaders, HostileFilesAreAWrongFormat) {
    // Some rows pass an early check and fail later. 3e9 is a fine double but no int32. The blank
    // ".uxd" field comes after a good one: "     100" fills the first 8 characters and three
    // blanks are left. A backwards zone is tolerated among others, but alone it leaves no points.
    const HostileCase cases[] = {
        {"empty .ex", Row(".ex"), ""},
        {"empty .ex$", Row(".ex$"), ""},
        {"empty .ex&", Row(".ex&"), ""},
        {"empty .int", Row(".int"), ""},
        {"empty .mac", Row(".mac"), ""},
        {"empty .dat", Row(".dat"), ""},
        {"empty .val", Row(".val"), ""},
        {"empty .udf", Row(".udf"), ""},
        {"empty .uxd", Row(".uxd"), ""},
        {"only a line end of data", Row(".int"), "2.0\r\n0.02\r\n\r\n"},
        {"count beyond int32", Row(".int"), "2.0\r\n0.02\r\n3e9\r\n"},
        {"count too large for a double", Row(".int"), "2.0\r\n0.02\r\n1e999\r\n"},
        {"nan count", Row(".int"), "2.0\r\n0.02\r\nnan\r\n"},
        {"step overflowing to infinity", Row(".ex"),
         "XRD 17 n 1/1\r\nh\r\nh\r\n-1e308 1\r\n1e308 2\r\n"},
        {"uxd field of blanks", Row(".uxd"), UxdFile("     100   \r\n")},
        {"zone without a step", Row(".dat"), ZonedDat({"2.0 3.0 0"}, {3})},
        {"negative zone count", Row(".dat"), "-3 zones\r\n"},
        {"zone count not an integer", Row(".dat"), "2.5 zones\r\n"},
        {"single zone ending before it starts", Row(".dat"), ZonedDat({"3.0 2.0 0.02"}, {})},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Diffractogram p = ReadBytes(c.bytes, c.format);
        EXPECT_FALSE(p.result.Ok);
        EXPECT_EQ(p.result.Message, "Wrong file format");
        EXPECT_EQ(p.result.Title, "Sorry!");
    }
}

// With a small limit every reader must stay inside Limit + 1 slots.
TEST(DiffractogramReaders, NoReaderWritesPastTheSlotsItWasGiven) {
    const std::string list = NumberLines(50);
    std::string fields;
    for (int i = 0; i < 50; ++i)
        fields += "       7" + std::string(i % 8 == 7 ? "\r\n" : ",");
    std::string uxdFields;
    for (int i = 0; i < 50; ++i)
        uxdFields += "       7" + std::string(i % 8 == 7 ? "\r\n" : "");
    std::string groups;
    for (int i = 0; i < 20; ++i)
        groups += "1 2 3 4 5 9.9\r\n";
    const HostileCase cases[] = {
        {".ex", Row(".ex"), ExFile(50)},
        {".ex$", Row(".ex$"), "h\r\nh\r\n2.0\r\n0.02\r\nh\r\n" + list},
        {".ex&", Row(".ex&"),
         "h\r\nCu  \r\n0\r\n1\r\nh\r\n" +
             [] {
                 // Start 0 and step 1 put the row of angle i at index i, so the rows run up to the
                 // limit of 7 and far beyond it.
                 std::string rows;
                 for (int i = 0; i < 50; ++i)
                     rows += std::to_string(i) + " 3\r\n";
                 return rows;
             }()},
        {".int", Row(".int"), "2.0\r\n0.02\r\n" + list},
        {".mac", Row(".mac"), Lines(7, "h") + "2\r\nh\r\n0.02\r\n" + list},
        {".val", Row(".val"), Lines(13, "h") + "2\r\nh\r\n0.02\r\n" + Lines(8, "h") + list},
        {"plain .dat", Row(".dat"), PlainDat(groups)},
        {"zoned .dat", Row(".dat"), ZonedDat({"2.0 2.2 0.02", "3.0 3.2 0.02"}, {11, 11})},
        {".udf", Row(".udf"), UdfFile(fields)},
        {".uxd", Row(".uxd"), UxdFile(uxdFields)},
    };
    constexpr int Limit = 7;
    // The counts in these files are all small, so a slot that a reader wrote to cannot still hold
    // this value.
    constexpr int32_t Guard = 0x5A5A5A5A;
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Slots 0 to 7 belong to the reader and the 16 after them are guards. An overrun of up to
        // 16 slots lands inside the vector, where the loop below finds it.
        std::vector<int32_t> values(Limit + 1 + 16, Guard);
        const TReadResult r = ReadDiffractogramBytes(c.bytes, c.format, "x", values.data(), Limit);
        EXPECT_TRUE(r.Ok) << r.Message;
        // At most, not equal: some formats stop one index before the limit.
        EXPECT_LE(r.LastIndex, Limit);
        for (std::size_t i = Limit + 1; i < values.size(); ++i)
            ASSERT_EQ(values[i], Guard) << i;
    }
}

TEST(DiffractogramReaders, PartsOfAFileName) {
    // The dot in the folder's name does not count, and the extension comes back in lower case, the
    // form in which the formats table is searched.
    EXPECT_EQ(ExtensionOf("/a.b/c.UXD"), ".uxd");
    EXPECT_EQ(ExtensionOf("/a.b/c"), "");
    EXPECT_EQ(ExtensionOf("C:\\scans\\x.Ex&"), ".ex&");
    EXPECT_EQ(NameFromPath("/a.b/clay.2.ex$"), "clay.2");
    // The lone byte E9 is not valid UTF-8, so it is taken as Latin-1 and becomes the two bytes C3
    // A9.
    EXPECT_EQ(NameFromPath("/scans/b\xe9ton.int"), "b\xc3\xa9ton");
    // A backslash is part of a name here, not a folder's end.
    EXPECT_EQ(NameFromPath("/scans/K\\Mg 1:1.int"), "K\\Mg 1:1");
    EXPECT_EQ(ExtensionOf("/scans/a.uxd\\b"), ".uxd\\b");
    EXPECT_EQ(FolderOf("/scans/K\\Mg.int"), "/scans");
    EXPECT_EQ(FolderOf("/a.b/c.uxd"), "/a.b");
    // A file directly under the root keeps "/" as its folder, which sets it apart from a bare
    // name, whose folder is empty.
    EXPECT_EQ(FolderOf("/c.uxd"), "/");
    EXPECT_EQ(FolderOf("c.uxd"), "");
}

// The fuzz target and its seeds take the own readers' rows as the first run of the table.
TEST(DiffractogramFormats, TheOwnReadersAreTheFirstRows) {
    const auto rows = DiffractogramFormats();
    const auto own = OwnReaderFormats();
    ASSERT_FALSE(own.empty());
    // The same address, not just equal contents: the own readers must be a view of the start of
    // the table itself.
    EXPECT_EQ(own.data(), rows.data());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].Read != nullptr, i < own.size()) << rows[i].Extension;
}

// The table is looked up by ExtensionOf's result, so a row must be written the way it returns
// them; a second row of one extension could never be reached.
TEST(DiffractogramFormats, EveryRowIsReachableByItsExtension) {
    for (const TDiffractogramFormat& f : DiffractogramFormats()) {
        SCOPED_TRACE(std::string(f.Extension));
        EXPECT_EQ(ExtensionOf("/a/b" + std::string(f.Extension)), f.Extension);
        // Comparing addresses catches a duplicate, since a lookup can return just one of two rows
        // with the same extension.
        EXPECT_EQ(DiffractogramFormatOf(f.Extension), &f);
        // Only an own reader can hand its refusal on.
        if (f.RefusalFallsBackToXylib) {
            EXPECT_NE(f.Read, nullptr);
        }
    }
    EXPECT_EQ(DiffractogramFormatOf(".unknown"), nullptr);
}

} // namespace
} // namespace dorvane
