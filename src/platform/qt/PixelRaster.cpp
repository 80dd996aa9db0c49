#include "platform/qt/PixelRaster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dorvane {

PixelPattern::PixelPattern(TPenStyle style) {
    switch (style) {
    case TPenStyle::psDash:
        on_ = 6;
        period_ = 9;
        break;
    case TPenStyle::psDot:
        on_ = 2;
        period_ = 4;
        break;
    case TPenStyle::psSolid:
    case TPenStyle::psClear:
        break;
    }
}

namespace {

// Steps i (0 <= i < n) whose coordinate start + dir * i lies in [lo, hi).
void StepsInside(int64_t start, int dir, int64_t lo, int64_t hi, int64_t& first, int64_t& last) {
    if (dir > 0) {
        first = std::max(first, lo - start);
        last = std::min(last, hi - start);
    } else {
        first = std::max(first, start - hi + 1);
        last = std::min(last, start - lo + 1);
    }
}

} // namespace

void AppendLinePixels(TPoint a, TPoint b, const TRect& bounds, PixelPattern& pattern,
                      std::vector<TPoint>& out) {
    const int64_t dx = int64_t{b.X} - a.X;
    const int64_t dy = int64_t{b.Y} - a.Y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // Along the major axis the line takes one step per pixel; the minor offset of step i is
    // i * m / n rounded half away from the start point.
    const int64_t n = xMajor ? std::abs(dx) : std::abs(dy);
    const int64_t m = xMajor ? std::abs(dy) : std::abs(dx);
    if (n == 0) return;
    const int majorDir = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorDir = (xMajor ? dy : dx) > 0 ? 1 : -1;
    const int64_t majorStart = xMajor ? a.X : a.Y;
    const int64_t minorStart = xMajor ? a.Y : a.X;
    const int64_t majorLo = xMajor ? bounds.Left : bounds.Top;
    const int64_t majorHi = xMajor ? bounds.Right : bounds.Bottom;
    const int64_t minorLo = xMajor ? bounds.Top : bounds.Left;
    const int64_t minorHi = xMajor ? bounds.Bottom : bounds.Right;

    int64_t first = 0;
    int64_t last = n;
    StepsInside(majorStart, majorDir, majorLo, majorHi, first, last);
    if (m == 0) {
        if (minorStart < minorLo || minorStart >= minorHi) first = last;
    } else {
        // Steps whose minor offset k lies in [kLo, kHi), widened by a step for rounding;
        // each pixel is still checked below.
        int64_t kFirst = 0;
        int64_t kLast = m + 1;
        StepsInside(minorStart, minorDir, minorLo, minorHi, kFirst, kLast);
        if (kFirst >= kLast) {
            first = last;
        } else {
            const __int128 lo = (static_cast<__int128>(2 * kFirst - 1) * n) / (2 * m) - 1;
            const __int128 hi = (static_cast<__int128>(2 * kLast + 1) * n) / (2 * m) + 2;
            first = std::max<int64_t>(first, static_cast<int64_t>(std::max<__int128>(lo, 0)));
            last = std::min<int64_t>(last, static_cast<int64_t>(std::min<__int128>(hi, n)));
        }
    }
    if (first >= last) {
        pattern.Skip(n);
        return;
    }

    pattern.Skip(first);
    // k = (2 i m + n) div 2n, kept as quotient and remainder while i advances.
    const __int128 num = static_cast<__int128>(2 * first) * m + n;
    int64_t k = static_cast<int64_t>(num / (2 * n));
    int64_t rem = static_cast<int64_t>(num % (2 * n));
    for (int64_t i = first; i < last; ++i) {
        if (pattern.Next()) {
            const int64_t major = majorStart + majorDir * i;
            const int64_t minor = minorStart + minorDir * k;
            if (minor >= minorLo && minor < minorHi) {
                const auto px = static_cast<int32_t>(xMajor ? major : minor);
                const auto py = static_cast<int32_t>(xMajor ? minor : major);
                out.push_back({px, py});
            }
        }
        rem += 2 * m;
        if (rem >= 2 * n) {
            rem -= 2 * n;
            ++k;
        }
    }
    pattern.Skip(n - last);
}

namespace {

class EllipseRows {
  public:
    explicit EllipseRows(const TRect& box)
        : box_(box), cx_((box.Left + box.Right) / 2.0), cy_((box.Top + box.Bottom) / 2.0),
          a_(box.Width() / 2.0), b_(box.Height() / 2.0) {}

    bool Empty() const { return box_.Width() <= 0 || box_.Height() <= 0; }

    // The columns of row y: those whose centres lie inside the ellipse where it comes
    // closest to the row's middle line, and at least the middle pixel(s), so that the
    // first and last rows are never empty.
    PixelSpan Row(int32_t y) const {
        if (Empty() || y < box_.Top || y >= box_.Bottom) return {y, 0, 0};
        const double dy = std::max(0.0, std::abs(y + 0.5 - cy_) - 0.5);
        const double q = dy / b_;
        const double half = a_ * std::sqrt(std::max(0.0, 1.0 - q * q));
        auto left = static_cast<int64_t>(std::ceil(cx_ - half - 0.5));
        auto right = static_cast<int64_t>(std::floor(cx_ + half - 0.5)) + 1;
        if (left >= right) {
            left = static_cast<int64_t>(std::ceil(cx_ - 1.0));
            right = static_cast<int64_t>(std::floor(cx_)) + 1;
        }
        left = std::max<int64_t>(left, box_.Left);
        right = std::min<int64_t>(right, box_.Right);
        return {y, static_cast<int32_t>(left), static_cast<int32_t>(right)};
    }

  private:
    TRect box_;
    double cx_, cy_, a_, b_;
};

void AppendCut(PixelSpan span, const TRect& bounds, std::vector<PixelSpan>& out) {
    span.Left = std::max(span.Left, bounds.Left);
    span.Right = std::min(span.Right, bounds.Right);
    if (span.Left < span.Right) out.push_back(span);
}

// Row minus [innerLeft, innerRight): the outline's pieces of the row.
void AppendOutside(const PixelSpan& row, int32_t innerLeft, int32_t innerRight, const TRect& bounds,
                   std::vector<PixelSpan>& out) {
    if (innerLeft >= innerRight) {
        AppendCut(row, bounds, out);
        return;
    }
    AppendCut({row.Y, row.Left, innerLeft}, bounds, out);
    AppendCut({row.Y, innerRight, row.Right}, bounds, out);
}

} // namespace

void AppendEllipseSpans(const TRect& box, int penWidth, const TRect& bounds,
                        std::vector<PixelSpan>& outline, std::vector<PixelSpan>& inside) {
    const EllipseRows outer(box);
    if (outer.Empty()) return;
    const TRect innerBox{box.Left + penWidth, box.Top + penWidth, box.Right - penWidth,
                         box.Bottom - penWidth};
    const EllipseRows inner(innerBox);
    const int32_t first = std::max(box.Top, bounds.Top);
    const int32_t last = std::min(box.Bottom, bounds.Bottom);
    for (int32_t y = first; y < last; ++y) {
        const PixelSpan row = outer.Row(y);
        int32_t innerLeft = row.Right;
        int32_t innerRight = row.Left;
        if (penWidth == 1) {
            // Interior pixels have all four neighbours in the ellipse.
            const PixelSpan above = outer.Row(y - 1);
            const PixelSpan below = outer.Row(y + 1);
            innerLeft = std::max({row.Left + 1, above.Left, below.Left});
            innerRight = std::min({row.Right - 1, above.Right, below.Right});
        } else if (penWidth > 1) {
            const PixelSpan in = inner.Row(y);
            innerLeft = std::max(in.Left, row.Left);
            innerRight = std::min(in.Right, row.Right);
        } else {
            innerLeft = row.Left;
            innerRight = row.Right;
        }
        if (penWidth > 0) AppendOutside(row, innerLeft, innerRight, bounds, outline);
        if (innerLeft < innerRight) AppendCut({y, innerLeft, innerRight}, bounds, inside);
    }
}

namespace {

double FullTurns(double angle) {
    const double turn = 2 * std::numbers::pi;
    angle = std::fmod(angle, turn);
    return angle < 0 ? angle + turn : angle;
}

} // namespace

ArcSweep::ArcSweep(const TRect& box, TPoint from, TPoint to)
    : cx_((box.Left + box.Right) / 2.0), cy_((box.Top + box.Bottom) / 2.0) {
    start_ = std::atan2(cy_ - from.Y, from.X - cx_);
    sweep_ = FullTurns(std::atan2(cy_ - to.Y, to.X - cx_) - start_);
    if (sweep_ == 0) sweep_ = 2 * std::numbers::pi;
}

bool ArcSweep::Contains(int x, int y) const {
    const double angle = std::atan2(cy_ - (y + 0.5), (x + 0.5) - cx_);
    return FullTurns(angle - start_) <= sweep_;
}

} // namespace dorvane
