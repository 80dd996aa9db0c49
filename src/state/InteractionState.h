#pragma once
// The armed commands and the state of the mouse gesture on the chart. Plain flags, all false
// at start-up; the mouse handlers and the arming commands change them.

#include "state/PeakSelection.h"

#include <array>
#include <cstdint>
#include <string>

namespace dorvane {

constexpr int MaxOrderingEntries = 15;
constexpr int MaxMeringEntries = 10;

struct TOrderingEntry {
    double TwoTheta = 0.0; // of the maximum
    int32_t Area = 0;
};

// Which items of the chart's popup menu the last right press showed.
struct TPopupItems {
    bool FormatFont = false;
    bool ChangeLabel = false;
    bool ChangeColor = false;
    bool ChangeStyle = false;
    bool Remove = false;
    bool Describe = false;
    friend bool operator==(const TPopupItems&, const TPopupItems&) = default;
};

// The description-options window's check boxes; the descriptions read them when they are
// built.
struct TDescriptionOptions {
    // Peak description.
    bool d_spac2 = true;    // "d-spacing"
    bool intensywn = false; // "max intensity"
    bool area = false;      // "peak area"
    bool beta = false;      // "FWHM"
    bool beta_i = false;    // "integral width"
    // Point description.
    bool d_spac = true;          // "d - spacing"
    bool kat = false;            // "2theta angle"
    bool fullDescription = true; // "Add '2th: ' or 'd: '"
    friend bool operator==(const TDescriptionOptions&, const TDescriptionOptions&) = default;
};

// The armed commands. Stop method clears them all at once.
struct TModeFlags {
    bool SelectionArmed = false;
    bool LabelMode = false;
    bool PointParamMode = false;
    bool ReferenceLineMode = false;
    bool PeakParamMode = false;
    bool SmectiteMctMode = false;
    bool IlliteMctMode = false;
    bool SeriesMode = false;
    bool CutOffMode = false;
    bool BwaMode = false;
    bool OrderingMode = false;
    bool MeringMode = false;
};

// What the range window asks for: a range to zoom to, a band for Peak param, a position for
// Point param; and in which unit the numbers are typed.
enum class TRangePurpose { Zoom, PeakParam, PointParam };
enum class TRangeUnit { TwoTheta, D };

// The page the LpG2 window opens on when the interaction shows it.
enum class TLpG2Opening { Bwa, Reichweite };

struct TInteractionState : TModeFlags {
    TModeFlags& Modes() { return *this; }

    // Gesture state.
    bool ZoomBandActive = false;
    bool SelectionBandActive = false;
    int32_t BandStartX = 0;
    int32_t BandEndX = 0;
    int32_t BandY = 0;
    bool PlacingNewDescription = false;
    bool MovingDescription = false;
    bool PlacingLegend = false;
    bool LegendAwaitingClick = false;
    bool MeasuredAwaitingClick = false;
    bool MovingDLines = false;
    bool DraggedOutside = false;
    int32_t HitDescriptionIndex = -1;
    int32_t HitDLineIndex = 0;
    int32_t HitPhaseIndex = 0;
    int32_t HitRefLineIndex = -1;
    int32_t HitCurveIndex = 0;
    int32_t ReflectionOrder = 1;
    // The series being dragged (1-based), while MovingDLines.
    int32_t DraggedDLine = 0;
    // The keyboard's read-out cursor: the point it stands on, -1 while it is hidden; and
    // whether the selection band in progress was started with Enter at the cursor.
    int32_t CursorPoint = -1;
    bool KeyboardBand = false;
    // The range window: what it asks for now, the unit last chosen.
    TRangePurpose RangePurpose = TRangePurpose::Zoom;
    TRangeUnit RangeUnit = TRangeUnit::TwoTheta;

    TPopupItems PopupItems;
    TDescriptionOptions Options;
    TPeakSelection PeakSelection;

    // The collections of the clay methods, used unless those methods take them over.
    std::array<TOrderingEntry, MaxOrderingEntries> OrderingList{};
    int32_t OrderingCount = 0;
    std::array<double, MaxMeringEntries> MeringList{};
    int32_t MeringCount = 0;

    // What the windows the interaction opens show, written before it shows them.
    // Change style: the style cell (of a phase, a series or a reference line) to edit.
    int32_t* LineStyleTarget = nullptr;
    // BWA analysis of the peak in PeakSelection, or the Reichweite page on OrderingList.
    TLpG2Opening LpG2Opening = TLpG2Opening::Bwa;
    // Illite MCT: the measured thickness ("" when none could be measured), and whether the
    // reflection is not the 003 one (a heated, K-exchanged sample).
    std::string IlliteThickness;
    bool IlliteHeated = false;
};

} // namespace dorvane
