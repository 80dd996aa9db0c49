#pragma once
// Reading a work file back into the program's state.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace dorvane {

// A count out of its range, a token that is no number: "Old file format".
struct EWorkFileFormat {};
// Header values no grid can have (a zero step): reported like memory exhaustion.
struct EWorkFileArithmetic {};

// The file's reading rules over its bytes. A number is one token: blanks and line ends before
// it are skipped, it ends at the next blank or line end, and the rest of its line is skipped.
// At the end of the bytes a missing number reads as 0. A line ends at CR LF, LF or CR.
class TWorkFileCursor {
  public:
    explicit TWorkFileCursor(std::string_view bytes) : bytes_(bytes) {}

    int32_t Int();
    // Int, with what follows the number on its line (blanks included).
    int32_t IntAndRest(std::string_view& rest);
    double Real(); // any notation; not-a-number and infinities are no real numbers
    bool Bool();   // the line is exactly "TRUE"
    std::string_view Line();
    // A value of the data line: like Int, but the line goes on.
    int32_t DataInt();
    void SkipRestOfLine();
    // Nothing but blanks and line ends is left.
    bool AtEnd() const;

  private:
    std::string_view Token();

    std::string_view bytes_;
    size_t pos_ = 0;
};

// Steps after opening the file: reads every group aside, then makes the work the open one; or
// shows "Old file format" / "Out of memory" and leaves nothing open, only the settings read by
// then (smoothing, check marks, working area, chart font, lamp selection) taking their values.
// Phases whose minerals the database lacks are reported either way. On success workFileName
// becomes the remembered work-file name. Returns whether the work was loaded.
bool LoadWorkFileBytes(TProgramState& state, TUiHost& host, std::string_view bytes,
                       const std::string& workFileName);

} // namespace dorvane
