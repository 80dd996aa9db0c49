#pragma once
// Undo of the edits that change a pattern's intensities for good: Cut off, Remove in the
// background-removal window and the LB correction.
//
// A step is taken just before such an edit and holds the pattern as it was then: Counts and
// SmoothedCounts (all their slots), LBCorrected and the other edit flags, and the smoothing
// degree in force. Undo puts exactly these back; when the smoothing degree has changed since,
// SmoothedCounts are computed anew from the restored Counts with the current degree instead
// (UndoEdit), so that the pattern looks like every other one. Nothing else of the pattern is kept
// or restored: the edits touch nothing else (MaxCount, Offset, Scale, the multiplier, the name and
// the color stay as the user set them).
//
// Memory is bounded: at most MaxUndoSteps steps in all (about 32 KB each, 512 KB for a pattern
// of 65,536 points), shared by every pattern; remembering one more drops the oldest.
//
// Diffractograms are known by their address only. The history never reads a pattern through an
// address it holds: Undo looks the address up among the patterns the caller says are open and
// works on that live record, and Forget drops a closed pattern's steps before its address can
// be reused by the next one opened.

#include "core/Diffractogram.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace dorvane {

enum class UndoKind { CutOff, BackgroundRemoval, LBCorrection };

constexpr int MaxUndoSteps = 20;

class TUndoHistory {
  public:
    // Called just before the edit, with the pattern still unchanged.
    void Remember(const TDiffractogram* d, UndoKind kind, int smoothHalfWidth);
    // Takes back the newest step of d when the edit it was taken for changed nothing after
    // all (a zero-width cut, a pattern already LB-corrected). Other steps stay.
    void Withdraw(const TDiffractogram* d);

    bool CanUndo() const { return !steps_.empty(); }
    int StepCount() const { return static_cast<int>(steps_.size()); }
    // The kind of the step Undo would take back; only while CanUndo.
    UndoKind LastKind() const;

    // Restores the pattern of the newest step among the open ones (the first `count` entries of
    // `open`) and drops that step; returns it, or null when nothing could be undone. Its
    // SmoothedCounts come back only when the step's smoothing degree is smoothHalfWidth; else
    // they are the caller's to compute (UndoEdit of processing/Smoothing.h does both). The
    // caller repaints and updates the menus. A step whose pattern is not open (Forget was
    // missed) is dropped without touching anything.
    struct TUndone {
        TDiffractogram* Diffractogram = nullptr;
        bool SmoothedCountsRestored = false;
    };
    TUndone Undo(std::span<const std::unique_ptr<TDiffractogram>> open, int count,
                 int smoothHalfWidth);

    // The pattern is closed: its steps go, the others' stay.
    void Forget(const TDiffractogram* d);
    // Close all, Load work: nothing left to undo.
    void Clear() { steps_.clear(); }

  private:
    struct Step {
        const TDiffractogram* Diffractogram; // identity only, never dereferenced
        UndoKind Kind;
        int SmoothHalfWidth;
        TCounts Counts;
        TCounts SmoothedCounts;
        bool LBCorrected;
        bool BackgroundRemoved;
        bool CutOff;
    };
    std::vector<std::unique_ptr<Step>> steps_; // oldest first
};

// The menu rule: "&Undo" is enabled when something can be undone and no command is armed.
bool UndoEnabled(const TUndoHistory& history, bool selectionArmed);

} // namespace dorvane
