// Bruker (Siemens) RAW, little-endian binary. The four versions share nothing but the idea: a
// file header with the tube's lines, then ranges, each a header and one float32 count per step.
//
//   v1 "RAW ":    ranges from byte 4, each a 152-byte header (steps u32 @0, step f32 @8, start
//                 f32 @20, sample 32 chars @36, Kα1 f32 @68, Kα2 f32 @72, "another range
//                 follows" u32 @148) and its counts; a following range may repeat "RAW ".
//   v2 "RAW2":    ranges u16 @4, sample 32 chars @8, anode @186, Kα1 f32 @190, Kα2 @194,
//                 Kα2/Kα1 ratio @198; ranges from byte 256: header length u16 @0, steps u16
//                 @2, step f32 @12, start f32 @16, the counts after the header.
//   v3 "RAW1.01": ranges u32 @12, sample 60 chars @326, anode 4 chars @608, Kα mean, Kα1, Kα2,
//                 Kβ, Kα2/Kα1 ratio f64 @616…648; ranges from byte 712: header length u32 @0,
//                 steps u32 @4, start 2θ f64 @16, step f64 @176, bytes per step u32 @252, extra
//                 header u32 @256, the counts after both headers.
//   v4 "RAW4.00": records from byte 61, each tag u32 and length u32: tag 10 a text pair (key 24
//                 chars @12, value @36), tag 30 the tube (Kα mean … ratio f64 @72…104, anode
//                 @116); a range header has tag 0 or 160 and 160 bytes: start f64 @72, step f64
//                 @80, steps u32 @88, bytes per step u32 @136, extra bytes u32 @140; the counts
//                 follow the extra bytes.

#include "core/LabFormatReaders.h"

#include "core/Text.h"
#include "core/XylibMetadata.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace dorvane {

namespace {

[[noreturn]] void Refuse(const std::string& why) {
    throw EInstrumentFileRefusal{"This Bruker RAW file cannot be read: " + why};
}

// Little-endian fields at absolute offsets; a field past the end refuses the file.
class TBytes {
  public:
    explicit TBytes(std::string_view bytes) : b_(bytes) {}
    std::size_t Size() const { return b_.size(); }
    bool Has(std::size_t at, std::size_t n) const { return at <= b_.size() && n <= b_.size() - at; }
    void Need(std::size_t at, std::size_t n, const char* what) const {
        if (!Has(at, n)) Refuse(std::string("it ends inside ") + what);
    }
    uint32_t U32(std::size_t at) const {
        Need(at, 4, "a header");
        const auto* p = reinterpret_cast<const unsigned char*>(b_.data() + at);
        return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
    uint16_t U16(std::size_t at) const {
        Need(at, 2, "a header");
        const auto* p = reinterpret_cast<const unsigned char*>(b_.data() + at);
        return static_cast<uint16_t>(p[0] | p[1] << 8);
    }
    float F32(std::size_t at) const {
        const uint32_t u = U32(at);
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    double F64(std::size_t at) const {
        const uint64_t u = uint64_t{U32(at)} | uint64_t{U32(at + 4)} << 32;
        double d;
        std::memcpy(&d, &u, sizeof d);
        return d;
    }
    const char* Data() const { return b_.data(); }
    bool Starts(std::size_t at, std::string_view magic) const {
        return Has(at, magic.size()) && b_.substr(at, magic.size()) == magic;
    }
    // A fixed-width text field: up to its first NUL, blanks around it dropped, as UTF-8.
    std::string Text(std::size_t at, std::size_t n) const {
        Need(at, n, "a header");
        std::string_view s = b_.substr(at, n);
        s = s.substr(0, s.find('\0'));
        while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
            s.remove_suffix(1);
        while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
            s.remove_prefix(1);
        return TextFromFile(s);
    }

  private:
    std::string_view b_;
};

// A float32 field as the decimal the instrument wrote: 4.98f is 4.98, not 4.980000019.
double Decimal(float f) {
    if (!std::isfinite(f)) return NAN;
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(f));
    return std::strtod(text, nullptr);
}

// The tube's lines as the header states them; 0 or NaN where it states none.
struct TTube {
    std::string Anode;
    double Alpha1 = 0.0, Alpha2 = 0.0, Ratio = NAN;
};

void ApplyTube(const TTube& tube, TInstrumentFile& file) {
    if (std::isfinite(tube.Alpha1) && tube.Alpha1 > 0.01 && tube.Alpha1 < 10.0)
        file.Wavelength = tube.Alpha1;
    file.Anode = std::string(AnodeOfName(tube.Anode));
    if (file.Anode.empty()) file.Anode = std::string(AnodeOfWavelength(file.Wavelength));
    // A monochromated beam: no Kα2 line, or none of its intensity.
    const bool noAlpha2 = !(std::isfinite(tube.Alpha2) && tube.Alpha2 > 0.0);
    const bool zeroRatio = std::isfinite(tube.Ratio) && tube.Ratio == 0.0;
    file.Alpha1Only = file.Wavelength > 0.0 && (noAlpha2 || zeroRatio);
}

// Steps of float32 counts, `stride` bytes apart from `at`; the grid from the header.
TFileRange CountsOf(const TBytes& b, std::size_t at, uint64_t steps, std::size_t stride,
                    double start, double step, int range) {
    if (steps > 0) {
        const std::size_t room = at <= b.Size() ? b.Size() - at : 0;
        if (room < 4 || steps - 1 > (room - 4) / stride)
            Refuse("it ends inside the counts of range " + std::to_string(range));
    }
    TFileRange scan;
    scan.HeaderStart = start;
    scan.HeaderStep = step;
    scan.FilePoints = static_cast<int64_t>(steps);
    const std::size_t kept = static_cast<std::size_t>(std::min<uint64_t>(steps, MaxReadPoints));
    scan.Counts.resize(kept);
    // The whole range was checked above: no field of it passes the end.
    const auto* data = reinterpret_cast<const unsigned char*>(b.Data() + at);
    for (std::size_t i = 0; i < kept; ++i) {
        const unsigned char* p = data + i * stride;
        const uint32_t u =
            uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
        float c;
        std::memcpy(&c, &u, sizeof c);
        if (!std::isfinite(c))
            Refuse("range " + std::to_string(range) + " holds a count that is no number");
        scan.Counts[i] = static_cast<double>(c);
    }
    if (steps > 0) scan.LastAngle = start + static_cast<double>(steps - 1) * step;
    return scan;
}

void ReadVersion1(const TBytes& b, TInstrumentFile& file) {
    std::size_t at = 4;
    TTube tube;
    for (int range = 1;; ++range) {
        b.Need(at, 152, "the header of a range");
        const uint32_t steps = b.U32(at);
        const double step = Decimal(b.F32(at + 8));
        const double start = Decimal(b.F32(at + 20));
        if (range == 1) {
            file.Name = b.Text(at + 36, 32);
            tube.Alpha1 = Decimal(b.F32(at + 68));
            tube.Alpha2 = Decimal(b.F32(at + 72));
        }
        const bool more = b.U32(at + 148) != 0;
        file.AddRange(CountsOf(b, at + 152, steps, 4, start, step, range));
        at += 152 + std::size_t{steps} * 4;
        if (!more || !b.Has(at, 152)) break;
        if (b.Has(at, 4 + 152) && b.Starts(at, "RAW ")) at += 4;
    }
    ApplyTube(tube, file);
}

void ReadVersion2(const TBytes& b, TInstrumentFile& file) {
    const unsigned ranges = b.U16(4);
    file.Name = b.Text(8, 32);
    TTube tube;
    tube.Anode = b.Text(186, 4);
    tube.Alpha1 = Decimal(b.F32(190));
    tube.Alpha2 = Decimal(b.F32(194));
    tube.Ratio = Decimal(b.F32(198));
    ApplyTube(tube, file);
    std::size_t at = 256;
    for (unsigned range = 1; range <= ranges; ++range) {
        const unsigned headerBytes = b.U16(at);
        if (headerBytes < 20) Refuse("range " + std::to_string(range) + " has no header");
        b.Need(at, headerBytes, "the header of a range");
        const unsigned steps = b.U16(at + 2);
        const double step = Decimal(b.F32(at + 12));
        const double start = Decimal(b.F32(at + 16));
        file.AddRange(
            CountsOf(b, at + headerBytes, steps, 4, start, step, static_cast<int>(range)));
        at += headerBytes + std::size_t{steps} * 4;
    }
}

// Bytes between the counts of two steps; 4 (one float) where the header gives no usable value.
std::size_t StrideOf(uint32_t stated) {
    return stated >= 4 && stated <= 64 && stated % 4 == 0 ? stated : 4;
}

void ReadVersion3(const TBytes& b, TInstrumentFile& file) {
    const uint32_t ranges = b.U32(12);
    b.Need(0, 712, "its header");
    file.Name = b.Text(326, 60);
    TTube tube;
    tube.Anode = b.Text(608, 4);
    tube.Alpha1 = b.F64(624);
    tube.Alpha2 = b.F64(632);
    tube.Ratio = b.F64(648);
    ApplyTube(tube, file);
    std::size_t at = 712;
    for (uint32_t range = 1; range <= ranges; ++range) {
        const uint32_t headerBytes = b.U32(at);
        if (headerBytes < 260) Refuse("range " + std::to_string(range) + " has no header");
        b.Need(at, headerBytes, "the header of a range");
        const uint32_t steps = b.U32(at + 4);
        const double start = b.F64(at + 16);
        const double step = b.F64(at + 176);
        const std::size_t stride = StrideOf(b.U32(at + 252));
        const uint32_t extra = b.U32(at + 256);
        const std::size_t counts = at + std::size_t{headerBytes} + extra;
        if (counts < at) Refuse("range " + std::to_string(range) + " has no counts");
        file.AddRange(CountsOf(b, counts, steps, stride, start, step, static_cast<int>(range)));
        at = counts + std::size_t{steps} * stride;
    }
}

void ReadVersion4(const TBytes& b, TInstrumentFile& file) {
    MetadataPairs pairs;
    TTube tube;
    std::size_t at = 61;
    int range = 0;
    while (b.Has(at, 8)) {
        const uint32_t tag = b.U32(at);
        if (tag == 0 || tag == 160) {
            // A range: its 160-byte header, extra records, then the counts.
            ++range;
            b.Need(at, 160, "the header of a range");
            const double start = b.F64(at + 72);
            const double step = b.F64(at + 80);
            const uint32_t steps = b.U32(at + 88);
            const std::size_t stride = StrideOf(b.U32(at + 136));
            const uint32_t extra = b.U32(at + 140);
            const std::size_t counts = at + 160 + std::size_t{extra};
            file.AddRange(CountsOf(b, counts, steps, stride, start, step, range));
            at = counts + std::size_t{steps} * stride;
            continue;
        }
        const uint32_t length = b.U32(at + 4);
        if (length < 8) Refuse("a header record has no length");
        b.Need(at, length, "a header record");
        if (tag == 10 && length >= 36) {
            pairs.emplace_back(b.Text(at + 12, 24), b.Text(at + 36, length - 36));
        } else if (tag == 30 && length >= 120) {
            tube.Alpha1 = b.F64(at + 80);
            tube.Alpha2 = b.F64(at + 88);
            tube.Ratio = b.F64(at + 104);
            tube.Anode = b.Text(at + 116, 4);
        }
        at += length;
    }
    file.Name = SampleNameFromMetadata(pairs);
    ApplyTube(tube, file);
}

} // namespace

void ReadBrukerRaw(std::string_view bytes, TInstrumentFile& file) {
    const TBytes b(bytes);
    if (bytes.substr(0, 7) == "RAW4.00")
        ReadVersion4(b, file);
    else if (bytes.substr(0, 7) == "RAW1.01")
        ReadVersion3(b, file);
    else if (bytes.substr(0, 4) == "RAW2")
        ReadVersion2(b, file);
    else if (bytes.substr(0, 4) == "RAW ")
        ReadVersion1(b, file);
    else if (bytes.substr(0, 4) == "RAW_")
        throw EInstrumentFileRefusal{
            "This .raw file is not a Bruker RAW file: it is a STOE powder file"};
    else if (bytes.substr(0, 3) == "RAW")
        throw EInstrumentFileRefusal{
            "This Bruker RAW file is of a version not read (" +
            TextFromFile(bytes.substr(0, bytes.find('\0') < 8 ? bytes.find('\0') : 8)) + ")"};
    else
        throw EInstrumentFileRefusal{
            "This .raw file is not a Bruker RAW file: it does not start with \"RAW\""};
    if (file.Ranges.empty()) Refuse("it holds no range");
}

} // namespace dorvane
