#pragma once
// A full-screen chart for the painting benchmarks: fifteen different 4001-point patterns opened
// from files as the window opens them, and a host that paints as the main window does
// (off-screen image, its copy as the screen image, the overlay on top, the paint event).

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <QImage>
#include <QRegion>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dorvane::bench {

inline constexpr int ChartWidth = 1920;
inline constexpr int ChartHeight = 1080;
inline constexpr int PatternCount = MaxDiffractograms;

class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    std::filesystem::path path;
};

// Fifteen different patterns on one grid: the bench pattern scaled and shifted along 2θ.
std::vector<std::filesystem::path> WritePatterns(const std::filesystem::path& folder);

// FullRepaint paints the off-screen image and shows it, OverlayRepaint draws the overlay on
// the screen image. Showing is the widget's paint event: the screen image drawn onto the
// window's surface.
class ScreenHost : public TUiHost {
  public:
    explicit ScreenHost(TProgramState& state, int width = ChartWidth, int height = ChartHeight);

    void MessageBox(const std::string& text, const std::string& title) override;
    void FullRepaint() override;
    void OverlayRepaint() override;
    void Show();

    QImage offscreen;
    QImage screen;
    QImage surface;
    std::string last;
    // What the next Show() draws, as the widget's paint event gets it: all after a full
    // repaint, the overlay's changed places after an overlay.
    QRegion pending;

  private:
    TProgramState& state_;
};

// A state with every file opened as the command line opens one. benchGrid: the files are the
// fifteen bench patterns, each of which must keep all its points.
std::unique_ptr<TProgramState> OpenPatterns(const std::vector<std::filesystem::path>& paths,
                                            bool benchGrid = true);

struct Chart {
    std::unique_ptr<TProgramState> state;
    std::unique_ptr<ScreenHost> host;
};

// The patterns opened and painted once, on a chart of width x height pixels.
Chart MakeChart(const std::vector<std::filesystem::path>& paths, int width = ChartWidth,
                int height = ChartHeight);

} // namespace dorvane::bench
