/*
 * Keeps the work's history as lists of shared text pieces. Cut turns a text into such a list and
 * looks each piece up in a hash index; Joined turns a list back into its text. The present state
 * stands between two queues: Record pushes it onto the undo queue, Undo and Redo carry it across
 * to the other one. After Undo or Redo the caller must restore the returned text and give its
 * digest with Restored, or the next Record would take the restored work for a new change and drop
 * the redo steps.
 */
#include "state/WorkJournal.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <functional>
#include <unordered_set>

namespace dorvane {

namespace {

// Pieces end where a rolling hash of the last 64 bytes (a gear hash: each byte shifts it one bit
// on) hits a pattern, so that an insertion moves only the pieces around it; pieces stay between
// MinPiece and MaxPiece bytes.
constexpr std::size_t MinPiece = 2048;
constexpr std::size_t MaxPiece = 65536;
// Thirteen bits must be zero, a chance of 1 in 8192. They lie high in the hash because a low bit
// depends on few bytes: bit 0 on the last one alone, bit 48 on the last 49.
constexpr uint64_t BoundaryMask = uint64_t{0x1FFF} << 48; // about 8 KiB a piece on average

// One fixed random number for each byte value (splitmix64 of the byte).
struct TGear {
    uint64_t Values[256];
    TGear() {
        uint64_t x = 0x9E3779B97F4A7C15ull;
        for (uint64_t& v : Values) {
            uint64_t z = (x += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            v = z ^ (z >> 31);
        }
    }
};
const TGear Gear;

const std::string NoName;

} // namespace

TWorkJournal::TState TWorkJournal::Cut(std::string_view text) {
    TState state;
    std::size_t start = 0;
    uint64_t hash = 0;
    const auto keep = [&](std::size_t end) {
        const std::string_view bytes = text.substr(start, end - start);
        const std::size_t key = XXH3_64bits(bytes.data(), bytes.size());
        TPiece piece;
        // Equal hashes do not prove equal bytes, so the contents are compared too. On a collision
        // the new piece takes over the index entry, while the older one lives on in the states
        // that hold it.
        if (auto it = pieces_.find(key); it != pieces_.end())
            if (TPiece shared = it->second.lock(); shared && *shared == bytes) piece = shared;
        if (!piece) {
            piece = std::make_shared<const std::string>(bytes);
            pieces_[key] = piece;
        }
        state.Pieces.push_back(std::move(piece));
        start = end;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        hash = (hash << 1) + Gear.Values[static_cast<unsigned char>(text[i])];
        const std::size_t length = i + 1 - start;
        if ((length >= MinPiece && (hash & BoundaryMask) == 0) || length >= MaxPiece) keep(i + 1);
    }
    // The tail may be shorter than MinPiece; an empty text gives no pieces.
    if (start < text.size()) keep(text.size());
    return state;
}

std::string TWorkJournal::Joined(const TState& state) {
    std::string text;
    std::size_t size = 0;
    for (const TPiece& p : state.Pieces)
        size += p->size();
    text.reserve(size);
    for (const TPiece& p : state.Pieces)
        text += *p;
    return text;
}

bool TWorkJournal::Record(uint64_t digest, std::string_view text, std::string name, bool merge) {
    if (digest == digest_) return false;
    TState now = Cut(text);
    // The state before the step stays at the back of undo_, so one Undo takes back the step with
    // what was merged into it.
    if (merge && !undo_.empty() && undo_.back().Name == name) {
        current_ = std::move(now);
        digest_ = digest;
        redo_.clear();
        Trim();
        return true;
    }
    current_.Name = std::move(name);
    undo_.push_back(std::move(current_));
    current_ = std::move(now);
    digest_ = digest;
    redo_.clear();
    Trim();
    return true;
}

void TWorkJournal::Reset(uint64_t digest, std::string_view text) {
    undo_.clear();
    redo_.clear();
    pieces_.clear();
    current_ = Cut(text);
    digest_ = digest;
}

const std::string& TWorkJournal::UndoName() const {
    return undo_.empty() ? NoName : undo_.back().Name;
}

const std::string& TWorkJournal::RedoName() const {
    return redo_.empty() ? NoName : redo_.front().Name;
}

std::string TWorkJournal::Undo() {
    if (undo_.empty()) return Joined(current_);
    TState before = std::move(undo_.back());
    undo_.pop_back();
    // The state left keeps the name of the step that leads to it again.
    current_.Name = before.Name;
    redo_.push_front(std::move(current_));
    current_ = std::move(before);
    current_.Name.clear();
    return Joined(current_);
}

std::string TWorkJournal::Redo() {
    if (redo_.empty()) return Joined(current_);
    TState after = std::move(redo_.front());
    redo_.pop_front();
    current_.Name = after.Name;
    undo_.push_back(std::move(current_));
    current_ = std::move(after);
    current_.Name.clear();
    return Joined(current_);
}

std::size_t TWorkJournal::StoredBytes() const {
    std::unordered_set<const std::string*> counted;
    std::size_t bytes = 0;
    const auto add = [&](const TState& s) {
        for (const TPiece& p : s.Pieces)
            if (counted.insert(p.get()).second) bytes += p->size();
    };
    add(current_);
    for (const TState& s : undo_)
        add(s);
    for (const TState& s : redo_)
        add(s);
    return bytes;
}

// Drops from the oldest end until both limits hold. The bytes are counted again after each drop,
// since pieces shared with newer states free nothing. The current state is kept even when it alone
// exceeds MaxBytes.
void TWorkJournal::Trim() {
    while (!undo_.empty() &&
           (static_cast<int>(undo_.size()) > MaxSteps || StoredBytes() > MaxBytes))
        undo_.pop_front();
    // Pieces no state holds any more leave the index too.
    for (auto it = pieces_.begin(); it != pieces_.end();)
        it = it->second.expired() ? pieces_.erase(it) : std::next(it);
}

} // namespace dorvane
