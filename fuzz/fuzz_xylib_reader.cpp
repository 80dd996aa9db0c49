// The whole choice of reader on any bytes: the own ".uxd", ".udf" and ".dat" readers with xylib
// behind them, and xylib alone for other extensions. The first byte chooses the file name's
// extension (byte % 7, in the order of Extensions) and, when (byte / 7) is odd, a limit of 6
// points instead of 65,536; (byte / 14) % 2 asks for the second range. The rest is the file.

#include "core/Dyfraktogram.h"
#include "core/Text.h"
#include "core/PatternFormats.h"
#include "core/Radiation.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

const char* const Extensions[7] = {".xy", ".uxd", ".udf", ".xrdml", ".csv", ".raw", ".dat"};

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool IsKnownRefusal(const dorvane::PatternReadResult& r) {
    return (r.Message == "Wrong file format" && r.Title == "Sorry!") ||
           (r.Message == "Unknown file type" && r.Title == "Caution") ||
           (r.Message.rfind("This .raw file is not a Bruker RAW file", 0) == 0 &&
            r.Title == "Caution") ||
           (r.Message.rfind("The file holds ", 0) == 0 && r.Title == "Sorry!") ||
           (r.Message.rfind("Too many zones", 0) == 0) ||
           (r.Message == "All zones must have same stepsize") ||
           (r.Message.rfind("Point ", 0) == 0 && EndsWith(r.Message, " is not on the file's angle grid") &&
            r.Title == "Sorry!");
}

} // namespace

// xylib keeps the data set of a file whose reading broke off (a few hundred bytes); that is the
// library's and would stop every run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libxy.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string path = std::string("/fuzz/input") + Extensions[data[0] % 7];
    const int limit = (data[0] / 7) % 2 ? 6 : dorvane::MaxReadPoints - 1;
    const int range = (data[0] / 14) % 2;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // Exactly Limit + 1 slots on the heap, so a write beyond them is caught.
    const auto values = std::make_unique<int32_t[]>(static_cast<std::size_t>(limit) + 1);
    const dorvane::PatternReadResult r =
        dorvane::ReadPatternFileBytes(bytes, path, values.get(), limit, range);
    if (!r.Ok) {
        Require(IsKnownRefusal(r), "a refusal shows one of the known message boxes");
        return 0;
    }
    Require(r.LastIndex >= 0 && r.LastIndex <= limit, "LastIndex within the slots");
    Require(r.LampIndex >= -1 && r.LampIndex < dorvane::FixedLampCount, "a known lamp");
    Require(r.Wavelength >= 0.0 && std::isfinite(r.Wavelength), "a usable wavelength");
    Require(std::isfinite(r.ReadStart) && std::isfinite(r.ReadStep), "a usable grid");
    Require(dorvane::IsValidUtf8(r.ReadName), "a UTF-8 name");
    long long sum = 0; // touch every point so uninitialised slots would show under MSan
    for (int i = 0; i <= r.LastIndex; ++i)
        sum += values[i];
    Require(r.ReadMaxCount >= 0, "a greatest count of at least 0");
    (void)sum;
    return 0;
}
