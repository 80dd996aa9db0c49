/*
 * Drives the structure page of the LpG2 window through its handlers and checks the resulting
 * state. Choosing a mineral picks a layer structure and fills the content edits from it; typing
 * validates the contents and switches the Refine button; refining writes them into the tab's own
 * structures as occupancies and asks for a new curve. The handlers read the tab's fields, so a
 * test sets those first. The last two tests cover the mineral picked on opening and the curve
 * itself.
 */
#include "FakeLpG2Host.h"
#include "methods/G2Tab.h"
#include "physics/StructureFactor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dorvane {
namespace {

struct G2Page : ::testing::Test {
    void Select(int item, int sheet = 0) {
        tab.Minerals = item;
        tab.OctSheet = sheet;
        MineralsClick(tab, TG2Sender::Minerals);
    }
    // The same handler serves whichever edit changed, since it checks the enabled edits together.
    void Type(TEditState& edit, const char* text) {
        edit.Text = text;
        oct_Fe_contChange(tab);
    }
    // position counts from 1 and slot from 0: Slot(4, 5, 0) reads Positions[4].Slots[0].
    const TScatterer& Slot(int structure, int position, int slot) {
        return tab.Structures[structure].Positions[position - 1].Slots[slot];
    }
    TG2Tab tab;
};

TEST_F(G2Page, MineralChoosesStructureSheetAndEdits) {
    Select(MineralIllite, 1);
    EXPECT_EQ(tab.StructureIndex, 4);
    EXPECT_EQ(tab.D001, 10.0);
    EXPECT_EQ(tab.OctSheet, 0); // forced to "di-"
    EXPECT_FALSE(tab.OctSheetEnabled);
    EXPECT_EQ(tab.oct_Fe_cont.Text, "0.00");
    EXPECT_TRUE(tab.K_cont.Enabled);
    EXPECT_EQ(tab.K_cont.Text, "0.89");
    EXPECT_FALSE(tab.Na_exch_cont.Enabled);
    EXPECT_FALSE(tab.chlorite_Fe_cont.Enabled);

    Select(5, 0); // Mg-vermiculite
    EXPECT_EQ(tab.OctSheet, 1);

    Select(MineralGlySmectite, 1);
    EXPECT_TRUE(tab.OctSheetEnabled);
    EXPECT_EQ(tab.StructureIndex, 11);
    EXPECT_EQ(tab.D001, 16.9);
    EXPECT_FALSE(tab.K_cont.Enabled);

    Select(0);
    EXPECT_FALSE(tab.oct_Fe_cont.Enabled);
    EXPECT_EQ(tab.StructureIndex, 0);
}

// Forcing the sheet sets off a nested handler run, and asking for the curve there too would
// compute it twice. With a mineral whose sheet is free, the sheet's own run is the one that must
// ask for it.
TEST_F(G2Page, CurveIsComputedOnceForAFixedSheetMineral) {
    tab.Minerals = 2;
    MineralsClick(tab, TG2Sender::OctSheet); // the nested run set off by forcing the sheet
    EXPECT_FALSE(tab.G2CurveRequested);
    MineralsClick(tab, TG2Sender::Minerals);
    EXPECT_TRUE(tab.G2CurveRequested);

    tab.G2CurveRequested = false;
    tab.Minerals = MineralChlorite;
    MineralsClick(tab, TG2Sender::OctSheet); // the user switching the sheet
    EXPECT_TRUE(tab.G2CurveRequested);
}

TEST_F(G2Page, IlliteOctahedralIronRefined) {
    Select(MineralIllite);
    Type(tab.oct_Fe_cont, "0.5");
    ASSERT_TRUE(tab.RefineEnabled);
    tab.G2CurveRequested = false;
    // The iron occupancy is twice the content, and slot 0 gets the rest of 2 · 2: a content of 0.5
    // gives iron 1 and leaves 4 − 1 = 3. Reselecting the mineral shows 1 / 2 = 0.50, read back
    // from the tab's structures.
    RefineBtnClick(tab);
    EXPECT_TRUE(tab.G2CurveRequested);
    EXPECT_EQ(Slot(4, 5, 0).Kind, kM);
    EXPECT_EQ(Slot(4, 5, 0).Occupancy, 3.0);
    EXPECT_EQ(Slot(4, 5, 1).Kind, kFe);
    EXPECT_EQ(Slot(4, 5, 1).Occupancy, 1.0);
    Select(0);
    Select(MineralIllite);
    EXPECT_EQ(tab.oct_Fe_cont.Text, "0.50");
    // The built-in table itself is untouched.
    EXPECT_EQ(BuiltInLayerStructures[4].Positions[4].Slots[1].Occupancy, 0.0);
}

// Sheet 0 takes a content up to 2 and sheet 1 up to 3, so the same 2.5 is first refused and then
// accepted.
TEST_F(G2Page, OctahedralIronLimitFollowsTheSheet) {
    Select(MineralGlySmectite, 0);
    Type(tab.oct_Fe_cont, "2");
    EXPECT_TRUE(tab.RefineEnabled);
    Type(tab.oct_Fe_cont, "2.5");
    EXPECT_FALSE(tab.RefineEnabled);
    Select(MineralGlySmectite, 1);
    Type(tab.oct_Fe_cont, "2.5");
    EXPECT_TRUE(tab.RefineEnabled);
    RefineBtnClick(tab);
    EXPECT_EQ(Slot(11, 7, 0).Occupancy, 1.0); // 2·3 − 5
    EXPECT_EQ(Slot(11, 7, 1).Occupancy, 5.0);
    Type(tab.oct_Fe_cont, "-0.1");
    EXPECT_FALSE(tab.RefineEnabled);
}

TEST_F(G2Page, ExchangeableCationLimitsAndConversion) {
    Select(MineralOneWaterSmectite);
    EXPECT_EQ(tab.Na_exch_cont.Text, "0.60");
    Type(tab.Na_exch_cont, "0.6");
    EXPECT_TRUE(tab.RefineEnabled);
    Type(tab.Na_exch_cont, "0.61");
    EXPECT_FALSE(tab.RefineEnabled);

    // Ca carries two charges, so its limit is half that of Na: 0.3 instead of 0.6. The cation has
    // to be set after Select, which resets it to Na.
    tab.cation_type = CationCa;
    Type(tab.Na_exch_cont, "0.31");
    EXPECT_FALSE(tab.RefineEnabled);
    Type(tab.Na_exch_cont, "0.3");
    ASSERT_TRUE(tab.RefineEnabled);
    RefineBtnClick(tab);
    // The stored occupancy is the content divided by a factor that depends on the cation, written
    // to two positions alike. 0.3 / 0.91 = 0.3297, which is why the edit later shows 0.33 and not
    // 0.30.
    EXPECT_DOUBLE_EQ(Slot(6, 1, 0).Occupancy, 0.3 / 0.91);
    EXPECT_DOUBLE_EQ(Slot(6, 9, 0).Occupancy, 0.3 / 0.91);
    EXPECT_EQ(Slot(6, 1, 1).Occupancy, 2.0); // the water stays

    Select(MineralTwoWaterSmectite);
    EXPECT_EQ(tab.cation_type, CationNa);
    tab.cation_type = CationSr;
    Type(tab.Na_exch_cont, "0.2");
    RefineBtnClick(tab);
    EXPECT_DOUBLE_EQ(Slot(8, 1, 0).Occupancy, 0.2 / 1.73);
    EXPECT_DOUBLE_EQ(Slot(8, 15, 0).Occupancy, 0.2 / 1.73);

    // Selecting the mineral again shows the stored value and resets the cation to Na.
    Select(MineralOneWaterSmectite);
    EXPECT_EQ(tab.Na_exch_cont.Text, "0.33");
    EXPECT_EQ(tab.cation_type, CationNa);
}

TEST_F(G2Page, ChloriteAndIlliteContents) {
    Select(MineralChlorite);
    Type(tab.chlorite_Fe_cont, "3.1");
    EXPECT_FALSE(tab.RefineEnabled);
    // Chlorite iron is stored as typed, not doubled: 1 goes to slot 1 and the remaining 3 − 1 = 2
    // to slot 0, in both positions.
    Type(tab.chlorite_Fe_cont, "1");
    RefineBtnClick(tab);
    for (int position : {1, 11}) {
        EXPECT_EQ(Slot(12, position, 0).Occupancy, 2.0);
        EXPECT_EQ(Slot(12, position, 1).Occupancy, 1.0);
    }
    Select(MineralChlorite);
    EXPECT_EQ(tab.chlorite_Fe_cont.Text, "1.00");

    Select(MineralIllite);
    Type(tab.K_cont, "1.01");
    EXPECT_FALSE(tab.RefineEnabled);
    Type(tab.K_cont, "0.7");
    RefineBtnClick(tab);
    EXPECT_EQ(Slot(4, 1, 0).Occupancy, 0.7);
    EXPECT_EQ(Slot(4, 9, 0).Occupancy, 0.7);
}

TEST_F(G2Page, DisabledEditsAreNeitherValidatedNorWritten) {
    Select(0); // kaolinite: every content edit disabled
    tab.oct_Fe_cont.Text = "abc";
    tab.K_cont.Text = "5";
    // Both texts would be refused in enabled edits. A disabled edit is skipped by the check and by
    // the writing, so illite's K occupancy stays 0.89.
    oct_Fe_contChange(tab);
    EXPECT_TRUE(tab.RefineEnabled);
    const auto before = tab.Structures;
    RefineBtnClick(tab);
    EXPECT_EQ(tab.Structures[4].Positions[0].Slots[0].Occupancy, 0.89);
    EXPECT_EQ(tab.Structures[0].Positions[7].Slots[0].Occupancy,
              before[0].Positions[7].Slots[0].Occupancy);

    Select(MineralIllite);
    Type(tab.oct_Fe_cont, "x");
    EXPECT_FALSE(tab.RefineEnabled);
}

struct AutoChoice {
    double D;
    int Item;
};

TEST(LpG2Show, MineralChosenFromTheMeasuredSpacing) {
    const AutoChoice cases[] = {{10.0, MineralIllite},
                                {10.45, MineralIllite},
                                {14.12, MineralChlorite},
                                {14.5, MineralChlorite},
                                {16.9, MineralGlySmectite},
                                {7.16, 0},
                                {12.4, 0}};
    for (const AutoChoice& c : cases) {
        test::FakeLpG2Host host;
        TLpG2Model window;
        // The peak must be in place before the window opens, because the mineral is chosen then.
        // Its index is rounded to the 0.02° grid, so the measured spacing is close to c.D but need
        // not equal it.
        host.PeakAtD(c.D);
        window.OpenInBwaMode(host.State, host);
        EXPECT_EQ(window.G2.Minerals, c.Item) << c.D;
        EXPECT_EQ(window.G2.D001, MineralItems[c.Item].D001);
    }
}

constexpr double CuK = 1.5418;

TEST(G2Curve, TopIsAThirdOfTheLargestValue) {
    TG2Tab tab;
    tab.Minerals = MineralGlySmectite;
    MineralsClick(tab, TG2Sender::Minerals);
    TChart chart;
    chart.Start2Theta = 2.0;
    chart.Step = 0.05;
    chart.PointCount = 601;
    TCurveBuffer curve;
    ComputeG2Curve(tab, chart, curve);
    double largest = 0;
    for (int i = 0; i < chart.PointCount; ++i)
        largest = std::max(largest, curve.CurveBuffer[i]);
    EXPECT_DOUBLE_EQ(curve.CurveMax, largest / 3.0);
    // Point 100 lies at 2 + 100 · 0.05 = 7°, passed on as θ = 3.5°. The chart keeps its default
    // wavelength, which therefore has to equal CuK.
    EXPECT_DOUBLE_EQ(curve.CurveBuffer[100],
                     StructureFactorSquared(BuiltInLayerStructures[10], 7.0 / 2.0, CuK));
}

} // namespace
} // namespace dorvane
