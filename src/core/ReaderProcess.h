#pragma once
// Files of other instruments are read by the reader program "dorvane-read" (xylib behind the
// protocol of ReaderProtocol.h), started for each file beside the running program, under a
// memory limit, a processor-time limit and a wall-clock limit, with no descriptor of ours but
// its socket. A crash, a runaway or a leak of the library then ends that process only, and the
// file is refused with "This file could not be read safely: ..." / "Sorry!".

#include "core/DiffractogramReaders.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dorvane {

inline constexpr const char* ReaderProgramName = "dorvane-read";
inline constexpr const char* UnsafeReadMessage = "This file could not be read safely: ";

struct TReaderLimits {
    std::size_t MemoryBytes = std::size_t{1} << 30; // address space of the reader
    int CpuSeconds = 5;
    int WallMilliseconds = 10000; // then it is killed
    bool KeepStderr = false;      // for fuzzing and debugging: the reader's diagnostics show
};

// "dorvane-read" in the folder of the running executable (never looked up on PATH).
std::string DefaultReaderProgram();
// The reader ReadDiffractogramThroughReader starts; tests and benchmarks point it at their build.
// An empty path goes back to DefaultReaderProgram().
void SetReaderProgram(std::string program);
std::string ReaderProgram();

// Reads bytes (the file, already read and capped) as xylib does, in the reader program, with the
// contract of ReadDiffractogramWithXylib: path for the type guess and the name, range from 0,
// Values has Limit + 1 slots and nothing beyond them is written, formatName (when given) the format
// xylib took the file for.
TReadResult ReadDiffractogramThroughReader(std::string_view bytes, std::string_view path,
                                           int32_t* Values, int Limit, int range = 0,
                                           std::string* formatName = nullptr);

// The same with a given program and limits.
TReadResult RunReader(const std::string& program, const TReaderLimits& limits,
                      std::string_view bytes, std::string_view path, int32_t* Values, int Limit,
                      int range = 0, std::string* formatName = nullptr);

// While an object of this class lives (on the thread that made it), the files read through the
// reader program share one reader process instead of starting one each: the commands that read
// many files (--measure, --convert, several files opened or dropped at once) hold one around
// their loop. Each file keeps its own limits (processor time and wall clock counted from its
// request, the memory limit of the process); after any refusal or failure the process is ended
// and the next file gets a fresh one. Batches do not nest: an inner one is the outer one.
class TReaderBatch;

// While an object of this class lives (on the thread that made it), a read through the reader
// program gives up as soon as cancelled is set: the reader is ended and the read refused, for
// nobody waits for it any longer.
class TReadCancelScope {
  public:
    explicit TReadCancelScope(const std::atomic<bool>& cancelled);
    ~TReadCancelScope();
    TReadCancelScope(const TReadCancelScope&) = delete;
    TReadCancelScope& operator=(const TReadCancelScope&) = delete;

  private:
    const std::atomic<bool>* previous_;
};

class TReaderBatch {
  public:
    TReaderBatch();
    ~TReaderBatch();
    TReaderBatch(const TReaderBatch&) = delete;
    TReaderBatch& operator=(const TReaderBatch&) = delete;
    // Reader processes started so far on this thread, in batches or not (for tests).
    static int ProcessesStarted();

  private:
    bool outermost_;
};

} // namespace dorvane
