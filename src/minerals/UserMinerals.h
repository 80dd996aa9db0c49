#pragma once
// The user's own minerals, read at start-up from "Extmin.txt" in the user's data folder
// ($XDG_DATA_HOME/Dorvane, else ~/.local/share/Dorvane), or while the user has none from the
// example beside the program.
//
// The file is plain text: five free lines, then for each mineral a name line followed by its
// lines as pairs of text lines, d in ångström ("." as decimal point, 0 < d <= 40) and the
// relative intensity (an integer 1..100). A name is any line that is not a real number; the
// line after a name must hold a number, and a 0 there ends the list.

#include "core/MineralDatabase.h"
#include "core/ReferenceMarks.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

class TUiHost;

inline constexpr const char* UserMineralFileName = "Extmin.txt";
inline constexpr const char* UserMineralsCaption = "Sorry!";
constexpr int MaxUserMinerals = 1000;
constexpr int MaxUserMineralLines = 50;

class EAssocMinError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
class EDSpacingOutOfRange : public EAssocMinError {
  public:
    explicit EDSpacingOutOfRange(const std::string& name);
};
class EIOutOfRange : public EAssocMinError {
  public:
    explicit EIOutOfRange(const std::string& name);
};
class ETooManyPeaks : public EAssocMinError {
  public:
    explicit ETooManyPeaks(const std::string& name);
};
class ETooManyMinerals : public EAssocMinError {
  public:
    ETooManyMinerals();
};

enum class TUserMineralsError {
    None,
    CannotOpen,
    WrongFormat,
    DOutOfRange,
    IntensityOutOfRange,
    TooManyPeaks,
    TooManyMinerals,
};

struct TUserMineralsReport {
    int Stored = 0; // user minerals appended to the database, also when an error stopped reading
    TUserMineralsError Error = TUserMineralsError::None;
    std::string Message; // the text to show with UserMineralsCaption; empty without error
    int Line = 0;        // the line of the file where reading stopped on an error, from 1
};

// Appends the minerals of a user file held in memory to base. Reading stops at the first
// error; the minerals completed before it stay in base, the one being read is dropped.
TUserMineralsReport ReadUserMinerals(std::string_view bytes, TMineralDatabase& base);

// The same for a file. A missing file is no error and adds nothing.
TUserMineralsReport ReadUserMineralFile(const std::filesystem::path& file, TMineralDatabase& base);

// Reads the file and shows the report's message, if any, as a message box.
TUserMineralsReport LoadUserMineralFile(const std::filesystem::path& file, TMineralDatabase& base,
                                        TUiHost& ui);

// The mineral database of a run: the built-in minerals, then those of the user's file
// (userFile: MineralFileToRead; a missing file adds nothing).
void LoadMineralDatabase(TMineralDatabase& base, const std::filesystem::path& userFile,
                         TUiHost& ui);

// The user's own file: $XDG_DATA_HOME/Dorvane/Extmin.txt (an absolute XDG_DATA_HOME only, as
// the XDG rules say), else $HOME/.local/share/Dorvane/Extmin.txt; empty without either.
std::filesystem::path UserDataMineralFile();

// The file a run reads: the user's own when it exists, else the example in programFolder, which
// a package installs and an upgrade replaces.
std::filesystem::path MineralFileToRead(const std::filesystem::path& programFolder);

// The user's own file, to be edited: made on first use from the example in programFolder (or,
// without one, as the five free lines a file begins with). False, with the system's reason,
// when the folder or the file cannot be made; an existing file is never touched.
bool PrepareUserMineralFile(const std::filesystem::path& programFolder, std::filesystem::path& file,
                            std::string& reason);

// The database read again from file after the user edited it: the built-in minerals, then the
// file's, with the file's messages as at start-up. Phases keep their minerals by name; a phase
// whose mineral is no longer there is removed, and the message names it. Returns the names
// of the phases removed.
std::vector<std::string> ReloadMineralDatabase(TMineralDatabase& base, TPhases& phases,
                                               const std::filesystem::path& file, TUiHost& ui);

} // namespace dorvane
