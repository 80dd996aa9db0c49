/*
 * Checks the table of built-in minerals and the database that holds it. BuiltInBase supplies a
 * freshly loaded base, which is compared with check sums, with single lines and with the extremes
 * of the whole table. Other tests add entries of their own and cover numbering, line counting and
 * name lookup. Two ways of addressing run side by side: Items counts from 1, whereas
 * MineralByNumber and MineralNumberOf count from 0.
 */
#include "core/MineralDatabase.h"
#include "minerals/BuiltInMinerals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dorvane;

namespace {

// Returned by value, so entries that one test adds stay out of the others.
TMineralDatabase BuiltInBase() {
    TMineralDatabase base;
    LoadBuiltInMinerals(base);
    return base;
}

// Plain sums catch a mistyped value but not two swapped lines. With intensities 35 and 100 the
// plain sum is 135 either way, while the weighted one is 1 * 35 + 2 * 100 = 235, or 170 when
// swapped.
struct MineralSums {
    int Slot;
    const char* Name;
    int Lines;
    int IntensitySum;
    double DSum;
    // Each value times its slot number (1, 2, …): lines in another order give other sums.
    int WeightedIntensitySum;
    double WeightedDSum;
};

// Per mineral: its line count and the sums of its intensities and d values, plain and
// weighted by slot, worked from the published table.
const MineralSums ExpectedSums[] = {
    {1, "Quartz", 12, 237, 26.477, 1003, 141.971},
    {2, "Cristobalite", 6, 158, 17.920, 348, 55.560},
    {3, "Tridymite", 11, 363, 31.239, 1315, 153.379},
    {4, "Microcline (Tr)", 15, 472, 48.300, 2751, 360.022},
    {5, "Orthoclase (Mono)", 13, 629, 41.546, 3571, 266.989},
    {6, "Albite", 12, 402, 40.378, 2504, 245.267},
    {7, "Anorthite", 13, 581, 43.476, 4070, 288.722},
    {8, "Heulandite", 16, 940, 66.623, 7120, 427.105},
    {9, "Clinoptilolite", 9, 385, 36.210, 1675, 147.950},
    {10, "Phillipsite", 12, 428, 49.810, 2540, 268.730},
    {11, "Analcime", 10, 336, 37.023, 1672, 149.348},
    {12, "Calcite", 7, 196, 18.558, 637, 68.633},
    {13, "Magnesite", 5, 210, 10.981, 494, 30.302},
    {14, "Dolomite", 13, 280, 25.538, 1300, 171.879},
    {15, "Ankerite", 9, 139, 20.963, 410, 90.360},
    {16, "Siderite", 11, 247, 23.495, 1101, 120.597},
    {17, "Aragonite", 14, 507, 33.899, 3336, 217.901},
    {18, "Strontianite", 8, 265, 25.210, 920, 103.760},
    {19, "Witherite", 7, 240, 23.060, 810, 83.130},
    {20, "Vaterite", 4, 375, 13.870, 975, 32.240},
    {21, "Carb. Apatite (a)", 9, 290, 34.320, 1808, 140.490},
    {22, "Carb. Apatite (b)", 5, 185, 14.580, 555, 41.700},
    {23, "Pyrite", 11, 473, 20.786, 2298, 103.590},
    {24, "Jarosite", 14, 600, 44.080, 4030, 255.374},
    {25, "Anhydrite", 10, 241, 24.568, 1009, 115.943},
    {26, "Gypsum", 11, 334, 33.677, 1271, 154.473},
    {27, "Lepidocrocite", 9, 282, 23.515, 895, 92.247},
    {28, "Goethite", 13, 283, 33.569, 1490, 189.799},
    {29, "Gibbsite", 11, 292, 33.750, 1093, 164.672},
    {30, "Mica 1M tv", 5, 135, 18.130, 435, 50.500},
    {31, "Mica 1M cv", 5, 195, 16.120, 570, 45.240},
    {32, "Mica 3T", 5, 145, 16.140, 395, 45.320},
    {33, "Mica 2M1", 9, 230, 31.300, 1280, 144.490},
    {34, "Chlorite Ia", 6, 150, 13.980, 485, 46.490},
    {35, "Chlorite Ib (90)", 6, 190, 14.300, 620, 47.390},
    {36, "Chlorite Ib (97)", 8, 155, 19.120, 625, 82.060},
    {37, "Chlorite IIb", 8, 335, 18.980, 1525, 81.370},
    {38, "Kaolinite", 8, 425, 20.350, 1870, 80.870},
    {39, "Dickite", 7, 190, 18.600, 945, 68.130},
    {40, "Nacrite", 7, 255, 18.140, 1015, 65.330},
    {41, "Metahalloysite", 4, 165, 10.930, 275, 23.010},
};

} // namespace

TEST(BuiltInMinerals, EveryMineralHasItsNameLinesAndValuesInTableOrder) {
    const TMineralDatabase base = BuiltInBase();
    ASSERT_EQ(base.Count(), 41);
    for (const MineralSums& row : ExpectedSums) {
        SCOPED_TRACE(row.Name);
        const TMineralEntry& m = base.Items(row.Slot);
        EXPECT_EQ(m.Name, row.Name);
        EXPECT_EQ(m.LineCount(), row.Lines);
        int intensitySum = 0, weightedIntensity = 0;
        double dSum = 0, weightedD = 0;
        // Runs over the empty slots too: the built-in lines fill the first slots without gaps, and
        // the rest must hold zeros, which add nothing to the sums.
        for (int s = 0; s < MineralLineSlots; ++s) {
            const TMineralLine& line = m.Reflections[static_cast<size_t>(s)];
            if (s < row.Lines) {
                EXPECT_GT(line.D, 0) << "slot " << s + 1;
            } else {
                EXPECT_EQ(line.D, 0) << "slot " << s + 1;
                EXPECT_EQ(line.Intensity, 0) << "slot " << s + 1;
            }
            intensitySum += line.Intensity;
            dSum += line.D;
            weightedIntensity += (s + 1) * line.Intensity;
            weightedD += (s + 1) * line.D;
        }
        EXPECT_EQ(intensitySum, row.IntensitySum);
        // Decimals such as 4.26 are not exact in binary, so adding them up leaves small errors
        // that an exact comparison would refuse. The whole-number sums can be compared exactly.
        EXPECT_NEAR(dSum, row.DSum, 1e-9);
        EXPECT_EQ(weightedIntensity, row.WeightedIntensitySum);
        EXPECT_NEAR(weightedD, row.WeightedDSum, 1e-9);
    }
}

TEST(BuiltInMinerals, LinesKeepTheirUnsortedSlotOrder) {
    const TMineralDatabase base = BuiltInBase();
    struct Spot {
        const char* Mineral;
        int Slot;
        double D;
        int Intensity;
    };
    // The rows rule out a sort by intensity or by spacing in either direction: Quartz runs from 35
    // to 100 and from 4.26 to 3.343, Microcline from 100 to 51 and from 3.25 to 4.21. Orthoclase
    // adds two lines of equal spacing, told apart only by intensities 25 and 24.
    const Spot spots[] = {
        {"Quartz", 1, 4.26, 35},
        {"Quartz", 2, 3.343, 100},
        {"Quartz", 12, 1.375, 11},
        {"Microcline (Tr)", 1, 3.25, 100},
        {"Microcline (Tr)", 2, 4.21, 51},
        {"Orthoclase (Mono)", 9, 2.9, 25},
        {"Orthoclase (Mono)", 10, 2.9, 24},
        {"Anorthite", 8, 3.19, 100},
        {"Anorthite", 9, 3.18, 100},
        {"Calcite", 7, 2.875, 17},
        {"Heulandite", 16, 1.77, 30},
        {"Analcime", 1, 9.14, 2},
        {"Pyrite", 11, 1.043, 25},
        {"Aragonite", 6, 2.7, 45},
        {"Dolomite", 13, 2.54, 10},
        {"Carb. Apatite (b)", 3, 2.78, 100},
        {"Chlorite Ib (97)", 4, 2.47, 70},
        {"Metahalloysite", 4, 1.69, 20},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(std::string(s.Mineral) + " slot " + std::to_string(s.Slot));
        const int number = base.MineralNumberOf(s.Mineral);
        // An unknown name gives -1, for which MineralByNumber returns null, so the test has to
        // stop here before the pointer is used.
        ASSERT_GE(number, 0);
        const TMineralLine& line = base.MineralByNumber(number)->Reflections[s.Slot - 1];
        EXPECT_EQ(line.D, s.D);
        EXPECT_EQ(line.Intensity, s.Intensity);
    }
}

TEST(BuiltInMinerals, ValuesStayWithinThePublishedRanges) {
    const TMineralDatabase base = BuiltInBase();
    double dMin = 100, dMax = 0;
    int iMin = 101, iMax = 0;
    for (int i = 1; i <= base.Count(); ++i)
        for (const TMineralLine& line : base.Items(i).Reflections) {
            // An unused slot has D = 0 and would otherwise become the minimum.
            if (line.D == 0) continue;
            dMin = std::min(dMin, line.D), dMax = std::max(dMax, line.D);
            iMin = std::min<int>(iMin, line.Intensity), iMax = std::max<int>(iMax, line.Intensity);
        }
    // The least spacing is found in Pyrite's eleventh line; Analcime's first line has both the
    // greatest spacing and the least intensity.
    EXPECT_EQ(dMin, 1.043);
    EXPECT_EQ(dMax, 9.14);
    EXPECT_EQ(iMin, 2);
    EXPECT_EQ(iMax, 100);
}

TEST(MineralDatabase, NumbersAreSlotsFromZero) {
    TMineralDatabase base = BuiltInBase();
    EXPECT_EQ(base.MineralByNumber(0)->Name, "Quartz");
    EXPECT_EQ(base.MineralByNumber(40)->Name, "Metahalloysite");
    EXPECT_EQ(base.MineralByNumber(41), nullptr);
    EXPECT_EQ(base.MineralByNumber(-1), nullptr);
    EXPECT_THROW(base.Items(0), std::out_of_range);
    EXPECT_THROW(base.Items(42), std::out_of_range);

    // The new entry takes number 41, directly after the last built-in one at 40. The returned
    // reference is the stored entry itself, so writing through it changes the base.
    TMineralEntry& added = base.AddMineral();
    EXPECT_EQ(base.Count(), 42);
    EXPECT_EQ(base.MineralByNumber(41), &added);
    EXPECT_TRUE(added.Name.empty());
    EXPECT_EQ(added.LineCount(), 0);
}

TEST(MineralDatabase, LineCountTakesEverySlotWithDWhereverItStands) {
    TMineralEntry m;
    m.Reflections[0] = {3.0, 10};
    m.Reflections[4] = {2.0, 20};
    // The gaps between the used slots matter: a count that stopped at the first empty slot would
    // give 1, and one taken from the last used index would give 50 or more.
    m.Reflections[50] = {1.0, 30};
    EXPECT_EQ(m.LineCount(), 3);
}

TEST(MineralDatabase, LookupIgnoresCaseAndTakesTheFirstMatch) {
    TMineralDatabase base = BuiltInBase();
    base.AddMineral().Name = "Calcite";    // 41: shadowed by the built-in one
    base.AddMineral().Name = "Rectorite";  // 42
    base.AddMineral().Name = "Łupek Ölig"; // 43
    base.AddMineral().Name = "rectorite";  // 44
    struct Case {
        const char* Name;
        int Number;
    };
    // Matching folds case beyond ASCII, so ł finds Ł, but it keeps accents apart: Olig does not
    // find Ölig. A trailing space counts as a difference. RECTORITE gives 42 although entry 44
    // matches as well.
    const Case cases[] = {
        {"quartz", 0},     {"QUARTZ", 0},       {"metaHALLOYSITE", 40},    {"Calcite", 11},
        {"RECTORITE", 42}, {"łUPEK öLIG", 43},  {"Łupek Olig", -1},        {"Quartz ", -1},
        {"", -1},          {"Vermiculite", -1}, {"Carb. apatite (A)", 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base.MineralNumberOf(c.Name), c.Number) << c.Name;
}
