#pragma once
// The built-in tables of Méring's diagram: the lines along which the basal reflections of an
// illite/smectite move with the smectite content, for the orderings R0..R3, and the rows of
// squares that mark the pure components' reflections.

#include <array>
#include <cstdint>

namespace dorvane {

// One straight piece of a Méring line: 1/d (Å⁻¹) across, % smectite down.
struct TMeringSegment {
    float x0 = 0.0f;
    float x1 = 0.0f;
    uint8_t y0 = 0;
    uint8_t y1 = 0;
};

constexpr int MeringOrderingCount = 4; // R0..R3
constexpr int MaxMeringSegments = 15;  // a segment with x0 = 0 ends an ordering's list

extern const std::array<std::array<TMeringSegment, MaxMeringSegments>, MeringOrderingCount>
    MeringLines;

// A row of squares at a smectite percentage, one every Spacing in 1/d.
struct TMarkerRow {
    int Percent = 0;
    double Spacing = 0.0; // Å⁻¹
};

constexpr int MarkerRowCount = 5; // codes 0..4
constexpr int NoMarkerRow = 5;    // the code that draws nothing
extern const std::array<TMarkerRow, MarkerRowCount> MarkerRows;

// Three marker codes per ordering.
extern const std::array<std::array<int, 3>, MeringOrderingCount> MeringMarkers;

} // namespace dorvane
