#include "methods/MeringLines.h"

namespace dorvane {

namespace {

// Repeat distances (Å): illite, glycolated smectite and the IS, IIS, IIIS units.
constexpr float I = 10.0f;
constexpr float S = 16.9f;
constexpr float IS = 26.9f;
constexpr float IIS = 36.9f;
constexpr float IIIS = 46.9f;

// The l-th order of a repeat distance P, as 1/d.
constexpr float Order(int l, float P) {
    return static_cast<float>(l) / P;
}

constexpr TMeringSegment Seg(float x0, int y0, float x1, int y1) {
    return {x0, x1, static_cast<uint8_t>(y0), static_cast<uint8_t>(y1)};
}

} // namespace

const std::array<std::array<TMeringSegment, MaxMeringSegments>, MeringOrderingCount> MeringLines = {
    {
        // R0
        {{Seg(Order(1, S), 100, Order(1, S), 50), Seg(Order(2, S), 100, Order(1, I), 0),
          Seg(Order(3, S), 100, Order(2, I), 0), Seg(Order(4, S), 100, Order(2, I), 0),
          Seg(Order(5, S), 100, Order(3, I), 0), Seg(Order(6, S), 100, Order(3, I), 0)}},
        // R1
        {{Seg(Order(1, S), 100, Order(1, S), 75), Seg(Order(1, S), 75, Order(1, IS), 50),
          Seg(Order(1, S), 75, Order(2, IS), 50), Seg(Order(1, IS), 50, Order(1, IS), 30),
          Seg(Order(2, IS), 50, Order(2, IS), 30), Seg(Order(2, S), 100, Order(3, IS), 50),
          Seg(Order(3, IS), 50, Order(1, I), 0), Seg(Order(3, S), 100, Order(5, IS), 50),
          Seg(Order(5, IS), 50, Order(2, I), 0), Seg(Order(4, S), 100, Order(6, IS), 50),
          Seg(Order(6, IS), 50, Order(2, I), 0), Seg(Order(5, S), 100, Order(8, IS), 50),
          Seg(Order(8, IS), 50, Order(3, I), 0), Seg(Order(6, S), 100, Order(9, IS), 50)}},
        // R2
        {{Seg(Order(2, IS), 50, Order(3, IIS), 33), Seg(Order(3, IIS), 33, Order(1, I), 0),
          Seg(Order(3, IS), 50, Order(4, IIS), 33), Seg(Order(4, IIS), 33, Order(1, I), 0),
          Seg(Order(5, IS), 50, Order(7, IIS), 33), Seg(Order(7, IIS), 33, Order(2, I), 0),
          Seg(Order(6, IS), 50, Order(8, IIS), 33), Seg(Order(8, IIS), 33, Order(2, I), 0),
          Seg(Order(8, IS), 50, Order(11, IIS), 33), Seg(Order(11, IIS), 33, Order(3, I), 0)}},
        // R3
        {{Seg(Order(3, IIS), 33, Order(4, IIIS), 25), Seg(Order(4, IIIS), 25, Order(1, I), 0),
          Seg(Order(4, IIS), 33, Order(5, IIIS), 25), Seg(Order(5, IIIS), 25, Order(1, I), 0),
          Seg(Order(7, IIS), 33, Order(9, IIIS), 25), Seg(Order(9, IIIS), 25, Order(2, I), 0),
          Seg(Order(8, IIS), 33, Order(10, IIIS), 25), Seg(Order(10, IIIS), 25, Order(2, I), 0),
          Seg(Order(11, IIS), 33, Order(14, IIIS), 25), Seg(Order(14, IIIS), 25, Order(3, I), 0)}},
    }};

const std::array<TMarkerRow, MarkerRowCount> MarkerRows = {{
    {0, 0.1},
    {25, 1 / 46.9},
    {33, 1 / 36.9},
    {50, 1 / 26.9},
    {100, 1 / 16.9},
}};

const std::array<std::array<int, 3>, MeringOrderingCount> MeringMarkers = {{
    {0, 5, 4},
    {0, 3, 4},
    {0, 2, 3},
    {0, 1, 2},
}};

} // namespace dorvane
