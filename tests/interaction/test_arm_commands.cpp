// The commands that arm a gesture, and the rules of the two small windows.

#include "InteractionFixture.h"

#include "interaction/ArmCommands.h"
#include "interaction/Descriptions.h"

namespace dorvane {
namespace {

class ArmCommands : public test::InteractionTest {
  protected:
    void SetUp() override {
        InteractionTest::SetUp();
        AddPattern(Triangle(200, 100, 100, 10, 400));
    }
};

TEST_F(ArmCommands, EachSetsItsFlagsAndHintAndLocksTheMenus) {
    using Flag = bool TInteractionState::*;
    const struct {
        void (*Command)(TProgramState&, TUiHost&);
        std::vector<Flag> Flags;
        std::string Hint;
    } cases[] = {
        {Label1Click, {&TInteractionState::LabelMode}, "Ctrl - Click a position of the label"},
        {Pointparam1Click,
         {&TInteractionState::PointParamMode},
         "Ctrl - click to settle the description"},
        {Referenceline1Click,
         {&TInteractionState::ReferenceLineMode},
         "Ctrl + mouse to settle the description"},
        {Peakparam1Click, {&TInteractionState::PeakParamMode}, "Ctrl + mouse to select an area"},
        {SmectiteMCT1Click,
         {&TInteractionState::SmectiteMctMode, &TInteractionState::PeakParamMode},
         "Ctrl + mouse to select a reflection around 16.9A"},
        {IlliteMCT1Click,
         {&TInteractionState::IlliteMctMode, &TInteractionState::PeakParamMode},
         "Ctrl + mouse to select a reflection around 10, 5, 3.33 or 2A"},
        {Cutoff1Click, {&TInteractionState::CutOffMode}, "Ctrl + mouse to select a range"},
        {BWAanalysis1Click,
         {&TInteractionState::BwaMode},
         "Ctrl + mouse to select a 001 reflection"},
        {OrderingClick,
         {&TInteractionState::OrderingMode},
         "Select reflections and choose 'I/S ordering' again"},
        {Mering1Click,
         {&TInteractionState::MeringMode},
         "Select positions and choose 'Mering's method' again"},
    };
    for (const auto& c : cases) {
        c.Command(state, host);
        for (Flag f : c.Flags)
            EXPECT_TRUE(state.Interaction.*f) << c.Hint;
        EXPECT_TRUE(state.Interaction.SelectionArmed) << c.Hint;
        EXPECT_EQ(host.StatusText[HintPanel], c.Hint);
        for (const std::string& locked :
             {Command("Label1"), Command("Peakparam1"), Command("Close1"), Command("Font1"),
              Command("Remove1"), Command("Ordering"), Command("Series")})
            EXPECT_FALSE(host.Enabled[locked]) << c.Hint << " " << locked;
        for (const std::string& open :
             {Command("Stopmethod1"), Command("Closeall1"), Command("Unzoom1")})
            EXPECT_TRUE(host.Enabled[open]) << c.Hint << " " << open;
        Stopmethod1Click(state, host);
    }
}

TEST_F(ArmCommands, DetailsOkKeepsADSpacingInBothGroups) {
    Description1Click(state, host);
    EXPECT_TRUE(host.WindowVisible[DetailsWindowName]);
    EXPECT_FALSE(host.MainWindowEnabled);

    TDescriptionOptions none;
    none.d_spac2 = none.d_spac = none.fullDescription = false;
    DetailsWindowOk(state, host, none);
    EXPECT_TRUE(state.Interaction.Options.d_spac2);
    EXPECT_TRUE(state.Interaction.Options.d_spac);
    EXPECT_FALSE(state.Interaction.Options.fullDescription);
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_FALSE(host.WindowVisible[DetailsWindowName]);

    TDescriptionOptions some = none;
    some.area = some.kat = true;
    DetailsWindowOk(state, host, some);
    EXPECT_EQ(state.Interaction.Options, some);
}

TEST_F(ArmCommands, DetailsCanBeOpenedWhileArmed) {
    Peakparam1Click(state, host);
    EXPECT_TRUE(host.Enabled.count(Command("Description1")) == 0 ||
                host.Enabled[Command("Description1")]);
    EXPECT_TRUE(state.Menus.IsEnabled(Command("Description1")));
}

TEST(ReflectionOrder, OnlyADigitFromOneToNine) {
    const struct {
        const char* Text;
        int Order;
    } cases[] = {{"1", 1}, {"9", 9}, {"0", 0}, {"a", 0}, {"", 0}, {"5x", 5}};
    for (const auto& c : cases)
        EXPECT_EQ(ReflectionOrderOf(c.Text), c.Order) << c.Text;
}

TEST_F(ArmCommands, ReflectionOrderCancelAbandonsSeries) {
    SeriesClick(state, host);
    EXPECT_TRUE(state.Interaction.SeriesMode);
    EXPECT_TRUE(state.Interaction.SelectionArmed);
    SeriesOrderCancel(state, host);
    EXPECT_FALSE(state.Interaction.SeriesMode);
    EXPECT_FALSE(state.Interaction.SelectionArmed);
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_FALSE(host.WindowVisible[SeriesOrderWindowName]);
}

TEST_F(ArmCommands, AFullListDisablesTheDescriptionCommands) {
    for (int i = 0; i < MaxDescriptions; ++i)
        AppendDescription(state, NewDescription(state, okLabel));
    UpdateMenus(state, host);
    for (const std::string& name :
         {Command("Peakparam1"), Command("Pointparam1"), Command("Referenceline1"),
          Command("Label1"), Command("Linedescription1")})
        EXPECT_FALSE(host.Enabled[name]) << name;
    // A Shift press creates nothing.
    Press(test::ShiftKeys, X(100), Y(300));
    Release(X(100), Y(300));
    EXPECT_EQ(state.DescriptionCount, MaxDescriptions);
}

} // namespace
} // namespace dorvane
