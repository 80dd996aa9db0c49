#pragma once
// The history of the work for Undo and Redo: each state the work was in, kept as the text of the
// work file it would be saved as, so that every change the work file keeps (patterns and their
// corrections, offsets and colors, labels, phases, series, lamp, font, smoothing, working area,
// a pattern closed) is one step, whatever made it.
//
// Memory is bounded: the texts are cut into pieces at places their contents choose, and a piece
// that two states share (a pattern neither changed) is kept once. At most MaxSteps steps and
// MaxBytes of pieces in all are kept; a new step beyond either drops the oldest.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dorvane {

class TWorkJournal {
  public:
    static constexpr std::size_t MaxBytes = std::size_t{64} << 20;
    static constexpr int MaxSteps = 100;

    // The window keeps a journal; without one (the command line, the core's own tests) Undo
    // takes back the edits of the patterns' own history (state/UndoHistory.h).
    bool Active = false;

    // The work as it is now, with its digest: when the digest differs from the last one, the
    // state before becomes a step named `name` ("Close of illite-smectite_EG") and the steps to
    // redo are dropped. True when a step was made.
    // With merge the change joins the last step instead (the keys typed into one label).
    bool Record(uint64_t digest, std::string_view text, std::string name, bool merge = false);
    // A new work (opened, loaded, closed): no step before it.
    void Reset(uint64_t digest, std::string_view text);
    // The digest the journal holds the work at: a change is due when the work's differs.
    uint64_t Digest() const { return digest_; }

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The step Undo (Redo) would take back (do again).
    const std::string& UndoName() const;
    const std::string& RedoName() const;
    int UndoSteps() const { return static_cast<int>(undo_.size()); }

    // Moves one step back (forward) and returns the text of the work to restore; the work's
    // digest after restoring is given with Restored.
    std::string Undo();
    std::string Redo();
    void Restored(uint64_t digest) { digest_ = digest; }

    // The bytes the pieces of every state kept take, each piece counted once.
    std::size_t StoredBytes() const;

  private:
    using TPiece = std::shared_ptr<const std::string>;
    struct TState {
        std::vector<TPiece> Pieces;
        std::string Name; // of the step that left this state
    };

    TState Cut(std::string_view text);
    static std::string Joined(const TState& state);
    void Trim();

    TState current_;
    uint64_t digest_ = 0;
    std::deque<TState> undo_; // oldest first
    std::deque<TState> redo_; // next first
    // Pieces by the hash of their bytes, to share them between states.
    std::unordered_map<std::size_t, std::weak_ptr<const std::string>> pieces_;
};

} // namespace dorvane
