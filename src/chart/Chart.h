#pragma once
// The chart: plot geometry, the view onto the open diffractograms, the data <-> pixel
// conversions and the drawing of bands, axes, styled lines and curves on any canvas.

#include "core/MineralDatabase.h"
#include "core/ReferenceMarks.h"
#include "platform/Canvas.h"

#include <cstdint>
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

// What a painting computes for its canvas: the margins, the bands around the plot, the plot's
// geometry (ComputeLayout) and the axis title. A painting on another canvas than the screen
// (a picture, a printer page) puts the screen's back afterwards.
struct TChartLayout {
    int32_t LabelHeight = 0;
    int32_t PlotHeight = 0;
    int32_t PlotWidth = 0;
    TRect PlotRect; // right and bottom are the plot's last column and row
    std::string AxisTitle;

    int32_t MarginBottom = 0;
    int32_t MarginTop = 0;
    int32_t MarginLeft = 0;
    int32_t MarginRight = 0;
    int32_t BottomBand = 0;
    int32_t TopBand = 0;
    int32_t LeftBand = 0;
    int32_t RightBand = 0;

    friend bool operator==(const TChartLayout&, const TChartLayout&) = default;
};

class TChart : public TChartLayout {
  public:
    // Created with the chart in this order and freed in the reverse one; the phases refer to
    // minerals of MineralDatabase by number.
    TMineralDatabase MineralDatabase;
    TPhases Phases;
    TDLines DLines;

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
    double Wavelength = 1.5418;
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

    // Drawing, on the canvas passed in, with its pen, brush and font as the caller left them.
    void ComputeLayout(TCanvas& canvas, bool bold, bool withAxisTitle, bool withScale);
    void DrawIntensityScale(TCanvas& canvas);
    TAngleTicks ChooseAngleTicks(TCanvas& canvas);
    void DrawAngleAxis(TCanvas& canvas, bool bold);
    // A patterned line from the pen position towards smaller coordinates (up when vertical,
    // left otherwise) until limit, in dash style 1..10, thickened to width.
    void DrawStyledLine(TCanvas& canvas, int32_t limit, bool vertical, int style, int width);
    void DrawLeftBottomFrame(TCanvas& canvas, const TRect& r);
    void DrawFrame(TCanvas& canvas, const TRect& r);
    // One diffractogram's curve over the visible points, into out (emptied first): through each
    // pixel column's first point, its lowest and highest values and its last point, so that no
    // peak top or dip is lost between samples; a column of one point gets one vertex. Only the
    // visible slots of values are read. When `from` lies inside the window after its first
    // point, the curve steps there to the values multiplied by factor.
    void CurveVertices(std::span<const int32_t> values, int32_t offset, double scale, double factor,
                       int32_t from, std::vector<TPoint>& out);
    // The same curve drawn as one Polyline; the pen is left at the last vertex.
    void DrawCurve(TCanvas& canvas, std::span<const int32_t> values, int32_t offset, double scale,
                   double factor, int32_t from);
    static void DrawCurveVertices(TCanvas& canvas, const std::vector<TPoint>& vertices);
    // Vertex lists of the painting's curves, kept between paintings so that it does not
    // allocate.
    std::vector<std::vector<TPoint>> CurveLists;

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
    struct TColumnsKey {
        int32_t FirstPoint = 0, VisiblePoints = 0, PlotWidth = 0, LeftBand = 0, First = 0,
                Last = -1;
        friend bool operator==(const TColumnsKey&, const TColumnsKey&) = default;
    };
    const std::vector<TColumnPoints>& ColumnsOf(int32_t first, int32_t last);
    std::vector<TColumnPoints> Columns;
    TColumnsKey ColumnsKey;

    // Vertex buffer of DrawCurve, kept between calls so painting does not allocate.
    std::vector<TPoint> CurveBuffer;
};

} // namespace dorvane
