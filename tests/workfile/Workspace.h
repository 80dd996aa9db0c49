#pragma once
// Program states to save and load: a small hand-made one, random ones from a seed, and the
// comparison of everything a work file keeps. Outputs that keep the file in memory or fail.

#include "state/ProgramState.h"
#include "workfile/WorkFileOutput.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dorvane::test {

// Appends an open pattern of n points (counts 100 + 10 i) on the state's grid; the first one
// sets the grid.
TDiffractogram& AddPattern(TProgramState& state, int n, double start, double step,
                           const std::string& name);

// A workspace with 1..15 patterns of 2..4001 points, descriptions of every stored kind, d-line
// series, phases, fonts, working area on or off. Reals are drawn on the grids their formats
// keep, so a loaded state equals it exactly. Loads the built-in minerals.
void RandomWorkspace(TProgramState& state, uint32_t seed);

// Every value a work file keeps, compared with gtest expectations.
void ExpectSameWork(const TProgramState& saved, const TProgramState& loaded);

// The whole file of state as WriteWorkFile gives it.
std::string WorkFileOf(const TProgramState& state);

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// A fresh folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Names of the files in it, sorted.
    std::vector<std::string> Files() const;

  private:
    std::filesystem::path path_;
};

class MemoryOutput : public TWorkFileOutput {
  public:
    std::string Bytes;
    bool Committed = false;
    bool Open(const std::string&) override { return true; }
    bool Write(std::string_view bytes) override {
        Bytes.append(bytes);
        return true;
    }
    bool Commit() override { return Committed = true; }
    void Discard() override { Bytes.clear(); }
    int Error() const override { return 0; }
};

// The real output, failing after `limit` bytes the way a full disk does (or by throwing, or
// at the final sync).
class FailingOutput : public TWorkFileOutput {
  public:
    enum class How { DiskFull, Throws, SyncFails };
    FailingOutput(size_t limit, How how) : limit_(limit), how_(how) {}

    bool Open(const std::string& target) override { return real_.Open(target); }
    bool Write(std::string_view bytes) override {
        if (how_ == How::SyncFails || written_ + bytes.size() <= limit_) {
            written_ += bytes.size();
            return real_.Write(bytes);
        }
        if (how_ == How::Throws) throw std::runtime_error("broken writer");
        const size_t part = limit_ - written_;
        written_ = limit_;
        real_.Write(bytes.substr(0, part));
        error_ = ENOSPC;
        real_.NoteWriterError(error_);
        return false;
    }
    bool Commit() override {
        if (how_ != How::SyncFails) return real_.Commit();
        error_ = EIO;
        real_.NoteWriterError(error_);
        return false;
    }
    void Discard() override { real_.Discard(); }
    int Error() const override { return error_ ? error_ : real_.Error(); }
    std::string FailureReason() const override { return real_.FailureReason(); }

  private:
    TAtomicFileOutput real_;
    size_t limit_;
    How how_;
    size_t written_ = 0;
    int error_ = 0;
};

} // namespace dorvane::test
