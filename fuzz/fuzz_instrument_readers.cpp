// The readers of current instruments' formats of our own on any bytes. The first byte chooses
// the reader: byte % 3 == 0 the RAS reader on the rest; 1 the BRML reader on the rest as the
// archive; 2 the BRML reader on an archive made here with the rest as its one RawData part,
// so the XML is fuzzed past the archive's checksums. When (byte / 3) is odd the caller has room
// for 6 points instead of 65,536, and range (byte / 6) % 3 is asked for.

#include "FuzzChecks.h"
#include "core/DiffractogramFormats.h"
#include "core/Radiation.h"
#include "core/Text.h"

#include <zip.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using fuzzcheck::Require;

// A zip archive in memory holding text as Experiment0/RawData0.xml.
std::string ArchiveOf(std::string_view text) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_source_t* part = zip_source_buffer_create(text.data(), text.size(), 0, &error);
    zip_file_add(archive, "Experiment0/RawData0.xml", part, ZIP_FL_OVERWRITE);
    zip_close(archive);
    std::string bytes;
    if (zip_source_open(buffer) == 0) {
        char piece[4096];
        for (zip_int64_t n; (n = zip_source_read(buffer, piece, sizeof piece)) > 0;)
            bytes.append(piece, static_cast<std::size_t>(n));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int mode = data[0] % 3;
    const int limit = (data[0] / 3) % 2 ? 6 : dorvane::MaxReadPoints - 1;
    const int range = (data[0] / 6) % 3;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string bytes = mode == 2 ? ArchiveOf(rest) : std::string(rest);
    const char* path = mode == 0 ? "/fuzz/input.ras" : "/fuzz/input.brml";

    // Exactly Limit + 1 slots on the heap, so a write beyond them is caught.
    const auto values = std::make_unique<int32_t[]>(static_cast<std::size_t>(limit) + 1);
    const dorvane::TReadResult r =
        dorvane::ReadDiffractogramFileBytes(bytes, path, values.get(), limit, range);
    if (!r.Ok) {
        Require(!r.Message.empty() && !r.Title.empty(), "a refusal says what and why");
        Require(dorvane::IsValidUtf8(r.Message), "a UTF-8 refusal");
        return 0;
    }
    Require(r.LastIndex >= 1 && r.LastIndex <= limit, "LastIndex within the slots");
    Require(r.TLampIndex >= -1 && r.TLampIndex < dorvane::FixedLampCount, "a known lamp");
    Require(std::isfinite(r.ReadStart) && std::isfinite(r.ReadStep) && r.ReadStep > 0.0,
            "a usable grid");
    Require(r.Wavelength >= 0.0 && std::isfinite(r.Wavelength), "a usable wavelength");
    Require(dorvane::IsValidUtf8(r.ReadName), "a UTF-8 name");
    Require(r.Ranges.empty() || r.Range < static_cast<int>(r.Ranges.size()), "the range read");
    long long sum = 0; // touch every point so uninitialised slots would show under MSan
    for (int i = 0; i <= r.LastIndex; ++i)
        sum += values[i];
    (void)sum;
    return 0;
}
