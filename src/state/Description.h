#pragma once
// One description (a label on the chart) and its kinds. The list of descriptions lives in the
// program state; Descriptions.h holds the operations on it.

#include "platform/Color.h"
#include "platform/Font.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace dorvane {

// Kinds.
constexpr uint8_t okPeak = 0;
constexpr uint8_t okPoint = 1;
constexpr uint8_t okRefLine = 2;
constexpr uint8_t okLabel = 3;
constexpr uint8_t okLegend = 4;
constexpr uint8_t okOrderingMark = 5;
constexpr uint8_t okMeringMark = 6;

// Alignments of the text block against TextX.
constexpr uint8_t AlignLeftOfX = 0;  // the text ends at TextX
constexpr uint8_t AlignCentred = 1;  // centred on TextX
constexpr uint8_t AlignRightOfX = 2; // the text starts at TextX

constexpr int MaxLabelLines = 8;
constexpr int MaxLabelLineLength = 50; // characters

class TDescription {
  public:
    explicit TDescription(uint8_t kind) : Kind(kind) {}

    bool Hidden = false;
    uint8_t Kind = okPeak;
    int32_t RangeFirst = 0;
    int32_t RangeLast = 0;
    int32_t DiffractogramNo = 0;
    double TextX = 0.0;
    double AnchorX = 0.0;
    int32_t TextY = 0;
    int32_t AnchorY = 0;
    uint8_t Alignment = AlignLeftOfX;
    bool Moving = false;
    int32_t Area = 0;
    std::vector<std::string> Lines; // UTF-8, top line first
    TFont Font;
    TColor LineColor = 0;
    int32_t LineStyle = 0;
    // Å: the wavelength the d in the text was worked out with (the lamp chosen then); 0 for a
    // description with no d in it.
    double Wavelength = 0.0;
};

// The kinds whose text gives a d-spacing, worked out with the lamp of the moment.
inline bool ShowsD(uint8_t kind) {
    return kind == okPeak || kind == okPoint || kind == okRefLine;
}

// A mark would be created while the list is full.
class ETooManyDescriptions : public std::exception {
  public:
    const char* what() const noexcept override { return "Too many descriptions"; }
};

} // namespace dorvane
