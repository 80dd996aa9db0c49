#pragma once
// Pixels of thin lines and of ellipses as the canvas conventions want them, for raster surfaces.
//
// Lines are Bresenham lines from the first point up to, not including, the last, with an
// optional on/off pattern that runs on across the segments of one polyline. Ellipses fill
// exactly the columns and rows of their box. Only pixels inside a bounding rectangle are
// produced, and the work starts where a shape enters it, so far-away points stay cheap.

#include "platform/Canvas.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <vector>

namespace dorvane {

class PixelPattern {
  public:
    // Solid for psSolid (and psClear, which callers do not draw).
    explicit PixelPattern(TPenStyle style);
    // Whether the next pixel along the line is painted; advances the pattern.
    bool Next() {
        if (period_ == 0) return true;
        const bool on = phase_ < on_;
        if (++phase_ == period_) phase_ = 0;
        return on;
    }
    void Skip(int64_t pixels) {
        if (period_ != 0) phase_ = static_cast<int>((phase_ + pixels % period_) % period_);
    }

  private:
    int on_ = 0;
    int period_ = 0;
    int phase_ = 0;
};

// Appends to `out` the painted pixels of the line from a to b (b excluded) that lie in
// `bounds` (right and bottom edges excluded). The pattern advances over the whole line.
void AppendLinePixels(TPoint a, TPoint b, const TRect& bounds, PixelPattern& pattern,
                      std::vector<TPoint>& out);

// Columns [Left, Right) of row Y.
struct PixelSpan {
    int32_t Y = 0;
    int32_t Left = 0;
    int32_t Right = 0;
    friend bool operator==(const PixelSpan&, const PixelSpan&) = default;
};

// The ellipse inscribed in `box`, split into its outline `penWidth` pixels thick (none for 0)
// and the inside, both cut to `bounds`. A 1-pixel outline is the ellipse's 8-connected edge.
void AppendEllipseSpans(const TRect& box, int penWidth, const TRect& bounds,
                        std::vector<PixelSpan>& outline, std::vector<PixelSpan>& inside);

// Whether the direction from the centre of `box` to pixel (x, y) lies in the sweep that runs
// counter-clockwise from the ray towards `from` to the ray towards `to` (all round when the
// rays coincide).
class ArcSweep {
  public:
    ArcSweep(const TRect& box, TPoint from, TPoint to);
    bool Contains(int x, int y) const;

  private:
    double cx_;
    double cy_;
    double start_;
    double sweep_;
};

} // namespace dorvane
