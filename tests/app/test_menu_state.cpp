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
                 {cmd::Open, cmd::LoadWork, cmd::Label, cmd::PointParam, cmd::PeakParam,
                  cmd::ReferenceLine, cmd::Describe, cmd::Details, cmd::Wavelength,
                  cmd::IntensityScale, cmd::PageSetup, cmd::Exit},
                 {cmd::Close,
                  cmd::CloseAll,
                  cmd::SaveWork,
                  cmd::SaveWorkAs,
                  cmd::SaveBitmap,
                  cmd::Print,
                  cmd::Unzoom,
                  cmd::WorkingArea,
                  cmd::RemindLines,
                  cmd::ArrangeLineDescr,
                  cmd::StopMethod,
                  cmd::Resize,
                  cmd::Series,
                  cmd::Smooth,
                  cmd::BackgroundRemoval,
                  cmd::CutOff,
                  cmd::AssociatedMinerals,
                  cmd::BwaAnalysis,
                  cmd::Ordering,
                  cmd::Mering,
                  cmd::SmectiteMct,
                  cmd::IlliteMct,
                  cmd::Font,
                  cmd::ExportData}},
        MenuCase{"OneOpen",
                 [](TProgramState& s) { PretendOpen(s, 1); },
                 {cmd::Open,
                  cmd::Close,
                  cmd::CloseAll,
                  cmd::SaveWork,
                  cmd::SaveWorkAs,
                  cmd::SaveBitmap,
                  cmd::Print,
                  cmd::Unzoom,
                  cmd::WorkingArea,
                  cmd::RemindLines,
                  cmd::ArrangeLineDescr,
                  cmd::Resize,
                  cmd::Series,
                  cmd::Smooth,
                  cmd::BackgroundRemoval,
                  cmd::CutOff,
                  cmd::AssociatedMinerals,
                  cmd::BwaAnalysis,
                  cmd::Ordering,
                  cmd::Mering,
                  cmd::SmectiteMct,
                  cmd::IlliteMct,
                  cmd::Font,
                  cmd::FormatFont,
                  cmd::ChangeLabel,
                  cmd::ChangeColor,
                  cmd::ChangeStyle,
                  cmd::Remove,
                  cmd::Label,
                  cmd::PointParam,
                  cmd::PeakParam,
                  cmd::ReferenceLine,
                  cmd::Describe,
                  cmd::ExportData},
                 {cmd::LoadWork, cmd::StopMethod}},
        MenuCase{"FifteenOpen",
                 [](TProgramState& s) { PretendOpen(s, 15); },
                 {cmd::Close, cmd::CloseAll},
                 {cmd::Open}},
        MenuCase{"FourteenOpen", [](TProgramState& s) { PretendOpen(s, 14); }, {cmd::Open}, {}},
        MenuCase{"HundredDescriptions",
                 [](TProgramState& s) {
                     PretendOpen(s, 1);
                     s.DescriptionCount = MaxDescriptions;
                 },
                 {cmd::Series, cmd::CutOff},
                 {cmd::PeakParam, cmd::PointParam, cmd::ReferenceLine, cmd::Label, cmd::Describe}},
        MenuCase{"FourDLineSeries",
                 [](TProgramState& s) {
                     PretendOpen(s, 1);
                     s.Chart.DLines.Count = MaxDLineCount;
                 },
                 {cmd::CutOff},
                 {cmd::Series}},
        MenuCase{"ArmedWithOneOpen",
                 [](TProgramState& s) {
                     PretendOpen(s, 1);
                     s.Interaction.SelectionArmed = true;
                 },
                 {cmd::StopMethod, cmd::CloseAll, cmd::Unzoom, cmd::Details, cmd::Wavelength,
                  cmd::IntensityScale, cmd::PageSetup, cmd::Exit},
                 {cmd::Open,
                  cmd::ExportData,
                  cmd::Close,
                  cmd::LoadWork,
                  cmd::SaveWork,
                  cmd::SaveWorkAs,
                  cmd::SaveBitmap,
                  cmd::Print,
                  cmd::WorkingArea,
                  cmd::RemindLines,
                  cmd::ArrangeLineDescr,
                  cmd::Resize,
                  cmd::Series,
                  cmd::Label,
                  cmd::Smooth,
                  cmd::BackgroundRemoval,
                  cmd::CutOff,
                  cmd::AssociatedMinerals,
                  cmd::PeakParam,
                  cmd::PointParam,
                  cmd::ReferenceLine,
                  cmd::Describe,
                  cmd::BwaAnalysis,
                  cmd::Ordering,
                  cmd::Mering,
                  cmd::SmectiteMct,
                  cmd::IlliteMct,
                  cmd::Font,
                  cmd::FormatFont,
                  cmd::ChangeLabel,
                  cmd::ChangeColor,
                  cmd::ChangeStyle,
                  cmd::Remove}},
        MenuCase{"ArmedWithNothingOpen",
                 [](TProgramState& s) { s.Interaction.SelectionArmed = true; },
                 {cmd::StopMethod},
                 {cmd::Open, cmd::LoadWork, cmd::Label, cmd::Describe, cmd::Font}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MenuState, StartsAsTheWindowIsDesigned) {
    const TMenuState m = InitialMenuState();
    for (const TCommand& command : {cmd::Open, cmd::LoadWork, cmd::PageSetup, cmd::Exit,
                                    cmd::Details, cmd::Wavelength, cmd::Font, cmd::IntensityScale})
        EXPECT_TRUE(m.IsEnabled(command)) << command.Name();
    for (const TCommand& command :
         {cmd::Close, cmd::CloseAll, cmd::SaveWork, cmd::Unzoom, cmd::WorkingArea, cmd::StopMethod,
          cmd::Label, cmd::PointParam, cmd::PeakParam, cmd::BwaAnalysis, cmd::IlliteMct})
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
         {cmd::FormatFont, cmd::ChangeLabel, cmd::ChangeColor, cmd::ChangeStyle, cmd::Remove})
        EXPECT_FALSE(m.IsEnabled(command)) << command.Name();

    PretendOpen(s, 1);
    s.Menus = ComputeMenuState(s, s.Menus); // open: popup items on
    s.Diffractograms[0].reset();
    s.DiffractogramCount = 0;
    m = ComputeMenuState(s, s.Menus);
    for (const TCommand& command :
         {cmd::FormatFont, cmd::ChangeLabel, cmd::ChangeColor, cmd::ChangeStyle, cmd::Remove})
        EXPECT_TRUE(m.IsEnabled(command)) << command.Name();
}

} // namespace
} // namespace dorvane
