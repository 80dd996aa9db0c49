// The method windows' result labels carry tooltips that say what they show and in which unit.

#include "FakeLpG2Host.h"
#include "FakeMethodHosts.h"
#include "methods/ResultTips.h"
#include "methods/qt/IlliteWindow.h"
#include "methods/qt/LpG2Window.h"
#include "methods/qt/MeringWindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <gtest/gtest.h>

#include <span>

namespace dorvane {
namespace {

// The texts a user reads over each result, written out here rather than taken from the table the
// windows use, so that a changed, lost or swapped text shows.
struct ExpectedTip {
    const char* Label;
    const char* Tip;
};

const ExpectedTip LpG2Tips[] = {
    // BWA
    {"MeanLabel", "Mean crystallite thickness of the thickness distribution, in nm"},
    {"BestMeanLabel", "Mean crystallite thickness where the steepest tangent of the Fourier "
                      "coefficients meets zero, in nm"},
    {"L_distribution", "Mean of T² over the mean of T of the distribution, in nm"},
    {"L_beta_i", "Crystallite thickness from the integral width of the corrected profile, in nm"},
    {"AlfaLabel", "Log-normal α: the mean of ln T of the distribution, T in nm"},
    {"Beta2Label", "Log-normal β²: the variance of ln T of the distribution, T in nm"},
    // Reichweite
    {"ABAB_Label", "The distance d under the pointer, in Å"},
    {"StructureLabel", "The sequence of layers A and B whose spacing matches d"},
};

const ExpectedTip MeringTips[] = {
    {"Comp_A_Label", "Illite in the mixed layer, in %"},
    {"Comp_B_Label", "Smectite in the mixed layer, in %, with the unit of the chosen ordering"},
    {"dLabel", "Expandability (%S) where the dots' row meets the Méring lines, in %"},
};

const ExpectedTip IlliteTips[] = {
    {"TLabel", "Mean crystallite thickness of I/S from the integral width, in nm"},
    {"Tn_Label", "Mean number of layers in the mixed-layer crystal"},
    {"N_Label", "Mean number of layers in the fundamental particle"},
};

// The tooltip the label shows when the pointer rests on it, as the application shows it.
QString ShownTip(QWidget& label) {
    const QPoint inside(2, 2);
    QHelpEvent rest(QEvent::ToolTip, inside, label.mapToGlobal(inside));
    QApplication::sendEvent(&label, &rest);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

void ExpectTips(QWidget& window, std::span<const ExpectedTip> tips) {
    window.show();
    for (const ExpectedTip& t : tips) {
        auto* label = window.findChild<QLabel*>(t.Label);
        ASSERT_NE(label, nullptr) << t.Label;
        EXPECT_EQ(ShownTip(*label).toStdString(), t.Tip) << t.Label;
    }
    window.hide();
}

TEST(ResultTips, EveryResultLabelSaysWhatItShows) {
    test::FakeLpG2Host lpg2Host;
    LpG2Window lpg2(lpg2Host.State, lpg2Host);
    ExpectTips(lpg2, LpG2Tips);
    test::FakeMeringHost meringHost;
    MeringWindow mering(meringHost.State, meringHost);
    ExpectTips(mering, MeringTips);
    test::FakeIlliteHost illiteHost;
    TProgramState illiteState;
    IlliteWindow illite(illiteState, illiteHost);
    ExpectTips(illite, IlliteTips);
}

TEST(ResultTips, LengthsAreInNanometresAndSpacingsInAngstrom) {
    for (const TResultTip& t : BwaResultTips)
        EXPECT_NE(std::string(t.Tip).find("nm"), std::string::npos) << t.Label;
    EXPECT_NE(std::string(ReichweiteResultTips[0].Tip).find("\u00C5"), std::string::npos);
    EXPECT_NE(std::string(IlliteResultTips[0].Tip).find("nm"), std::string::npos);
}

} // namespace
} // namespace dorvane
