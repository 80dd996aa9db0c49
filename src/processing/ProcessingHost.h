#pragma once
// What the smoothing, background-removal and resize windows need from the main window. The
// main window implements it in a few lines over its own logic; tests implement it with a
// recorder.

namespace dorvane {

class ProcessingHost {
  public:
    virtual ~ProcessingHost() = default;

    // Paint the whole chart off-screen and show it.
    virtual void FullRepaint() = 0;
    virtual void EnableMainWindow(bool enabled) = 0;
    // The chart's FullMax from the first n diffractograms.
    virtual void ComputeFullMax(int n) = 0;
    // The main window's resize handling: fit the off-screen picture, repaint everything.
    virtual void FormResize() = 0;
    // The main window's menus follow the program's state.
    virtual void UpdateMenus() {}
};

} // namespace dorvane
