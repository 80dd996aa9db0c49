// Our own readers of today's laboratory formats on any bytes. The first byte chooses the
// reader: byte % 7 == 0 Bruker RAW, 1 XRDML, 2 UXD (the fixed layout, then the keywords), 3
// RASX on the rest as the archive, 4 RASX on an archive made here with the rest as its one
// profile (and a fixed conditions part), so the profile is fuzzed past the archive's checksums,
// 5 GSAS, 6 RASX with the rest as the conditions of a fixed profile. When (byte / 7) is odd the
// caller has room for 6 points instead of 65,536, and range (byte / 14) % 3 is asked for.

#include "FuzzChecks.h"
#include "core/DiffractogramFormats.h"
#include "core/Radiation.h"
#include "core/Text.h"

#include <zip.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using fuzzcheck::Require;

// A zip archive in memory holding the given parts.
std::string ArchiveOf(const std::vector<std::pair<const char*, std::string_view>>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (const auto& [name, text] : parts) {
        zip_source_t* part = zip_source_buffer_create(text.data(), text.size(), 0, &error);
        zip_file_add(archive, name, part, ZIP_FL_OVERWRITE);
    }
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

constexpr std::string_view Conditions =
    "<?xml version=\"1.0\"?><MeasurementConditions><HWConfigurations><XrayGenerator>"
    "<TargetName>Cu</TargetName><WaveType>Ka1</WaveType><WavelengthKalpha1>1.540593"
    "</WavelengthKalpha1></XrayGenerator></HWConfigurations><ScanInformation><AxisName>TwoTheta"
    "</AxisName><Start>2</Start><Step>0.02</Step><Speed>1</Speed><IntensityUnit>cps"
    "</IntensityUnit></ScanInformation></MeasurementConditions>";
constexpr std::string_view Profile = "2.00\t10\t1\n2.02\t20\t2\n2.04\t30\t1\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int mode = data[0] % 7;
    const int limit = (data[0] / 7) % 2 ? 6 : dorvane::MaxReadPoints - 1;
    const int range = (data[0] / 14) % 3;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string bytes(rest);
    if (mode == 4)
        bytes = ArchiveOf(
            {{"Data0/Profile0.txt", rest}, {"Data0/MesurementConditions0.xml", Conditions}});
    else if (mode == 6)
        bytes =
            ArchiveOf({{"Data0/Profile0.txt", Profile}, {"Data0/MesurementConditions0.xml", rest}});
    static const char* const Paths[] = {"/fuzz/input.raw",  "/fuzz/input.xrdml", "/fuzz/input.uxd",
                                        "/fuzz/input.rasx", "/fuzz/input.rasx",  "/fuzz/input.gsa",
                                        "/fuzz/input.rasx"};

    // Exactly Limit + 1 slots on the heap, so a write beyond them is caught.
    const auto values = std::make_unique<int32_t[]>(static_cast<std::size_t>(limit) + 1);
    const dorvane::TReadResult r =
        dorvane::ReadDiffractogramFileBytes(bytes, Paths[mode], values.get(), limit, range);
    if (!r.Ok) {
        Require(!r.Message.empty() && !r.Title.empty(), "a refusal says what and why");
        Require(dorvane::IsValidUtf8(r.Message), "a UTF-8 refusal");
        return 0;
    }
    // The fixed-layout UXD reader may leave one point; the dialog refuses such a grid later.
    Require(r.LastIndex >= 0 && r.LastIndex <= limit, "LastIndex within the slots");
    Require(r.TLampIndex >= -1 && r.TLampIndex < dorvane::FixedLampCount, "a known lamp");
    // The fixed-layout UXD reader keeps its files as it always read them, a step of 0 too (the
    // dialog refuses such a grid); the new readers give a usable one.
    Require(mode == 2 ||
                (std::isfinite(r.ReadStart) && std::isfinite(r.ReadStep) && r.ReadStep > 0.0),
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
