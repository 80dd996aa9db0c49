#pragma once
// The resize window's logic: moving and stretching each stacked curve with two scroll bars and
// multiplying a curve's tail from a chosen angle. Only display fields change, never intensities.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace dorvane {

constexpr int ResizeRowCount = MaxDiffractograms;
constexpr int NoRow = -1;
inline const std::string EmptyRowName = "empty";

// Row r shows diffractogram 14 - r: the last opened on top, the first opened in the bottom row.
// Returns that list position, or -1 for no row, an "empty" row or a single open diffractogram
// (whose row cannot be chosen).
int DiffractogramOfRow(int row, int diffractogramCount);
std::array<std::string, ResizeRowCount> ResizeRowNames(const TProgramState& state);

// A bar position from the part of a span: 100 - Round(part / whole × 100), kept to 0..100.
int BarPosition(double part, double whole);

// The bars' positions for diffractogram j when its row is chosen, with the ceiling G. Empty
// when the bar cannot be used: the offset bar of the first diffractogram, and any bar whose
// span is zero (curves moved onto each other, an all-zero pattern, no room under the ceiling),
// because every position would give the same offset or a zero scale.
std::optional<int> OffsetPositionForRow(const TProgramState& state, int j);
std::optional<int> ScalePositionForRow(const TProgramState& state, int j, int32_t ceiling);

// The change rules: the offset or scale of diffractogram j at a bar position. The scale is
// empty for a pattern whose MaxCount is not positive (nothing to stretch).
int32_t OffsetAtPosition(const TProgramState& state, int j, int position);
std::optional<double> ScaleAtPosition(const TProgramState& state, int j, int32_t ceiling,
                                      int position);

// The edit check of "Int. above" and "multiply by": both real numbers, the angle inside the
// pattern and 0.99 <= factor <= 999. Gives the factor and the angle's point index.
struct TMultiplyValues {
    double Factor = 1.0;
    int32_t From = 0;
};
std::optional<TMultiplyValues> CheckMultiplyTexts(const std::string& kat, const std::string& faktor,
                                                  const TChart& chart);

struct TResizeBar {
    int Position = 0; // 0 top .. 100 bottom
    bool Enabled = false;
};

// What the window shows and holds while it is open. The Qt window mirrors these fields.
class TResizeModel {
  public:
    TResizeModel(TProgramState& state, TUiHost& host) : state_(state), host_(host) {}

    // Showing the window: take the ceiling G and the keep-fitted flag, fill the rows, choose no
    // row, disable the main window.
    void Open();
    // The radio group's click (NoRow for none).
    void ChooseRow(int row);
    // The user moved a bar; a disabled bar or an unchanged position does nothing.
    void MoveOffsetBar(int position);
    void MoveScaleBar(int position);
    // The edits' texts changed; each runs the edit check.
    void SetKat(const std::string& text);
    void SetFaktor(const std::string& text);
    // The accepted factor from the accepted point on, for the chosen diffractogram.
    void Multiply();
    // Empty the edits and enable the main window.
    void Close();

    // The chosen row's diffractogram, or -1.
    int ChosenDiffractogram() const { return DiffractogramOfRow(Row, state_.DiffractogramCount); }

    std::array<std::string, ResizeRowCount> Rows;
    bool RowsEnabled = false;
    int Row = NoRow;
    TResizeBar OffsetBar;
    TResizeBar ScaleBar;
    std::string Kat;
    std::string Faktor;
    bool MultEnabled = false;

    int32_t G = 0;           // 3 × FullMax when the window opened
    bool KeepFitted = false; // the chart was not zoomed vertically then
    TMultiplyValues Accepted;

  private:
    void SetOffsetPosition(int position);
    void SetScalePosition(int position);
    void OffsetBarChange();
    void ScaleBarChange();
    void AfterChange();
    void EditCheck();

    TProgramState& state_;
    TUiHost& host_;
};

} // namespace dorvane
