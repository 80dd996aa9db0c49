// The program's own diffractogram readers on any bytes. The first byte chooses the reader (byte %
// 9: the first nine rows of the formats table, those with a reader of their own) and, when
// (byte / 9) is odd, a limit of 6 points instead of 4000, so the stop rules are met at both
// sizes. The rest is the file.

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
    const dorvane::TDiffractogramFormat& format = dorvane::DiffractogramFormats()[data[0] % 9];
    Require(format.Read != nullptr, "the first nine rows have a reader of their own");
    const int limit = (data[0] / 9) % 2 ? 6 : dorvane::MaxPoints;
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
