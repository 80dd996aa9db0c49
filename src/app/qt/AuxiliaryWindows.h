#pragma once
// The auxiliary windows of the main window, one row each: the name the core shows it by
// (state/WindowNames.h), how it is built, where it is placed, when the window manager learns it
// belongs to the main window, and how it opens. The main window builds each on its first use,
// keeps it from then on and shows every one the same way (MainWindowAuxiliary.cpp), whether a
// menu or the core asks for it (TUiHost::ShowWindow). A new window is one row in
// AuxiliaryWindows.cpp and its folder.

#include "state/ProgramState.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace dorvane {

class MainWindow;

// Where the main window puts the window before opening it.
enum class Placing {
    AsLeft,            // where it is: the window or the window manager places it
    Centred,           // centred over the main window at each showing
    CentredWhenHidden, // centred when it opens, left in place when it is on the screen already
    // To the main window's right where the screen has room, else centred, when it opens; kept
    // on the screen once open, since it may grow as it fills.
    BesideWhenHidden,
};

// When the window manager is told that the window belongs to the main window and stays above
// it. X11 window managers read it as the window is mapped, so a window that leaves the main
// window usable is adopted before it opens.
enum class Adoption { None, BeforeOpening, AfterOpening };

// A window's adoption: always the same, or as the state it opens to says.
class AdoptionRule {
  public:
    AdoptionRule(Adoption fixed) : rule_([fixed](const TProgramState&) { return fixed; }) {}
    template <class Rule>
    requires std::is_invocable_r_v<Adoption, Rule, const TProgramState&> AdoptionRule(Rule rule)
        : rule_(std::move(rule)) {}
    Adoption operator()(const TProgramState& state) const { return rule_(state); }

  private:
    std::function<Adoption(const TProgramState&)> rule_;
};

struct AuxiliaryWindowRow {
    const std::string* Name;
    std::type_index Type;
    // A hidden, parentless window: a child would be disabled with the main window.
    std::function<std::unique_ptr<QWidget>(MainWindow& main)> Build;
    Placing Place;
    AdoptionRule Adopt;
    // Fills the window from the state and shows it, as the window does (or declines to).
    std::function<void(QWidget& window, const TProgramState& state)> Open;
};

// Every auxiliary window; a row's place in the list is its window's slot in the main window.
const std::vector<AuxiliaryWindowRow>& AuxiliaryWindows();

// The row of a name or a window type; null when there is none.
const AuxiliaryWindowRow* FindAuxiliaryWindow(const std::string& name);
const AuxiliaryWindowRow* FindAuxiliaryWindow(std::type_index type);

} // namespace dorvane
