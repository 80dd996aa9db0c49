#include "state/ProgramState.h"

namespace dorvane {

TProgramState::TProgramState() : Menus(InitialMenuState()) {
    OpenDiffractogram1.Filter = MainWindowOpenFilter;
    Wykres.AxisTitle = DefaultAxisTitle;
}

} // namespace dorvane
