#include "core/PatternFormats.h"

#include "core/Dyfraktogram.h"
#include "core/PatternReadersInternal.h"
#include "core/XylibReader.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace dorvane {

namespace {

using namespace readers;

// The readers of text formats start at the first byte.
template <void (*Read)(TextCursor&, PointStore&, PatternReadResult&)>
void FromText(std::string_view bytes, PointStore& store, PatternReadResult& r) {
    TextCursor text(bytes);
    Read(text, store, r);
}

using enum PatternName;
using enum PatternFilter;

constexpr std::array<PatternFormat, 24> Formats = {{
    // The program's own readers.
    {".ex", FromText<ReadEx>, FromFile, false, Diffractograms},
    {".ex$", FromText<ReadExDollar>, FromPath, false, Diffractograms},
    {".ex&", FromText<ReadExAmp>, FromPath, false, Diffractograms},
    {".dat", ReadDat, FromFile, false, Diffractograms},
    {".mac", FromText<ReadMac>, FromPath, false, Diffractograms},
    {".udf", FromText<ReadUdf>, FromFile, true, Diffractograms},
    {".uxd", FromText<ReadUxd>, FromFile, true, Diffractograms},
    {".val", FromText<ReadVal>, FromPath, false, OpenDialogOnly},
    {".int", FromText<ReadInt>, FromPath, false, Unlisted},
    // Other instruments, through xylib.
    {".xrdml", nullptr, FromFileOrPath, false, OtherInstruments},
    {".raw", nullptr, FromFileOrPath, false, OtherInstruments},
    {".rd", nullptr, FromFileOrPath, false, OtherInstruments},
    {".sd", nullptr, FromFileOrPath, false, OtherInstruments},
    {".cpi", nullptr, FromFileOrPath, false, OtherInstruments},
    {".cif", nullptr, FromFileOrPath, false, OtherInstruments},
    {".xdd", nullptr, FromFileOrPath, false, OtherInstruments},
    {".dbw", nullptr, FromFileOrPath, false, OtherInstruments},
    {".rit", nullptr, FromFileOrPath, false, OtherInstruments},
    {".neu", nullptr, FromFileOrPath, false, OtherInstruments},
    {".chi", nullptr, FromFileOrPath, false, OtherInstruments},
    {".xy", nullptr, FromFileOrPath, false, OtherInstruments},
    {".csv", nullptr, FromFileOrPath, false, OtherInstruments},
    {".tsv", nullptr, FromFileOrPath, false, OtherInstruments},
    {".txt", nullptr, FromFileOrPath, false, OtherInstruments},
}};

// "Caption: *.a; *.b|*.a; *.b" over the rows whose filter is one of those given.
std::string FilterPair(std::string_view caption, std::initializer_list<PatternFilter> filters) {
    std::string patterns;
    for (const PatternFormat& f : Formats) {
        if (std::find(filters.begin(), filters.end(), f.Filter) == filters.end()) continue;
        if (!patterns.empty()) patterns += "; ";
        patterns += '*';
        patterns += f.Extension;
    }
    return std::string(caption) + ": " + patterns + "|" + patterns;
}

PatternReadResult ReadWithXylib(std::string_view bytes, std::string_view path, int32_t* Values,
                                int Limit) {
    PatternReadResult r = ReadPatternWithXylib(bytes, path, Values, Limit);
    if (r.Ok) ApplyNameRule(AnyOtherPatternFile.Name, path, r);
    return r;
}

} // namespace

void ApplyNameRule(PatternName rule, std::string_view path, PatternReadResult& r) {
    if (rule == FromPath || (rule == FromFileOrPath && r.ReadName.empty()))
        r.ReadName = NameFromPath(path);
}

const PatternFormat AnyOtherPatternFile = {"", nullptr, FromFileOrPath, false, Unlisted};

std::span<const PatternFormat> PatternFormats() {
    return Formats;
}

const PatternFormat* PatternFormatOf(std::string_view ext) {
    for (const PatternFormat& f : Formats)
        if (f.Extension == ext) return &f;
    return nullptr;
}

std::string OpenDialogFilterFromFormats() {
    return FilterPair("Diffractogram files", {Diffractograms, OpenDialogOnly});
}

std::string MainWindowFilterFromFormats() {
    return FilterPair("Diffractogram files", {Diffractograms}) + "|" +
           FilterPair("Other instrument files", {OtherInstruments});
}

PatternReadResult ReadPatternFileBytes(std::string_view bytes, std::string_view path,
                                       int32_t* Values, int Limit) {
    const PatternFormat* format = PatternFormatOf(ExtensionOf(path));
    if (!format || !format->Read) return ReadWithXylib(bytes, path, Values, Limit);
    // The own readers keep their own limit, whatever room the caller has.
    PatternReadResult own =
        ReadPatternBytes(bytes, *format, path, Values, std::min(Limit, MaxPoints));
    if (own.Ok || !format->RefusalFallsBackToXylib || own.Message != "Wrong file format")
        return own;
    PatternReadResult other = ReadWithXylib(bytes, path, Values, Limit);
    return other.Ok ? other : own;
}

} // namespace dorvane
