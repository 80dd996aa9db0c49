// Which commands the menus offer in each state of the program.

#include "state/MenuState.h"
#include "state/ProgramState.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace dorvane {
namespace {

void PretendOpen(TProgramState& s, int count) {
    for (int i = 0; i < count; ++i)
        s.Diffractograms[i] = std::make_unique<TDyfraktogram>();
    s.DiffractogramCount = count;
}

struct MenuCase {
    const char* Name;
    std::function<void(TProgramState&)> Setup;
    std::vector<std::string> Enabled;
    std::vector<std::string> Disabled;
};

class MenuStateTable : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuStateTable, FollowsTheRowsInOrder) {
    const MenuCase& c = GetParam();
    TProgramState s;
    c.Setup(s);
    const TMenuState m = ComputeMenuState(s, s.Menus);
    for (const std::string& name : c.Enabled)
        EXPECT_TRUE(m.IsEnabled(name)) << name;
    for (const std::string& name : c.Disabled)
        EXPECT_FALSE(m.IsEnabled(name)) << name;
}

using namespace cmd;

INSTANTIATE_TEST_SUITE_P(
    States, MenuStateTable,
    ::testing::Values(
        MenuCase{"NothingOpen",
                 [](TProgramState&) {},
                 {Open, LoadWork, Label, PointParam, PeakParam, ReferenceLine, Describe, Details,
                  Wavelength, IntensityScale, PageSetup, Exit},
                 {Close,
                  CloseAll,
                  SaveWork,
                  SaveWorkAs,
                  SaveBitmap,
                  Print,
                  Unzoom,
                  WorkingArea,
                  RemindLines,
                  ArrangeLineDescr,
                  StopMethod,
                  Resize,
                  Series,
                  Smooth,
                  BackgroundRemoval,
                  CutOff,
                  AssociatedMinerals,
                  BwaAnalysis,
                  Ordering,
                  Mering,
                  SmectiteMct,
                  IlliteMct,
                  Font}},
        MenuCase{"OneOpen",
                 [](TProgramState& s) { PretendOpen(s, 1); },
                 {Open,
                  Close,
                  CloseAll,
                  SaveWork,
                  SaveWorkAs,
                  SaveBitmap,
                  Print,
                  Unzoom,
                  WorkingArea,
                  RemindLines,
                  ArrangeLineDescr,
                  Resize,
                  Series,
                  Smooth,
                  BackgroundRemoval,
                  CutOff,
                  AssociatedMinerals,
                  BwaAnalysis,
                  Ordering,
                  Mering,
                  SmectiteMct,
                  IlliteMct,
                  Font,
                  FormatFont,
                  ChangeLabel,
                  ChangeColour,
                  ChangeStyle,
                  Remove,
                  Label,
                  PointParam,
                  PeakParam,
                  ReferenceLine,
                  Describe},
                 {LoadWork, StopMethod}},
        MenuCase{
            "FifteenOpen", [](TProgramState& s) { PretendOpen(s, 15); }, {Close, CloseAll}, {Open}},
        MenuCase{"FourteenOpen", [](TProgramState& s) { PretendOpen(s, 14); }, {Open}, {}},
        MenuCase{"HundredDescriptions",
                 [](TProgramState& s) {
                     PretendOpen(s, 1);
                     s.DescriptionCount = MaxDescriptions;
                 },
                 {Series, CutOff},
                 {PeakParam, PointParam, ReferenceLine, Label, Describe}},
        MenuCase{"FourDLineSeries",
                 [](TProgramState& s) {
                     PretendOpen(s, 1);
                     s.Wykres.DLines.Count = MaxDLineCount;
                 },
                 {CutOff},
                 {Series}},
        MenuCase{
            "ArmedWithOneOpen",
            [](TProgramState& s) {
                PretendOpen(s, 1);
                s.Interaction.SelectionArmed = true;
            },
            {StopMethod, CloseAll, Unzoom, Details, Wavelength, IntensityScale, PageSetup, Exit},
            {Open,
             Close,
             LoadWork,
             SaveWork,
             SaveWorkAs,
             SaveBitmap,
             Print,
             WorkingArea,
             RemindLines,
             ArrangeLineDescr,
             Resize,
             Series,
             Label,
             Smooth,
             BackgroundRemoval,
             CutOff,
             AssociatedMinerals,
             PeakParam,
             PointParam,
             ReferenceLine,
             Describe,
             BwaAnalysis,
             Ordering,
             Mering,
             SmectiteMct,
             IlliteMct,
             Font,
             FormatFont,
             ChangeLabel,
             ChangeColour,
             ChangeStyle,
             Remove}},
        MenuCase{"ArmedWithNothingOpen",
                 [](TProgramState& s) { s.Interaction.SelectionArmed = true; },
                 {StopMethod},
                 {Open, LoadWork, Label, Describe, Font}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MenuState, StartsAsTheWindowIsDesigned) {
    const TMenuState m = InitialMenuState();
    for (const std::string& name :
         {Open, LoadWork, PageSetup, Exit, Details, Wavelength, Font, IntensityScale})
        EXPECT_TRUE(m.IsEnabled(name)) << name;
    for (const std::string& name : {Close, CloseAll, SaveWork, Unzoom, WorkingArea, StopMethod,
                                    Label, PointParam, PeakParam, BwaAnalysis, IlliteMct})
        EXPECT_FALSE(m.IsEnabled(name)) << name;
}

TEST(MenuState, PopupItemsKeepTheirStateWithNothingOpen) {
    TProgramState s;
    PretendOpen(s, 1);
    s.Interaction.SelectionArmed = true;
    s.Menus = ComputeMenuState(s, s.Menus); // armed: popup items off
    s.Diffractograms[0].reset();
    s.DiffractogramCount = 0;
    s.Interaction.SelectionArmed = false;
    TMenuState m = ComputeMenuState(s, s.Menus);
    for (const std::string& name : {FormatFont, ChangeLabel, ChangeColour, ChangeStyle, Remove})
        EXPECT_FALSE(m.IsEnabled(name)) << name;

    PretendOpen(s, 1);
    s.Menus = ComputeMenuState(s, s.Menus); // open: popup items on
    s.Diffractograms[0].reset();
    s.DiffractogramCount = 0;
    m = ComputeMenuState(s, s.Menus);
    for (const std::string& name : {FormatFont, ChangeLabel, ChangeColour, ChangeStyle, Remove})
        EXPECT_TRUE(m.IsEnabled(name)) << name;
}

} // namespace
} // namespace dorvane
