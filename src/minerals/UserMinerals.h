#pragma once
// The user's own minerals, read from "Extmin.txt" beside the program at start-up.
//
// The file is plain text: five free lines, then for each mineral a name line followed by its
// lines as pairs of text lines, d in ångström ("." as decimal point, 0 < d <= 40) and the
// relative intensity (an integer 1..100). A name is any line that is not a real number; the
// line after a name must hold a number, and a 0 there ends the list.

#include "core/MineralDatabase.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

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
// (userFile: "Extmin.txt" in the program's folder; a missing file adds nothing).
void LoadMineralDatabase(TMineralDatabase& base, const std::filesystem::path& userFile,
                         TUiHost& ui);

} // namespace dorvane
