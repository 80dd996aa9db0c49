#include "FakeMethodHosts.h"
#include "methods/IlliteModel.h"

#include <gtest/gtest.h>

#include <optional>

namespace dorvane {
namespace {

struct Illite : ::testing::Test {
    Illite() { window.TLabel = "5.00"; }
    void Results(const char* percent, bool glycolated, const char* tn, const char* n) {
        window.TreatmentClick(glycolated);
        window.perc_S_EditChange(percent);
        EXPECT_EQ(window.Tn_Label, tn) << percent << (glycolated ? " gly" : " K");
        EXPECT_EQ(window.N_Label, n) << percent << (glycolated ? " gly" : " K");
    }
    test::FakeIlliteHost host;
    TIlliteModel window;
};

TEST_F(Illite, LayersFromThicknessAndExpandability) {
    window.Open(host, false); // 003: both treatments possible
    Results("20", false, "5.00", "2.78");
    Results("20", true, "4.51", "2.65");
    Results("0", false, "5.00", "5.00");
    Results("0", true, "5.00", "5.00");
    window.TLabel = "12.34";
    Results("0", true, "12.34", "12.34");
    Results("99", false, "12.34", "1.01"); // 1234 / 1222.66
}

TEST_F(Illite, APercentThatIsNotAWholeNumberEmptiesTheResults) {
    window.Open(host, false);
    EXPECT_TRUE(window.FocusPercS); // the first opening: nothing typed yet
    EXPECT_EQ(window.Tn_Label, "");
    for (const char* text : {"", "x", "2.", "-5", "+5", " 5"}) {
        Results("20", false, "5.00", "2.78");
        window.FocusPercS = false;
        window.perc_S_EditChange(text);
        EXPECT_TRUE(window.FocusPercS) << '"' << text << '"';
        EXPECT_EQ(window.Tn_Label, "") << '"' << text << '"';
        EXPECT_EQ(window.N_Label, "") << '"' << text << '"';
    }
}

TEST_F(Illite, AThicknessThatIsNotANumberGivesNoResults) {
    window.TLabel = "";
    window.Open(host, true);
    window.perc_S_EditChange("20");
    EXPECT_EQ(window.Tn_Label, "");
}

TEST(IlliteLayers, WorkedValuesAndNonFiniteResultsRefused) {
    // Tn = (100 T + (ns − 1) S) / ((ns − 1) S + 100), N = 100 Tn / ((Tn − 1) S + 100), ns 1.69
    // glycolated, 1 heated; worked by hand.
    const struct {
        double T;
        int S;
        bool Glycolated;
        std::optional<double> Tn, N;
    } cases[] = {
        {5.0, 20, false, 5.0, 500.0 / 180.0},          // N = 2.7778
        {5.0, 20, true, 513.8 / 113.8, 2.651187},      // Tn = 4.514938
        {5.0, 0, true, 5.0, 5.0},                      // no smectite: both are T
        {-4.0, 20, false, std::nullopt, std::nullopt}, // 100 + (Tn − 1)·S = 0
    };
    for (const auto& c : cases) {
        const auto layers = IlliteLayers(c.T, c.S, c.Glycolated);
        ASSERT_EQ(layers.has_value(), c.Tn.has_value()) << c.T << " " << c.S;
        if (!layers) continue;
        EXPECT_NEAR(layers->Tn, *c.Tn, 1e-6) << c.T << " " << c.S << " " << c.Glycolated;
        EXPECT_NEAR(layers->N, *c.N, 1e-6) << c.T << " " << c.S << " " << c.Glycolated;
    }
}

TEST_F(Illite, OpeningChoosesTheTreatmentByTheReflection) {
    window.Open(host, false);
    window.perc_S_EditChange("20");
    window.TreatmentClick(true);
    EXPECT_TRUE(window.GlyBtn);
    EXPECT_FALSE(host.MainWindowEnabled);
    window.OKBtnClick(host);
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_FALSE(window.Visible);

    // Not the 003 reflection: heated only; the %S typed before is kept and used at once.
    window.Open(host, true);
    EXPECT_FALSE(window.GlyBtn);
    EXPECT_FALSE(window.GlyBtnEnabled);
    EXPECT_EQ(window.perc_S_Edit.Text, "20");
    EXPECT_EQ(window.Tn_Label, "5.00");
    EXPECT_EQ(window.N_Label, "2.78");
    window.TreatmentClick(true);
    EXPECT_FALSE(window.GlyBtn);
    EXPECT_FALSE(host.MainWindowEnabled);
}

} // namespace
} // namespace dorvane
