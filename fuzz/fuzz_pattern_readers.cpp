// The program's own diffractogram readers on any bytes. The first byte chooses the reader (byte
// % n, n the rows of the formats table with a reader of their own: OwnReaderFormats) and, when
// (byte / n) is odd, a limit of 6 points instead of MaxPoints, so the stop rules are met at both
// sizes. The rest is the file. pattern_reader_bytes prints these bytes for fuzz.sh's seeds.

#include "FuzzChecks.h"
#include "core/Diffractogram.h"
#include "core/DiffractogramFormats.h"
#include "core/Text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using fuzzcheck::Require;

bool IsKnownRefusal(const dorvane::TReadResult& r) {
    return (r.Message == "Wrong file format" && r.Title == "Sorry!") ||
           (r.Message == "Too many zones" && r.Title == "Sorry") ||
           (r.Message == "All zones must have same stepsize" && r.Title == "Sorry");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto own = dorvane::OwnReaderFormats();
    const dorvane::TDiffractogramFormat& format = own[data[0] % own.size()];
    Require(format.Read != nullptr, "the row has a reader of its own");
    const int limit = (data[0] / own.size()) % 2 ? 6 : dorvane::MaxPoints;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // Exactly Limit + 1 slots on the heap, so a write beyond them is caught.
    const auto values = std::make_unique<int32_t[]>(static_cast<std::size_t>(limit) + 1);
    const dorvane::TReadResult r =
        dorvane::ReadDiffractogramBytes(bytes, format, "/fuzz/input.x", values.get(), limit);
    if (!r.Ok) {
        Require(IsKnownRefusal(r), "a refusal shows one of the known message boxes");
        return 0;
    }
    Require(r.LastIndex >= 0 && r.LastIndex <= limit, "LastIndex within the slots");
    Require(r.TLampIndex >= -1 && r.TLampIndex <= 2, "a known lamp");
    Require(std::isfinite(r.ReadStart) && std::isfinite(r.ReadStep), "a usable grid");
    Require(dorvane::IsValidUtf8(r.ReadName), "a UTF-8 name");
    long long sum = 0; // touch every point so uninitialised slots would show under MSan
    for (int i = 0; i <= r.LastIndex; ++i)
        sum += values[i];
    (void)sum;
    return 0;
}
