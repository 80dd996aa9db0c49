// The method windows' result labels carry tooltips that say what they show and in which unit.

#include "FakeLpG2Host.h"
#include "FakeMethodHosts.h"
#include "methods/ResultTips.h"
#include "methods/qt/IlliteWindow.h"
#include "methods/qt/LpG2Window.h"
#include "methods/qt/MeringWindow.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <span>

namespace dorvane {
namespace {

void ExpectTips(const QWidget& window, std::span<const TResultTip> tips) {
    for (const TResultTip& t : tips) {
        const auto* label = window.findChild<QLabel*>(t.Label);
        ASSERT_NE(label, nullptr) << t.Label;
        EXPECT_EQ(label->toolTip(), QString::fromUtf8(t.Tip)) << t.Label;
    }
}

TEST(ResultTips, EveryResultLabelSaysWhatItShows) {
    test::FakeLpG2Host lpg2Host;
    LpG2Window lpg2(lpg2Host.State, lpg2Host);
    ExpectTips(lpg2, BwaResultTips);
    ExpectTips(lpg2, ReichweiteResultTips);
    test::FakeMeringHost meringHost;
    MeringWindow mering(meringHost.State, meringHost);
    ExpectTips(mering, MeringResultTips);
    test::FakeIlliteHost illiteHost;
    TProgramState illiteState;
    IlliteWindow illite(illiteState, illiteHost);
    ExpectTips(illite, IlliteResultTips);
}

TEST(ResultTips, LengthsAreInNanometresAndSpacingsInAngstrom) {
    for (const TResultTip& t : BwaResultTips)
        EXPECT_NE(std::string(t.Tip).find("nm"), std::string::npos) << t.Label;
    EXPECT_NE(std::string(ReichweiteResultTips[0].Tip).find("\u00C5"), std::string::npos);
    EXPECT_NE(std::string(IlliteResultTips[0].Tip).find("nm"), std::string::npos);
}

} // namespace
} // namespace dorvane
