// The method windows' numbers as text: CSV and tab-separated, exact numbers, guarded text, and
// the Méring lines read at a reflection's 1/d.

#include "methods/ResultTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dorvane {
namespace {

TEST(ResultTables, NumbersStayExactAndTextIsQuotedOrGuarded) {
    const TResultTable figures{{"name", "value", "note"},
                               {{"illite", "-0.5", "a, b"},
                                {"=SUM(A1)", ResultNumber(0.1 + 0.2), "say \"x\""},
                                {"", ResultNumber(std::nullopt), "tab\there"}}};
    const TResultTable second{{"x"}, {{"1e-07"}}};
    const std::vector<TResultTable> tables{figures, second};
    // A negative number is a number, not a formula; a text that looks like one is guarded.
    EXPECT_EQ(TablesAsCsv(tables), "name,value,note\n"
                                   "illite,-0.5,\"a, b\"\n"
                                   "'=SUM(A1),0.30000000000000004,\"say \"\"x\"\"\"\n"
                                   ",,tab\there\n"
                                   "\n"
                                   "x\n"
                                   "1e-07\n");
    EXPECT_EQ(TablesAsTsv(tables), "name\tvalue\tnote\n"
                                   "illite\t-0.5\ta, b\n"
                                   "=SUM(A1)\t0.30000000000000004\tsay \"x\"\n"
                                   "\t\ttab here\n"
                                   "\n"
                                   "x\n"
                                   "1e-07\n");
    EXPECT_EQ(ResultNumber(NAN), "");
}

// The R0 line from the glycolated smectite's 002 (2/16.9 Å⁻¹ at 100 %) to the illite's 001
// (1/10 Å⁻¹ at 0 %), read by hand: halfway across is 50 %, a quarter of the way from the
// illite end 25 %.
TEST(ResultTables, MeringLinesAreReadWhereTheyCrossTheReflection) {
    const double s002 = 2 / 16.9, i001 = 0.1;
    const auto near = [](const std::vector<double>& got, std::vector<double> want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-4) << i;
    };
    near(MeringLineCrossings(0, (s002 + i001) / 2), {50});
    near(MeringLineCrossings(0, i001 + (s002 - i001) / 4), {25});
    // The upright line of the smectite's 001 reads as its ends, 50 and 100 %.
    near(MeringLineCrossings(0, 1 / 16.9), {50, 100});
    // No line of R0 reaches below the smectite's 001, nor an ordering that is not there.
    EXPECT_TRUE(MeringLineCrossings(0, 0.02).empty());
    EXPECT_TRUE(MeringLineCrossings(4, 0.1).empty());
}

// The Illite window's row: the figures only while it shows them.
TEST(ResultTables, TheIlliteRowFollowsTheWindow) {
    TIlliteModel model;
    model.TLabel = "8.00";
    model.perc_S_EditChange("20");
    TResultTable row = IlliteTable(model);
    ASSERT_EQ(row.Rows.size(), 1u);
    EXPECT_EQ(row.Rows[0][0], "8");
    EXPECT_EQ(row.Rows[0][1], "20");
    // Tn = (100 T + (ns - 1) S) / ((ns - 1) S + 100) with ns = 1 for heated illite: T itself.
    EXPECT_EQ(row.Rows[0][3], "8");
    // N = 100 Tn / ((Tn - 1) S + 100) = 800 / 240.
    EXPECT_NEAR(std::stod(row.Rows[0][4]), 800.0 / 240.0, 1e-12);
    model.perc_S_EditChange("x");
    row = IlliteTable(model);
    EXPECT_EQ(row.Rows[0][3], "");
    EXPECT_EQ(row.Rows[0][4], "");
}

} // namespace
} // namespace dorvane
