#include "minerals/UserMinerals.h"

#include "core/SafeFile.h"
#include "core/Text.h"
#include "minerals/BuiltInMinerals.h"
#include "platform/UiHost.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

namespace dorvane {

EDSpacingOutOfRange::EDSpacingOutOfRange(const std::string& name)
    : EAssocMinError("d is out of range (40-0 A) in " + name + " in the user database") {}
EIOutOfRange::EIOutOfRange(const std::string& name)
    : EAssocMinError("Intensity out of range (1-100) in " + name + " in the user database") {}
ETooManyPeaks::ETooManyPeaks(const std::string& name)
    : EAssocMinError("Too many peaks for a " + name + " in the user database") {}
ETooManyMinerals::ETooManyMinerals()
    : EAssocMinError("Up to " + std::to_string(MaxUserMinerals) +
                     " minerals in the user database") {}

namespace {

const char* const WrongFormatMessage = "Wrong format of a 'Extmin.txt' file";
const char* const CannotOpenMessage =
    "File 'Extmin.txt' cannot be opened (may be used by another application)";

// No sensible user file comes near this; a larger one is not read into memory at all.
constexpr std::size_t MaxUserFileBytes = 64u << 20;

// A line that should hold a number and does not.
struct WrongFormat {};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Lines ended by CR LF, LF or CR.
class LineCursor {
  public:
    explicit LineCursor(std::string_view bytes) : rest_(bytes) {}

    bool AtEnd() const { return rest_.empty(); }
    // The number of the line Next gave last, from 1 (0 before the first).
    int Number() const { return number_; }

    // The next line without its end, or false at the end of the text.
    bool Next(std::string_view& line) {
        if (rest_.empty()) return false;
        size_t end = 0;
        while (end < rest_.size() && rest_[end] != '\n' && rest_[end] != '\r')
            ++end;
        line = rest_.substr(0, end);
        ++number_;
        size_t skip = end;
        if (skip < rest_.size()) {
            skip +=
                (rest_[skip] == '\r' && skip + 1 < rest_.size() && rest_[skip + 1] == '\n') ? 2 : 1;
        }
        rest_.remove_prefix(skip);
        return true;
    }

    // A whole line, or an empty one at the end of the text.
    std::string_view NextOrEmpty() {
        std::string_view line;
        return Next(line) ? line : std::string_view{};
    }

  private:
    std::string_view rest_;
    int number_ = 0;
};

// For a syntactically valid unsigned decimal real that does not fit a double: whether it is
// huge (rather than tiny), from its exponent and the position of its first significant digit.
bool WrittenMagnitudeAboveOne(std::string_view s) {
    const size_t e = s.find_first_of("eE");
    const std::string_view mantissa = s.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        size_t k = e + 1;
        const bool negative = k < s.size() && s[k] == '-';
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        for (; k < s.size(); ++k)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[k] - '0');
        if (negative) exponent = -exponent;
    }
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t firstSignificant = mantissa.find_first_of("123456789");
    if (firstSignificant == std::string_view::npos) return false;
    const long long position = firstSignificant < point
                                   ? static_cast<long long>(point - firstSignificant)
                                   : -static_cast<long long>(firstSignificant - point - 1);
    return exponent + position > 0;
}

// A decimal real: optional sign, digits with an optional "." (at least one digit), optional
// exponent. Words such as "inf" or "nan" are not numbers here, so no such value gets in.
std::optional<double> ParseReal(std::string_view s) {
    size_t k = 0;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    const size_t mantissaStart = k;
    int digits = 0;
    while (k < s.size() && IsDigit(s[k]))
        ++k, ++digits;
    if (k < s.size() && s[k] == '.') {
        ++k;
        while (k < s.size() && IsDigit(s[k]))
            ++k, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
        ++k;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        int expDigits = 0;
        while (k < s.size() && IsDigit(s[k]))
            ++k, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (k != s.size()) return std::nullopt;

    const bool negative = s[0] == '-';
    const char* first = s.data() + mantissaStart;
    const char* last = s.data() + s.size();
    double value = 0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond double: too large becomes infinite, too small the tiniest non-zero value, so
        // both meet the range check as the written number would.
        value = WrittenMagnitudeAboveOne(std::string_view(first, static_cast<size_t>(last - first)))
                    ? std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::denorm_min();
    } else if (result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// An integer: optional sign and digits. Values beyond a few digits saturate; they are out of
// every range the reader checks anyway.
std::optional<long long> ParseInteger(std::string_view s) {
    size_t k = 0;
    bool negative = false;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) negative = s[k++] == '-';
    if (k == s.size()) return std::nullopt;
    long long value = 0;
    for (; k < s.size(); ++k) {
        if (!IsDigit(s[k])) return std::nullopt;
        if (value < 1'000'000'000) value = value * 10 + (s[k] - '0');
    }
    return negative ? -value : value;
}

double CheckedD(double d, const std::string& name) {
    if (d > 40 || d <= 0) throw EDSpacingOutOfRange(name);
    return d;
}

std::string NameFromLine(std::string_view line) {
    return FirstCharacters(TextFromFile(line), MineralNameLength);
}

// The number after a name: blanks and empty lines before it are skipped, the rest of its line
// is ignored, and the end of the text counts as 0.
double ReadNumberAfterName(LineCursor& lines) {
    std::string_view line;
    while (lines.Next(line)) {
        line = TrimBlanks(line);
        if (line.empty()) continue;
        size_t end = 0;
        while (end < line.size() && !IsBlank(line[end]))
            ++end;
        const std::optional<double> value = ParseReal(line.substr(0, end));
        if (!value) throw WrongFormat{};
        return *value;
    }
    return 0;
}

struct ReaderState {
    std::string name;
    std::array<TMineralLine, MineralLineSlots> lines{};
    int slot = 1;
};

void StoreMineral(ReaderState& s, TMineralDatabase& base, TUserMineralsReport& report) {
    // An entry without lines (only possible for the first name of the file) would be an
    // invisible row, often with an empty name: leave it out.
    bool hasLines = false;
    for (const TMineralLine& l : s.lines)
        hasLines = hasLines || l.D != 0;
    if (!hasLines) return;
    if (report.Stored + 1 > MaxUserMinerals) throw ETooManyMinerals();
    TMineralEntry& m = base.AddMineral();
    m.Name = s.name;
    m.Reflections = s.lines;
    ++report.Stored;
}

void ReadAll(LineCursor& lines, TMineralDatabase& base, TUserMineralsReport& report) {
    std::string_view skipped;
    for (int k = 0; k < 5; ++k)
        lines.Next(skipped);
    ReaderState s;
    s.name = NameFromLine(lines.NextOrEmpty());

    for (;;) {
        const std::string_view line = lines.NextOrEmpty();
        if (const std::optional<double> d = ParseReal(TrimBlanks(line))) {
            s.lines[static_cast<size_t>(s.slot - 1)].D = CheckedD(*d, s.name);
        } else {
            StoreMineral(s, base, report);
            s.name = NameFromLine(line);
            s.lines = {};
            s.slot = 1;
            const double first = ReadNumberAfterName(lines);
            if (first == 0) return;
            s.lines[0].D = CheckedD(first, s.name);
        }
        const std::optional<long long> intensity = ParseInteger(TrimBlanks(lines.NextOrEmpty()));
        if (!intensity) throw WrongFormat{};
        if (*intensity < 1 || *intensity > 100) throw EIOutOfRange(s.name);
        s.lines[static_cast<size_t>(s.slot - 1)].Intensity = static_cast<uint8_t>(*intensity);
        ++s.slot;
        if (s.slot == MineralLineSlots + 1) throw ETooManyPeaks(s.name);
    }
}

template <class E> void Fail(TUserMineralsReport& report, TUserMineralsError kind, const E& e) {
    report.Error = kind;
    report.Message = e.what();
}

} // namespace

TUserMineralsReport ReadUserMinerals(std::string_view bytes, TMineralDatabase& base) {
    TUserMineralsReport report;
    LineCursor lines(bytes);
    try {
        ReadAll(lines, base, report);
    } catch (const EDSpacingOutOfRange& e) {
        Fail(report, TUserMineralsError::DOutOfRange, e);
    } catch (const EIOutOfRange& e) {
        Fail(report, TUserMineralsError::IntensityOutOfRange, e);
    } catch (const ETooManyPeaks& e) {
        Fail(report, TUserMineralsError::TooManyPeaks, e);
    } catch (const ETooManyMinerals& e) {
        Fail(report, TUserMineralsError::TooManyMinerals, e);
    } catch (const WrongFormat&) {
        report.Error = TUserMineralsError::WrongFormat;
        report.Message = WrongFormatMessage;
    }
    if (report.Error != TUserMineralsError::None) report.Line = lines.Number();
    return report;
}

TUserMineralsReport ReadUserMineralFile(const std::filesystem::path& file, TMineralDatabase& base) {
    TUserMineralsReport report;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return report;

    std::string bytes;
    switch (ReadRegularFile(file.string(), MaxUserFileBytes, bytes)) {
    case TFileRead::Read:
        return ReadUserMinerals(bytes, base);
    case TFileRead::TooLarge:
        report.Error = TUserMineralsError::WrongFormat;
        report.Message = std::string(WrongFormatMessage) + ": it is larger than " +
                         std::to_string(MaxUserFileBytes >> 20) +
                         " MiB, far more than 1000 minerals take";
        return report;
    case TFileRead::ReadError:
        report.Error = TUserMineralsError::WrongFormat;
        report.Message = WrongFormatMessage;
        return report;
    case TFileRead::NotRegular:
    case TFileRead::Unavailable:
        break;
    }
    report.Error = TUserMineralsError::CannotOpen;
    report.Message = CannotOpenMessage;
    return report;
}

TUserMineralsReport LoadUserMineralFile(const std::filesystem::path& file, TMineralDatabase& base,
                                        TUiHost& ui) {
    TUserMineralsReport report = ReadUserMineralFile(file, base);
    if (report.Error == TUserMineralsError::None) return report;
    // The message says what is wrong; the line tells where, in a file of many minerals.
    std::string where;
    if (report.Line > 0) where = file.filename().string() + ", line " + std::to_string(report.Line);
    const TMessageSubjectScope subject(ui, where);
    ui.MessageBox(report.Message, UserMineralsCaption);
    return report;
}

void LoadMineralDatabase(TMineralDatabase& base, const std::filesystem::path& userFile,
                         TUiHost& ui) {
    LoadBuiltInMinerals(base);
    LoadUserMineralFile(userFile, base, ui);
}

std::filesystem::path UserDataMineralFile() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path folder;
    if (data && data[0] == '/') {
        folder = data;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return {};
        folder = std::filesystem::path(home) / ".local" / "share";
    }
    return folder / "Dorvane" / UserMineralFileName;
}

std::filesystem::path MineralFileToRead(const std::filesystem::path& programFolder) {
    const std::filesystem::path own = UserDataMineralFile();
    std::error_code error;
    if (!own.empty() && std::filesystem::exists(own, error)) return own;
    return programFolder / UserMineralFileName;
}

bool PrepareUserMineralFile(const std::filesystem::path& programFolder, std::filesystem::path& file,
                            std::string& reason) {
    file = UserDataMineralFile();
    if (file.empty()) {
        reason = "Neither XDG_DATA_HOME nor HOME is set";
        return false;
    }
    std::error_code error;
    if (std::filesystem::exists(file, error)) return true;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        reason = file.parent_path().string() + ": " + error.message();
        return false;
    }
    std::string bytes;
    if (ReadRegularFile((programFolder / UserMineralFileName).string(), MaxUserFileBytes, bytes) !=
        TFileRead::Read)
        bytes = "Your own minerals: five lines of free text, then each mineral's name\r\n"
                "followed by pairs of lines, d in A and its intensity 1..100.\r\n\r\n\r\n\r\n";
    std::string failure;
    if (!SaveWholeFile(file.string(), bytes, failure)) {
        reason = file.string() + ": " + failure;
        return false;
    }
    return true;
}

std::vector<std::string> ReloadMineralDatabase(TMineralDatabase& base, TPhases& phases,
                                               const std::filesystem::path& file, TUiHost& ui) {
    TMineralDatabase fresh;
    LoadMineralDatabase(fresh, file, ui);
    std::vector<std::string> removed;
    // The built-in minerals keep their numbers; a user mineral is looked for among the user's
    // (the file may name one as a built-in one is named).
    const auto numberInFresh = [&](int32_t old) {
        if (old >= 0 && old < BuiltInMineralCount) return old;
        const TMineralEntry* mineral = base.MineralByNumber(old);
        if (!mineral) return -1;
        for (int n = BuiltInMineralCount; n < fresh.Count(); ++n)
            if (SameMineralName(fresh.MineralByNumber(n)->Name, mineral->Name)) return n;
        return -1;
    };
    for (int32_t i = phases.Count; i >= 1; --i) {
        const TMineralEntry* mineral = base.MineralByNumber(phases.MineralNo[i]);
        const int number = numberInFresh(phases.MineralNo[i]);
        if (number >= 0) {
            phases.MineralNo[i] = number;
        } else {
            // The Associated minerals window's preview is no phase the user kept.
            if (mineral && i != phases.PreviewSlot) removed.insert(removed.begin(), mineral->Name);
            phases.RemovePhase(i);
        }
    }
    base = std::move(fresh);
    if (!removed.empty()) {
        std::string names;
        for (const std::string& name : removed)
            names += (names.empty() ? "" : ", ") + name;
        ui.MessageBox("The minerals of these phases are no longer in " + file.filename().string() +
                          ", so the phases were removed: " + names,
                      "Caution");
    }
    return removed;
}

} // namespace dorvane
