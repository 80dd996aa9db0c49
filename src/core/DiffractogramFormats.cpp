#include "core/DiffractogramFormats.h"

#include "core/Diffractogram.h"
#include "core/DiffractogramReadersInternal.h"
#include "core/FileNames.h"
#include "core/InstrumentFile.h"
#include "core/InstrumentReaders.h"
#include "core/LabFormatReaders.h"
#include "core/ReaderProcess.h"
#include "core/StatedRadiation.h"
#include "core/XylibReader.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <new>

namespace dorvane {

static_assert(MaxReadPoints == MaxLongPoints, "a pattern holds every point the readers deliver");
static_assert(OwnReadersLimit == MaxPoints, "the own readers keep their limit");

namespace {

using namespace readers;

// The readers of text formats start at the first byte.
template <void (*Read)(TTextCursor&, TPointStore&, TReadResult&)>
void FromText(std::string_view bytes, TPointStore& store, TReadResult& r) {
    TTextCursor text(bytes);
    Read(text, store, r);
}

using enum TDiffractogramNameRule;
using enum TDialogFilter;

constexpr std::array<TDiffractogramFormat, 34> Formats = {{
    // The program's own readers.
    {".ex", FromText<ReadEx>, nullptr, FromFile, false, Diffractograms},
    {".ex$", FromText<ReadExDollar>, nullptr, FromPath, false, Diffractograms},
    {".ex&", FromText<ReadExAmp>, nullptr, FromPath, false, Diffractograms},
    {".dat", ReadDat, nullptr, FromFile, true, Diffractograms},
    {".mac", FromText<ReadMac>, nullptr, FromPath, false, Diffractograms},
    {".udf", FromText<ReadUdf>, nullptr, FromFile, true, Diffractograms},
    // The keyword layout of today's files when the fixed layout refuses the file.
    {".uxd", FromText<ReadUxd>, ReadUxdKeywords, FromFile, true, Diffractograms},
    {".val", FromText<ReadVal>, nullptr, FromPath, false, OpenDialogOnly},
    {".int", FromText<ReadInt>, nullptr, FromPath, false, Unlisted},
    // Current instruments' formats of our own.
    {".brml", nullptr, ReadBrml, FromFileOrPath, false, OtherInstruments},
    {".ras", nullptr, ReadRas, FromFileOrPath, false, OtherInstruments},
    {".rasx", nullptr, ReadRasx, FromFileOrPath, false, OtherInstruments},
    {".xrdml", nullptr, ReadXrdml, FromFileOrPath, false, OtherInstruments},
    {".raw", nullptr, ReadBrukerRaw, FromFileOrPath, false, OtherInstruments},
    {".gsa", nullptr, ReadGsas, FromFileOrPath, false, OtherInstruments},
    {".gsas", nullptr, ReadGsas, FromFileOrPath, false, OtherInstruments},
    {".gss", nullptr, ReadGsas, FromFileOrPath, false, OtherInstruments},
    {".xra", nullptr, ReadGsas, FromFileOrPath, false, OtherInstruments},
    {".fxye", nullptr, ReadGsas, FromFileOrPath, false, OtherInstruments},
    {".fxy", nullptr, ReadGsas, FromFileOrPath, false, OtherInstruments},
    // Other instruments, through xylib.
    {".rd", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
    {".sd", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
    {".cpi", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
    {".cif", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
    {".xdd", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
    {".dbw", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
    {".rit", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
    {".neu", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
    {".chi", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
    {".xy", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
    {".xye", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
    {".csv", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
    {".tsv", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
    {".txt", nullptr, nullptr, FromFileOrPath, false, OtherInstruments},
}};

// "Caption: *.a; *.b|*.a; *.b" over the rows whose filter is one of those given.
std::string FilterPair(std::string_view caption, std::initializer_list<TDialogFilter> filters) {
    std::string patterns;
    for (const TDiffractogramFormat& f : Formats) {
        if (std::find(filters.begin(), filters.end(), f.Filter) == filters.end()) continue;
        if (!patterns.empty()) patterns += "; ";
        patterns += '*';
        patterns += f.Extension;
    }
    return std::string(caption) + ": " + patterns + "|" + patterns;
}

TReadResult ReadWithFileReader(const TDiffractogramFormat& format, std::string_view bytes,
                               std::string_view path, int32_t* Values, int Limit, int range);

// The row of one of our readers of instrument files when the bytes show its format, whatever
// the file's name (a RAW file saved as ".dat", an XRDML as ".xml"); nullptr otherwise.
const TDiffractogramFormat* FormatOfContent(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const auto starts = [&](std::string_view magic) {
        return bytes.substr(0, magic.size()) == magic;
    };
    if (starts("RAW1.01") || starts("RAW4.00") || starts("RAW2") || starts("RAW ") ||
        starts("RAW_"))
        return DiffractogramFormatOf(".raw");
    if (starts("*RAS_DATA_START")) return DiffractogramFormatOf(".ras");
    const std::string_view head = bytes.substr(0, 4096);
    if (head.find("<?xml") != std::string_view::npos &&
        head.find("<xrdMeasurements") != std::string_view::npos)
        return DiffractogramFormatOf(".xrdml");
    // A zip archive: its entries' names stand in it uncompressed.
    if (starts("PK\x03\x04")) {
        if (bytes.find("/RawData") != std::string_view::npos) return DiffractogramFormatOf(".brml");
        if (bytes.find("/Profile") != std::string_view::npos) return DiffractogramFormatOf(".rasx");
    }
    return nullptr;
}

TReadResult ReadWithXylib(std::string_view bytes, std::string_view path, int32_t* Values, int Limit,
                          int range, std::string* formatName = nullptr) {
    if (const TDiffractogramFormat* known = FormatOfContent(bytes)) {
        if (formatName) *formatName = std::string(known->Extension.substr(1));
        return ReadWithFileReader(*known, bytes, path, Values, Limit, range);
    }
    // A zip archive of nothing we read: no use handing it to xylib.
    if (bytes.substr(0, 4) == "PK\x03\x04")
        return TReadResult::Refused("This file is a zip archive, but neither a Bruker BRML nor a "
                                    "Rigaku RASX file",
                                    "Sorry!");
    // Plain columns need neither xylib nor its separate process: our own reader takes them.
    TReadResult r;
    TInstrumentFile columns;
    // A simulation log's banner opens the file; the words may stand anywhere else (a sample name).
    if (bytes.size() <= MaxXylibFileBytes && !bytes.starts_with("LAMMPS (") &&
        ReadPlainColumns(bytes, columns)) {
        if (formatName) *formatName = "text";
        r = DiffractogramFromInstrumentFile(columns, range, Values, Limit);
    } else {
        r = ReadDiffractogramThroughReader(bytes, path, Values, Limit, range, formatName);
    }
    if (r.Ok && r.TLampIndex < 0 && r.Wavelength == 0.0) {
        // What xylib's text readers leave in the header lines: a CSV export's anode and Kα1.
        const TStatedRadiation stated = RadiationOfTextHeader(bytes);
        TInstrumentFile radiation;
        radiation.Anode = stated.Anode;
        radiation.Wavelength = stated.Wavelength;
        radiation.Alpha1Only = stated.Alpha1Only;
        SetRadiationOfFile(radiation, r);
    }
    if (r.Ok) {
        ApplyNameRule(AnyOtherDiffractogramFile.Name, path, r);
    } else if (r.Message == "Unknown file type" && ExtensionOf(path) == ".raw" &&
               bytes.substr(0, 4) == "RAW_") {
        // Another maker's binary powder file under the same extension.
        r.Message = "This .raw file is not a Bruker RAW file: it is a STOE powder file";
    }
    return r;
}

TReadResult ReadWithFileReader(const TDiffractogramFormat& format, std::string_view bytes,
                               std::string_view path, int32_t* Values, int Limit, int range) {
    TInstrumentFile file;
    // Only the range asked for keeps its points.
    file.Wanted = std::max(range, 0);
    try {
        format.ReadFile(bytes, file);
    } catch (const EInstrumentFileRefusal& refusal) {
        TReadResult r;
        r.Message = refusal.Message;
        r.Title = "Sorry!";
        return r;
    } catch (const std::bad_alloc&) {
        TReadResult r;
        r.Message = "Out of memory";
        r.Title = "Sorry";
        return r;
    }
    TReadResult r = DiffractogramFromInstrumentFile(file, range, Values, Limit);
    if (r.Ok) ApplyNameRule(format.Name, path, r);
    return r;
}

// The own readers' files hold one range.
TReadResult OnlyTheFirstRange(TReadResult r, int range) {
    if (!r.Ok || range == 0 || !r.Ranges.empty()) return r;
    TReadResult refused;
    refused.Message = "The file holds 1 range; there is no range " + std::to_string(range + 1);
    refused.Title = "Sorry!";
    return refused;
}

} // namespace

void ApplyNameRule(TDiffractogramNameRule rule, std::string_view path, TReadResult& r) {
    if (rule == FromPath || (rule == FromFileOrPath && r.ReadName.empty()))
        r.ReadName = NameFromPath(path);
}

const TDiffractogramFormat AnyOtherDiffractogramFile = {"",    nullptr, nullptr, FromFileOrPath,
                                                        false, Unlisted};

std::span<const TDiffractogramFormat> DiffractogramFormats() {
    return Formats;
}

std::span<const TDiffractogramFormat> OwnReaderFormats() {
    // They come first in the table (a test sees to it): the fuzz target and its seeds count on
    // one run of rows from the first.
    static const auto count = static_cast<std::size_t>(
        std::find_if(Formats.begin(), Formats.end(),
                     [](const TDiffractogramFormat& f) { return f.Read == nullptr; }) -
        Formats.begin());
    return std::span<const TDiffractogramFormat>(Formats).first(count);
}

const TDiffractogramFormat* DiffractogramFormatOf(std::string_view ext) {
    for (const TDiffractogramFormat& f : Formats)
        if (f.Extension == ext) return &f;
    return nullptr;
}

std::string OpenDialogFilterFromFormats() {
    return FilterPair("Diffractogram files", {Diffractograms, OpenDialogOnly});
}

std::string MainWindowFilterFromFormats() {
    return FilterPair("Diffractogram files", {Diffractograms}) + "|" +
           FilterPair("Other instrument files", {OtherInstruments}) + "|" +
           FilterPair("All pattern files", {Diffractograms, OtherInstruments});
}

TReadResult ReadDiffractogramFileBytes(std::string_view bytes, std::string_view path,
                                       int32_t* Values, int Limit, int range) {
    const TDiffractogramFormat* format = DiffractogramFormatOf(ExtensionOf(path));
    if (format && format->ReadFile && !format->Read)
        return ReadWithFileReader(*format, bytes, path, Values, Limit, range);
    if (!format || !format->Read) return ReadWithXylib(bytes, path, Values, Limit, range);
    TReadResult own = ReadDiffractogramBytes(bytes, *format, path, Values, Limit);
    if (!own.Ok && format->ReadFile && own.Message == "Wrong file format") {
        TReadResult other = ReadWithFileReader(*format, bytes, path, Values, Limit, range);
        // Not the other layout either: xylib may still know the file, else the fixed layout's
        // refusal stands.
        if (other.Ok || other.Message != UxdWithoutDataMessage) return other;
    }
    if (own.Ok || !format->RefusalFallsBackToXylib || own.Message != "Wrong file format")
        return OnlyTheFirstRange(std::move(own), range);
    std::string xylibFormat;
    TReadResult other = ReadWithXylib(bytes, path, Values, Limit, range, &xylibFormat);
    if (other.Ok) return OnlyTheFirstRange(std::move(other), range);
    // xylib's words count where it knew the file's format and found something amiss in it;
    // plain columns it made of a file the own reader refused are no reason to doubt that refusal.
    const bool knownFormat = !xylibFormat.empty() && xylibFormat != "text";
    return knownFormat && other.Message != "Wrong file format" &&
                   other.Message != "Unknown file type"
               ? other
               : own;
}

} // namespace dorvane
