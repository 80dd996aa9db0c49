#pragma once
// Every file type the open dialogs know, one row each: which reader takes it, where the sample's
// name comes from, whether a refusal is handed on to xylib, and which dialog filter lists it.
// The reader choice, the name rule, the fall-back and both filter strings are derived from the
// rows; a new format is a new row (and its reader).

#include "core/DiffractogramReaders.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dorvane {

namespace readers {
class TPointStore;
}
struct TInstrumentFile;

// One of the program's own readers of the older formats: reads bytes into the store and the
// result's header fields, or throws as those readers do. They keep their own point limits.
using TOwnReader = void (*)(std::string_view bytes, readers::TPointStore& store, TReadResult& r);
// A reader of a current instrument format: fills the file's ranges, name and radiation, or
// throws EInstrumentFileRefusal. DiffractogramFromInstrumentFile makes the pattern.
using TInstrumentFileReader = void (*)(std::string_view bytes, TInstrumentFile& file);

enum class TDiffractogramNameRule {
    FromPath,       // the file's name without its extension
    FromFile,       // what the reader found in the file, even when that is nothing
    FromFileOrPath, // what the reader found, else the file's name
};

enum class TDialogFilter {
    Unlisted,         // opens when its name is typed
    OpenDialogOnly,   // "Diffractogram files" of the plain dialog; typed in the main window
    Diffractograms,   // "Diffractogram files" of both dialogs
    OtherInstruments, // the main window's "Other instrument files"
};

struct TDiffractogramFormat {
    std::string_view Extension;     // lower case, with its dot
    TOwnReader Read;                // Read first; ReadFile takes what Read refuses as a wrong
    TInstrumentFileReader ReadFile; // format (another layout); neither: read through xylib
    TDiffractogramNameRule Name;
    bool RefusalFallsBackToXylib; // a "Wrong file format" of Read is offered to xylib
    TDialogFilter Filter;
};

// The rows in the order the filters list them.
std::span<const TDiffractogramFormat> DiffractogramFormats();
// The first rows: those with a reader of the program's own (Read), the older formats.
std::span<const TDiffractogramFormat> OwnReaderFormats();

// The row of a lower-case extension with its dot, nullptr for one no row names.
const TDiffractogramFormat* DiffractogramFormatOf(std::string_view ext);

// What xylib reads for an extension no row names.
extern const TDiffractogramFormat AnyOtherDiffractogramFile;

// Sets r.ReadName from path where the rule asks for it.
void ApplyNameRule(TDiffractogramNameRule rule, std::string_view path, TReadResult& r);

// "caption|patterns" pairs. The plain dialog lists the own diffractogram formats; the main
// window lists those it shows by default, then the other instruments' formats, then both.
std::string OpenDialogFilterFromFormats();
std::string MainWindowFilterFromFormats();
inline const std::string OpenDiffractogramFilter = OpenDialogFilterFromFormats();
inline const std::string MainWindowOpenFilter = MainWindowFilterFromFormats();

// The reader for a file of any extension, by its row: an own reader first, and xylib behind it
// where the row says so (xylib's reading then counts, while its refusal leaves the own reader's
// message); the row's file reader; xylib alone for rows without a reader and for extensions no
// row names. range (0-based) chooses among a file's ranges; a file without that range is refused.
TReadResult ReadDiffractogramFileBytes(std::string_view bytes, std::string_view path,
                                       int32_t* Values, int Limit, int range = 0);

} // namespace dorvane
