#pragma once
// Integer pixel geometry shared by every canvas and the chart.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace dorvane {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A rectangle whose right and bottom edges lie just outside it when filled:
// FillRect(l, t, r, b) covers columns l..r-1 and rows t..b-1.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) {
    return TRect{l, t, r, b};
}

// Covers no pixel.
inline bool IsEmpty(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

// Left <= Right and Top <= Bottom, whichever corners r was given by.
inline TRect Normalized(TRect r) {
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    return r;
}

// Empty (see IsEmpty) when a and b do not overlap.
inline TRect Intersection(const TRect& a, const TRect& b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

inline TRect Inflated(const TRect& r, int32_t by) {
    return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by};
}

// The box covering every point, widened by `margin` on every side; points must not be empty.
inline TRect BoundingBox(const std::vector<TPoint>& points, int32_t margin) {
    TRect box{points.front().X, points.front().Y, points.front().X, points.front().Y};
    for (TPoint p : points) {
        box.Left = std::min(box.Left, p.X);
        box.Top = std::min(box.Top, p.Y);
        box.Right = std::max(box.Right, p.X);
        box.Bottom = std::max(box.Bottom, p.Y);
    }
    box.Right += 1;
    box.Bottom += 1;
    return Inflated(box, margin);
}

} // namespace dorvane
