#pragma once
// The chart: the view onto the open diffractograms, the layout of one painting, the data <->
// pixel conversions and the drawing of bands, axes, styled lines and curves on any canvas.

#include "core/MineralDatabase.h"
#include "core/Radiation.h"
#include "core/ReferenceMarks.h"
#include "platform/Canvas.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace dorvane {

// The title under the 2θ axis: degree sign, 2, theta.
inline const std::string DefaultAxisTitle = "\u00B02\u03B8";

// How counts rise on the chart: in proportion (as ever), as their square root or as their
// logarithm (of 1 + counts), so that weak reflections show beside strong ones. Counts below 0
// mirror those above.
enum class TIntensityView { Linear, SquareRoot, Logarithmic };

struct TAngleTicks {
    int Decimals = 2;
    double Step = 0.01;
};

// The margins a painting keeps free around the chart on its canvas: the screen's are fixed, a
// printed page's follow the page setup.
struct TChartMargins {
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t Left = 0;
};

// What one painting lays out on its canvas (ComputeLayout): the bands around the plot, the
// plot's geometry and the axis title. Painting returns it; the screen keeps its own as the
// chart's, through which the mouse reads positions.
struct TChartLayout {
    int32_t LabelHeight = 0;
    int32_t PlotHeight = 0;
    int32_t PlotWidth = 0;
    TRect PlotRect; // right and bottom are the plot's last column and row
    std::string AxisTitle;

    int32_t BottomBand = 0;
    int32_t TopBand = 0;
    int32_t LeftBand = 0;
    int32_t RightBand = 0;

    friend bool operator==(const TChartLayout&, const TChartLayout&) = default;
};

// The memory DrawCurve reuses between calls and paintings; what it holds is never drawn
// without being checked against the view and the layout first.
struct TCurveScratch;

// The view onto the open diffractograms laid out on one canvas: the conversions between data
// and pixels and the drawing of bands, axes, styled lines and curves. It holds no patterns or
// marks, so a painting on another canvas than the screen lays out a copy of its own.
class TChartView : public TChartLayout {
  public:
    TChartView();

    // The view.
    int32_t FirstPoint = 0;
    int32_t LastPoint = 0;
    int32_t VisiblePoints = 0;
    int32_t PointCount = 0;
    int32_t VisibleMax = 0;
    double VisibleMin2Theta = 0.0;
    double VisibleMax2Theta = 0.0;
    double Start2Theta = 0.0;
    double End2Theta = 0.0;
    int32_t FullMax = 0;
    double Step = 0.0;
    double Wavelength = Anodes[LampCu].Mean;
    TIntensityView IntensityView = TIntensityView::Linear;

    // The height of v counts in the intensity view, and back.
    double ViewHeight(double v) const;
    double CountsOfHeight(double h) const;

    // Conversions (floating point, Round halves to even). The intensities go through the
    // intensity view.
    int32_t PointToX(int32_t i) const;
    int32_t XToPoint(int32_t x) const;
    int32_t IntensityToY(double v) const;
    int32_t YToIntensity(int32_t y) const;
    // The column of an angle (not snapped to a grid point: ticks and d-lines stand at their
    // angle).
    int32_t AngleToX(double a) const;
    // The angle of the grid point at column x.
    double XToAngle(int32_t x) const;
    // The angle at a (fractional) column position, between grid points.
    double PixelAngle(double x) const;
    // What the read-out shows for column x: of the angles the column covers, the one with the
    // coarsest tick step (so the pointer on a tick reads its label), else its centre.
    double ReadOutAngle(int32_t x) const;
    double AngleToD(double a) const;
    double DToAngle(double d) const;

    // The layout on the canvas within the margins, with AxisTitle as it is set; fills the bands
    // above and right of the plot with the canvas's brush.
    void ComputeLayout(TCanvas& canvas, const TChartMargins& margins, bool bold, bool withAxisTitle,
                       bool withScale);

    // Drawing, on the canvas passed in, with its pen, brush and font as the caller left them.
    void DrawIntensityScale(TCanvas& canvas) const;
    TAngleTicks ChooseAngleTicks(TCanvas& canvas) const;
    void DrawAngleAxis(TCanvas& canvas, bool bold) const;
    // A patterned line from the pen position towards smaller coordinates (up when vertical,
    // left otherwise) until limit, in dash style 1..10, thickened to width.
    void DrawStyledLine(TCanvas& canvas, int32_t limit, bool vertical, int style, int width) const;
    void DrawLeftBottomFrame(TCanvas& canvas, const TRect& r) const;
    void DrawFrame(TCanvas& canvas, const TRect& r) const;
    // One diffractogram's curve over the visible points, into out (emptied first): through each
    // pixel column's first point, its lowest and highest values and its last point, so that no
    // peak top or dip is lost between samples; a column of one point gets one vertex. Only the
    // visible slots of values are read. When `from` lies inside the window after its first
    // point, the curve steps there to the values multiplied by factor.
    void CurveVertices(std::span<const int32_t> values, int32_t offset, double scale, double factor,
                       int32_t from, std::vector<TPoint>& out) const;
    // The same curve drawn as one Polyline; the pen is left at the last vertex.
    void DrawCurve(TCanvas& canvas, std::span<const int32_t> values, int32_t offset, double scale,
                   double factor, int32_t from) const;
    static void DrawCurveVertices(TCanvas& canvas, const std::vector<TPoint>& vertices);
    // count vertex lists for the curves of one painting, kept between paintings so that it does
    // not allocate.
    std::vector<std::vector<TPoint>>& CurveLists(size_t count) const;

    // Zoom to the plot between pixel columns x1 <= x2 with the intensity at row y as the top.
    void ZoomToBand(int32_t x1, int32_t x2, int32_t y);
    // The whole pattern, up to FullMax.
    void ShowWholeDiffractogram();
    // The view of a pattern just opened or loaded: every one of its PointCount points, up to
    // FullMax.
    void ShowEveryPoint();
    // A stored window (the working area).
    void ShowWindow(double min2Theta, double max2Theta, int32_t maxIntensity);

  private:
    // The points first..last by pixel column, the same for every curve of one painting and
    // so kept until the view or the plot's width changes.
    struct TColumnPoints {
        int32_t X, First, Last;
    };
    const std::vector<TColumnPoints>& ColumnsOf(int32_t first, int32_t last) const;

    // Shared by the copies of a view, so that a painting's own copy finds the columns and the
    // vertex buffers of the last painting.
    std::shared_ptr<TCurveScratch> scratch_;
    friend struct TCurveScratch;
};

// The chart of the main window: the view with the screen's layout, as its full repaint laid it
// out, and the reference marks drawn over the patterns.
class TChart : public TChartView {
  public:
    // Created with the chart in this order and freed in the reverse one; the phases refer to
    // minerals of MineralDatabase by number.
    TMineralDatabase MineralDatabase;
    TPhases Phases;
    TDLines DLines;
};

} // namespace dorvane
