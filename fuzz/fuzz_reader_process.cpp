// The boundary between the window and the reader program: every input is read by the real
// dorvane-read of this build under its limits, as File › Open reads a file of another
// instrument (see FuzzExtensions.h for the first byte). Whatever the reader does with it, the
// window's side must come back in time with a pattern, a known refusal or "could not be read
// safely", and never write past the slots it gave.

#include "FuzzChecks.h"
#include "FuzzExtensions.h"
#include "core/ReaderProcess.h"
#include "core/Text.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using fuzzcheck::Require;

// Besides the reader's own refusals, the window may say the file could not be read safely.
bool IsKnownRefusal(const dorvane::TReadResult& r) {
    return fuzzcheck::IsKnownOtherFormatRefusal(r) ||
           (r.Message.rfind(dorvane::UnsafeReadMessage, 0) == 0 && r.Title == "Sorry!");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const dorvane::fuzz::FuzzFile file = dorvane::fuzz::FuzzFileOf(data[0]);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    dorvane::TReaderLimits limits;
    limits.MemoryBytes = std::size_t{512} << 20;
    limits.CpuSeconds = 2;
    limits.WallMilliseconds = 3000;
    const auto values = std::make_unique<int32_t[]>(static_cast<std::size_t>(file.Limit) + 1);
    const auto start = std::chrono::steady_clock::now();
    const dorvane::TReadResult r = dorvane::RunReader(
        DORVANE_READER_PROGRAM, limits, bytes, file.Path, values.get(), file.Limit, file.Range);
    const auto took = std::chrono::steady_clock::now() - start;
    // The wall-clock limit holds, with room for killing and reaping.
    Require(took < std::chrono::milliseconds(limits.WallMilliseconds + 1000),
            "the reader is stopped at its wall-clock limit");
    Require(r.Message.find("missing") == std::string::npos, "the reader program is there");
    if (!r.Ok) {
        Require(IsKnownRefusal(r), "a refusal shows one of the known message boxes");
        return 0;
    }
    Require(r.LastIndex >= 0 && r.LastIndex <= file.Limit, "LastIndex within the slots");
    Require(std::isfinite(r.ReadStart) && std::isfinite(r.ReadStep), "a usable grid");
    Require(dorvane::IsValidUtf8(r.ReadName), "a UTF-8 name");
    return 0;
}
