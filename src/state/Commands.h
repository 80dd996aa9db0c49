#pragma once
// The commands of the main menu and the chart's popup menu, one row each: the menu it sits in,
// the component name the window and the host know it by, its caption with the access key, its
// shortcut, whether it is enabled at start and the rule that enables it later. The Qt window
// builds its menus from these rows and binds a handler to each by name; ComputeMenuState
// applies the rules (state/MenuState.h). A new command is one row of CommandTable and its
// handler in the window's list (app/qt/MainWindowCommands.cpp).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

// The menus in the order the menu bar shows them, and the chart's popup menu.
enum class TMenu : uint8_t { File, View, Tools, Description, Methods, Options, Help, Popup };

struct TMenuRow {
    TMenu Menu;
    const char* Name;    // the component name
    const char* Caption; // with its access key; none for the popup menu
};

// What the enabling rules look at, read from the program's state (MenuFactsOf).
struct TMenuFacts {
    bool PatternOpen = false;
    bool RoomForPattern = true;     // fewer patterns open than the most there may be
    bool RoomForDescription = true; // fewer descriptions than the most there may be
    bool RoomForSeries = true;      // fewer d-lines than a series may have
    bool SelectionArmed = false;    // a command waits for a selection on the chart
    bool UndoAvailable = false;
    bool RedoAvailable = false;
};

// Whether a command is enabled now, from the facts and whether it was enabled before.
using TEnablingRule = bool (*)(const TMenuFacts& facts, bool wasEnabled);

// How an item shows in its menu.
enum class TItem : uint8_t {
    Plain,
    Checkable,
    AfterSeparator, // a separator line above it
    Submenu,        // its handler runs as the submenu opens, to fill it
};

struct TCommandRow {
    TMenu Menu;
    const char* Name;     // the component name: the action's object name, the host's key
    const char* Caption;  // with its access key
    const char* Shortcut; // as QKeySequence reads it; none when null
    bool EnabledAtStart;  // before anything is opened
    // Applied by ComputeMenuState; null when the window alone keeps the item's state (the menu
    // state never lists it).
    TEnablingRule Rule;
    TItem Item = TItem::Plain;
};

// The tables and their enabling rules, where the menus and items need no qualification.
namespace commands {

using enum TMenu;
using enum TItem;

inline constexpr TMenuRow MenuTable[] = {
    {File, "File1", "&File"},          {View, "View1", "&View"},
    {Tools, "Tools1", "&Tools"},       {Description, "Descriptions1", "&Description"},
    {Methods, "Methods1", "&Methods"}, {Options, "Options1", "&Options"},
    {Help, "Help1", "&Help"},          {Popup, "PopupMenu1", nullptr},
};

// The enabling rules. While a selection is armed, almost everything waits for it.

// No rule changes it: it stays as it was.
constexpr bool Kept(const TMenuFacts&, bool was) {
    return was;
}
constexpr bool RoomForPattern(const TMenuFacts& f, bool) {
    return f.RoomForPattern && !f.SelectionArmed;
}
constexpr bool NoPattern(const TMenuFacts& f, bool) {
    return !f.PatternOpen && !f.SelectionArmed;
}
// Even while a selection is armed.
constexpr bool AnyPattern(const TMenuFacts& f, bool) {
    return f.PatternOpen;
}
constexpr bool PatternUnarmed(const TMenuFacts& f, bool) {
    return f.PatternOpen && !f.SelectionArmed;
}
constexpr bool RoomForSeries(const TMenuFacts& f, bool) {
    return f.PatternOpen && f.RoomForSeries && !f.SelectionArmed;
}
// With or without a pattern.
constexpr bool RoomForDescription(const TMenuFacts& f, bool) {
    return f.RoomForDescription && !f.SelectionArmed;
}
// The popup's editing items: on with a pattern open, kept as they were with none.
constexpr bool PopupItem(const TMenuFacts& f, bool was) {
    return !f.SelectionArmed && (f.PatternOpen || was);
}
// A pattern to measure and room for the description.
constexpr bool PatternRoomForDescription(const TMenuFacts& f, bool) {
    return f.PatternOpen && f.RoomForDescription && !f.SelectionArmed;
}
constexpr bool Armed(const TMenuFacts& f, bool) {
    return f.SelectionArmed;
}
constexpr bool UndoAvailable(const TMenuFacts& f, bool) {
    return f.UndoAvailable;
}
constexpr bool RedoAvailable(const TMenuFacts& f, bool) {
    return f.RedoAvailable;
}

// The commands in the order each menu shows them. Start: enabled before anything is opened.
// clang-format off
//   Menu         Name                   Caption                   Shortcut Start Enabled when       Item
inline constexpr TCommandRow CommandTable[] = {
    {File,        "Open",                 "&Open",                   "Ctrl+O", true,  RoomForPattern},
    {File,        "RecentFiles1",         "&Recent files",           nullptr,  false, nullptr,            Submenu},
    {File,        "Close1",               "&Close",                  nullptr,  false, PatternUnarmed},
    {File,        "Closeall1",            "Close &all",              nullptr,  false, AnyPattern},
    {File,        "Loadwork1",            "&Load work",              nullptr,  true,  NoPattern,          AfterSeparator},
    {File,        "Savework1",            "&Save work",              "Ctrl+S", false, PatternUnarmed},
    {File,        "Saveworkas1",          "Save wor&k as ...",       nullptr,  false, PatternUnarmed},
    {File,        "ExportData1",          "Export &data…",           "Ctrl+E", false, PatternUnarmed},
    {File,        "SaveBitmap1",          "Sa&ve Bitmap",            nullptr,  false, PatternUnarmed},
    {File,        "Print1",               "&Print",                  nullptr,  false, PatternUnarmed,     AfterSeparator},
    {File,        "Pagesetup1",           "Page &setup",             nullptr,  true,  Kept},
    {File,        "Exit1",                "E&xit",                   nullptr,  true,  Kept},

    // The view: a typed range, and how the counts rise (one of the three is checked).
    {View,        "ZoomToRange1",         "&Zoom to range…",         "Ctrl+G", false, AnyPattern},
    {View,        "LinearIntensity1",     "&Linear intensity",       nullptr,  true,  Kept,               Checkable},
    {View,        "SquareRootIntensity1", "S&quare-root intensity",  nullptr,  true,  Kept,               Checkable},
    {View,        "LogIntensity1",        "L&ogarithmic intensity",  nullptr,  true,  Kept,               Checkable},

    {Tools,       "Unzoom1",              "Un&zoom",                 "Ctrl+U", false, AnyPattern},
    {Tools,       "Workingarea1",         "&Working area",           nullptr,  false, PatternUnarmed,     Checkable},
    {Tools,       "Remindlines1",         "Remin&d lines",           nullptr,  false, PatternUnarmed},
    {Tools,       "Arrangedescrlines1",   "Arra&nge line descr.",    nullptr,  false, PatternUnarmed},
    {Tools,       "Stopmethod1",          "Stop met&hod",            "Ctrl+M", false, Armed},
    {Tools,       "Undo1",                "&Undo",                   "Ctrl+Z", false, UndoAvailable,      AfterSeparator},
    {Tools,       "Redo1",                "Red&o",                   "Ctrl+Shift+Z", false, RedoAvailable},
    {Tools,       "Cutoff1",              "&Cut off",                nullptr,  false, PatternUnarmed},
    {Tools,       "Resize1",              "&Resize",                 nullptr,  false, PatternUnarmed},
    {Tools,       "Series",               "&Series",                 nullptr,  false, RoomForSeries},
    {Tools,       "Smooth1",              "S&mooth",                 nullptr,  false, PatternUnarmed},
    {Tools,       "Backgroundremoval1",   "&Background removal",     nullptr,  false, PatternUnarmed},
    {Tools,       "Associatedminerals1",  "&Associated minerals",    nullptr,  false, PatternUnarmed},
    // The user's Extmin.txt in the desktop's editor; each save there is read again.
    {Tools,       "EditUserMinerals1",    "&Edit user minerals…",    nullptr,  true,  Kept},

    {Description, "Label1",               "&Label",                  "Ctrl+L", false, RoomForDescription},
    {Description, "Pointparam1",          "P&oint param",            "Ctrl+P", false, RoomForDescription},
    {Description, "Peakparam1",           "&Peak param",             "Ctrl+R", false, RoomForDescription},
    {Description, "Referenceline1",       "Re&ference line",         nullptr,  false, RoomForDescription},
    // Peak param and Point param over a band or at an angle typed in, from the keyboard.
    {Description, "PeakParamOver1",       "Peak param o&ver…",       "Ctrl+Shift+R", false, PatternRoomForDescription},
    {Description, "PointParamAt1",        "Point param a&t…",        "Ctrl+Shift+P", false, PatternRoomForDescription},
    {Description, "Description1",         "&Details",                nullptr,  true,  Kept},

    {Methods,     "BWAanalysis1",         "&BWA analysis",           nullptr,  false, PatternUnarmed},
    {Methods,     "Ordering",             "I/S or&dering",           nullptr,  false, PatternUnarmed},
    {Methods,     "Mering1",              "Me&ring's method",        nullptr,  false, PatternUnarmed},
    {Methods,     "SmectiteMCT1",         "Sm&ectite  MCT",          nullptr,  false, PatternUnarmed},
    {Methods,     "IlliteMCT1",           "&Illite MCT",             nullptr,  false, PatternUnarmed},
    {Methods,     "SimulateMixedLayers1", "&Simulate mixed layers…", nullptr,  false, PatternUnarmed,     AfterSeparator},

    {Options,     "Wavelength1",          "&Wavelength",             nullptr,  true,  Kept},
    {Options,     "Font1",                "&Font",                   nullptr,  true,  PatternUnarmed},
    {Options,     "Intensityscale1",      "&Intensity scale",        nullptr,  true,  Kept,               Checkable},
    // Patterns opened from now on get the palette's colors.
    {Options,     "ColouredCurves1",      "&Coloured curves",        nullptr,  true,  nullptr,            Checkable},

    {Help,        "UserGuide1",           "&User guide",             "F1",     true,  Kept},
    {Help,        "About1",               "&About Dorvane",          nullptr,  true,  Kept},

    // Shown over the chart's marks and descriptions, each item only where it applies.
    {Popup,       "FormatFont1",          "&Format font",            nullptr,  true,  PopupItem},
    {Popup,       "Changelabel1",         "&Change label",           nullptr,  true,  PopupItem},
    {Popup,       "Changecolour1",        "Change colo&ur",          nullptr,  true,  PopupItem},
    {Popup,       "Changestyle1",         "Change &style",           nullptr,  true,  PopupItem},
    {Popup,       "Remove1",              "&Remove",                 nullptr,  true,  PopupItem},
    {Popup,       "Linedescription1",     "&Describe",               nullptr,  true,  RoomForDescription},
};
// clang-format on

} // namespace commands

using commands::CommandTable;
using commands::MenuTable;

inline constexpr std::size_t CommandCount = std::size(CommandTable);

// A command of the table, named in code by its component name: Command("Close1"). A name that
// is not in the table does not compile.
class TCommand {
  public:
    constexpr const TCommandRow& Row() const { return CommandTable[index_]; }
    const std::string& Name() const;
    // The component name, for the host and the window's actions.
    operator const std::string&() const { return Name(); }
    constexpr std::size_t Index() const { return index_; }

    friend constexpr bool operator==(TCommand, TCommand) = default;
    // A component name as the host reports it (an action's name).
    friend bool operator==(TCommand command, const std::string& name) {
        return command.Name() == name;
    }
    // By name, so that a map of commands lists them alphabetically.
    friend bool operator<(TCommand a, TCommand b) { return a.Name() < b.Name(); }

    // The command of row index of CommandTable.
    static constexpr TCommand AtRow(std::size_t index) {
        return TCommand(static_cast<uint8_t>(index));
    }

  private:
    constexpr explicit TCommand(uint8_t index) : index_(index) {}
    uint8_t index_;
};

static_assert(CommandCount < 256, "TCommand keeps its row in a byte");

consteval TCommand Command(std::string_view name) {
    for (std::size_t i = 0; i < CommandCount; ++i)
        if (name == CommandTable[i].Name) return TCommand::AtRow(i);
    throw "no command of that name in CommandTable";
}

// The command of a name known only at run time (an action's name); none when no row has it.
std::optional<TCommand> FindCommand(std::string_view name);
// Every command, in the table's order.
std::vector<TCommand> AllCommands();

} // namespace dorvane
