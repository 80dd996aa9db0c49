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
        s.Diffractograms[i] = std::make_unique<TDiffractogram>();
    s.DiffractogramCount = count;
}

struct MenuCase {
    const char* Name;
    std::function<void(TProgramState&)> Setup;
    std::vector<TCommand> Enabled;
    std::vector<TCommand> Disabled;
};

class MenuStateTable : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuStateTable, FollowsTheRowsInOrder) {
    const MenuCase& c = GetParam();
    TProgramState s;
    c.Setup(s);
    const TMenuState m = ComputeMenuState(s, s.Menus);
    for (const TCommand& command : c.Enabled)
        EXPECT_TRUE(m.IsEnabled(command)) << command.Name();
    for (const TCommand& command : c.Disabled)
        EXPECT_FALSE(m.IsEnabled(command)) << command.Name();
}

INSTANTIATE_TEST_SUITE_P(
    States, MenuStateTable,
    ::testing::Values(
        MenuCase{"NothingOpen",
                 [](TProgramState&) {},
                 {Command("Open"), Command("Loadwork1"), Command("Label1"), Command("Pointparam1"),
                  Command("Peakparam1"), Command("Referenceline1"), Command("Linedescription1"),
                  Command("Description1"), Command("Wavelength1"), Command("Intensityscale1"),
                  Command("Pagesetup1"), Command("Exit1")},
                 {Command("Close1"),
                  Command("Closeall1"),
                  Command("Savework1"),
                  Command("Saveworkas1"),
                  Command("SaveBitmap1"),
                  Command("Print1"),
                  Command("Unzoom1"),
                  Command("Workingarea1"),
                  Command("Remindlines1"),
                  Command("Arrangedescrlines1"),
                  Command("Stopmethod1"),
                  Command("Resize1"),
                  Command("Series"),
                  Command("Smooth1"),
                  Command("Backgroundremoval1"),
                  Command("Cutoff1"),
                  Command("Associatedminerals1"),
                  Command("BWAanalysis1"),
                  Command("Ordering"),
                  Command("Mering1"),
                  Command("SmectiteMCT1"),
                  Command("IlliteMCT1"),
                  Command("Font1"),
                  Command("ExportData1"),
                  Command("ZoomToRange1"),
                  Command("PeakParamOver1"),
                  Command("PointParamAt1")}},
        MenuCase{"OneOpen",
                 [](TProgramState& s) { PretendOpen(s, 1); },
                 {Command("Open"),
                  Command("Close1"),
                  Command("Closeall1"),
                  Command("Savework1"),
                  Command("Saveworkas1"),
                  Command("SaveBitmap1"),
                  Command("Print1"),
                  Command("Unzoom1"),
                  Command("Workingarea1"),
                  Command("Remindlines1"),
                  Command("Arrangedescrlines1"),
                  Command("Resize1"),
                  Command("Series"),
                  Command("Smooth1"),
                  Command("Backgroundremoval1"),
                  Command("Cutoff1"),
                  Command("Associatedminerals1"),
                  Command("BWAanalysis1"),
                  Command("Ordering"),
                  Command("Mering1"),
                  Command("SmectiteMCT1"),
                  Command("IlliteMCT1"),
                  Command("Font1"),
                  Command("FormatFont1"),
                  Command("Changelabel1"),
                  Command("Changecolour1"),
                  Command("Changestyle1"),
                  Command("Remove1"),
                  Command("Label1"),
                  Command("Pointparam1"),
                  Command("Peakparam1"),
                  Command("Referenceline1"),
                  Command("Linedescription1"),
                  Command("ExportData1"),
                  Command("ZoomToRange1"),
                  Command("PeakParamOver1"),
                  Command("PointParamAt1")},
                 {Command("Loadwork1"), Command("Stopmethod1")}},
        MenuCase{"FifteenOpen",
                 [](TProgramState& s) { PretendOpen(s, 15); },
                 {Command("Close1"), Command("Closeall1")},
                 {Command("Open")}},
        MenuCase{
            "FourteenOpen", [](TProgramState& s) { PretendOpen(s, 14); }, {Command("Open")}, {}},
        MenuCase{"HundredDescriptions",
                 [](TProgramState& s) {
                     PretendOpen(s, 1);
                     s.DescriptionCount = MaxDescriptions;
                 },
                 {Command("Series"), Command("Cutoff1")},
                 {Command("Peakparam1"), Command("Pointparam1"), Command("Referenceline1"),
                  Command("Label1"), Command("Linedescription1"), Command("PeakParamOver1"),
                  Command("PointParamAt1")}},
        MenuCase{"FourDLineSeries",
                 [](TProgramState& s) {
                     PretendOpen(s, 1);
                     s.Chart.DLines.Count = MaxDLineCount;
                 },
                 {Command("Cutoff1")},
                 {Command("Series")}},
        MenuCase{"ArmedWithOneOpen",
                 [](TProgramState& s) {
                     PretendOpen(s, 1);
                     s.Interaction.SelectionArmed = true;
                 },
                 {Command("Stopmethod1"), Command("Closeall1"), Command("Unzoom1"),
                  Command("ZoomToRange1"), Command("Description1"), Command("Wavelength1"),
                  Command("Intensityscale1"), Command("Pagesetup1"), Command("Exit1")},
                 {Command("Open"),
                  Command("ExportData1"),
                  Command("Close1"),
                  Command("Loadwork1"),
                  Command("Savework1"),
                  Command("Saveworkas1"),
                  Command("SaveBitmap1"),
                  Command("Print1"),
                  Command("Workingarea1"),
                  Command("Remindlines1"),
                  Command("Arrangedescrlines1"),
                  Command("Resize1"),
                  Command("Series"),
                  Command("Label1"),
                  Command("Smooth1"),
                  Command("Backgroundremoval1"),
                  Command("Cutoff1"),
                  Command("Associatedminerals1"),
                  Command("Peakparam1"),
                  Command("Pointparam1"),
                  Command("Referenceline1"),
                  Command("Linedescription1"),
                  Command("BWAanalysis1"),
                  Command("Ordering"),
                  Command("Mering1"),
                  Command("SmectiteMCT1"),
                  Command("IlliteMCT1"),
                  Command("Font1"),
                  Command("FormatFont1"),
                  Command("Changelabel1"),
                  Command("Changecolour1"),
                  Command("Changestyle1"),
                  Command("Remove1"),
                  Command("PeakParamOver1"),
                  Command("PointParamAt1")}},
        MenuCase{"ArmedWithNothingOpen",
                 [](TProgramState& s) { s.Interaction.SelectionArmed = true; },
                 {Command("Stopmethod1")},
                 {Command("Open"), Command("Loadwork1"), Command("Label1"),
                  Command("Linedescription1"), Command("Font1")}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MenuState, StartsAsTheWindowIsDesigned) {
    const TMenuState m = InitialMenuState();
    for (const TCommand& command :
         {Command("Open"), Command("Loadwork1"), Command("Pagesetup1"), Command("Exit1"),
          Command("Description1"), Command("Wavelength1"), Command("Font1"),
          Command("Intensityscale1")})
        EXPECT_TRUE(m.IsEnabled(command)) << command.Name();
    for (const TCommand& command :
         {Command("Close1"), Command("Closeall1"), Command("Savework1"), Command("Unzoom1"),
          Command("Workingarea1"), Command("Stopmethod1"), Command("Label1"),
          Command("Pointparam1"), Command("Peakparam1"), Command("BWAanalysis1"),
          Command("IlliteMCT1")})
        EXPECT_FALSE(m.IsEnabled(command)) << command.Name();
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
    for (const TCommand& command :
         {Command("FormatFont1"), Command("Changelabel1"), Command("Changecolour1"),
          Command("Changestyle1"), Command("Remove1")})
        EXPECT_FALSE(m.IsEnabled(command)) << command.Name();

    PretendOpen(s, 1);
    s.Menus = ComputeMenuState(s, s.Menus); // open: popup items on
    s.Diffractograms[0].reset();
    s.DiffractogramCount = 0;
    m = ComputeMenuState(s, s.Menus);
    for (const TCommand& command :
         {Command("FormatFont1"), Command("Changelabel1"), Command("Changecolour1"),
          Command("Changestyle1"), Command("Remove1")})
        EXPECT_TRUE(m.IsEnabled(command)) << command.Name();
}

TEST(MenuState, CommandsWithoutARuleStayAsTheWindowHasThem) {
    // Coloured curves and Recent files are the window's alone: the menu state never lists them,
    // so showing it never overrides them.
    TProgramState s;
    for (const TMenuState& m : {InitialMenuState(), ComputeMenuState(s, s.Menus)}) {
        EXPECT_FALSE(m.Enabled.count(Command("ColouredCurves1")));
        EXPECT_FALSE(m.Enabled.count(Command("RecentFiles1")));
        for (const TCommand command : AllCommands())
            if (command.Row().Rule) EXPECT_TRUE(m.Enabled.count(command)) << command.Name();
    }
}

TEST(MenuState, CommandsNoRuleChangesKeepTheirPreviousState) {
    TProgramState s;
    PretendOpen(s, 1);
    s.Interaction.SelectionArmed = true;
    TMenuState previous = s.Menus;
    for (const TCommand command : {Command("Description1"), Command("Wavelength1"),
                                   Command("Intensityscale1"), Command("Pagesetup1")})
        previous.Enabled[command] = false;
    const TMenuState m = ComputeMenuState(s, previous);
    EXPECT_FALSE(m.IsEnabled(Command("Description1")));
    EXPECT_FALSE(m.IsEnabled(Command("Wavelength1")));
    EXPECT_FALSE(m.IsEnabled(Command("Intensityscale1")));
    EXPECT_FALSE(m.IsEnabled(Command("Pagesetup1")));
    EXPECT_TRUE(m.IsEnabled(Command("Exit1")));
}

} // namespace
} // namespace dorvane
