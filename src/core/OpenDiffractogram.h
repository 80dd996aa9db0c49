#pragma once
// The program's open dialog for diffractograms: the formats of its own readers and the others
// xylib reads (DiffractogramFormats.h, which also gives the dialogs' filters).
// The dialog part (filter, folder, chosen name) is plain state: the Qt shell shows a real file
// dialog from it and writes the user's choice back into FileName.

#include "core/DiffractogramFormats.h"
#include "platform/UiHost.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace dorvane {

// Files larger than this are no diffractogram; refusing them keeps memory bounded.
inline constexpr std::size_t MaxDiffractogramFileBytes = 256u << 20;

// What a file gives beside its counts: the grid, the sample's name and the lamp.
struct TDiffractogramHeader {
    int32_t LastIndex = 0;
    int32_t ReadMaxCount = 0;
    double ReadStep = 0.0;
    double ReadStart = 0.0;
    std::string ReadName;    // UTF-8
    std::string FileExt;     // with its dot, lower case
    int32_t TLampIndex = -1; // as TReadResult::TLampIndex
    double Wavelength = 0.0; // as TReadResult::Wavelength
    int32_t RangeCount = 1;  // ranges the file holds
    int32_t Range = 0;       // the one read, 0-based
};

// Whose words a file that cannot be read gets: the open dialog's or a double-click's (the
// command line, the export).
enum class TOpenWording { Dialog, DoubleClick };

class TOpenDiffractogram {
  public:
    TOpenDiffractogram();

    // Dialog state.
    std::string Filter;       // "caption|patterns" pairs
    std::string InitialDir;   // the folder the dialog starts in
    std::string FileName;     // the file ReadDiffractogram reads
    int32_t RangeToRead = -1; // of a file of several ranges, 0-based; -1 asks the user

    // Reads FileName into Values[0..LastIndex] (Values has Limit + 1 slots), choosing the reader
    // by the extension's row of the formats table (ReadDiffractogramFileBytes). The formats
    // of the own readers (OwnReaderFormats) fill at most MaxPoints + 1 slots whatever Limit is; the
    // others up to Limit + 1. A file of several ranges reads RangeToRead, or with -1 asks the user
    // through host which one (Cancel reads nothing and shows nothing); a file without that range is
    // refused. What was left out of a file read is shown as a message after it. Anything but a
    // regular file is refused before it is read, a file over MaxDiffractogramFileBytes from its
    // size, and a pattern whose grid cannot be drawn (one point, no step, no finite end). On
    // failure it has shown one message box through host and returns nothing. On success the dialog
    // reopens in the file's folder.
    std::optional<TDiffractogramHeader> ReadDiffractogram(int32_t* Values, int Limit,
                                                          TOpenWording wording, TUiHost& host);
};

} // namespace dorvane
