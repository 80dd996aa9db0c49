#include "state/ProgramState.h"

namespace dorvane {

TProgramState::TProgramState() : Menus(InitialMenuState()) {
    OpenDiffractogram1.Filter = MainWindowOpenFilter;
    Chart.AxisTitle = DefaultAxisTitle;
}

} // namespace dorvane
