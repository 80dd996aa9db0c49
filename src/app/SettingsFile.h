#pragma once
// The window's settings file (recent files, folders, font, window place), in the INI layout that
// earlier versions wrote through the toolkit and still read: "[section]" lines, "key=value"
// lines, values quoted and escaped, lists separated by commas, bytes as "@ByteArray(...)".
// It is read and written here only, through the safe reading and the safe save, so that a
// settings file that is a named pipe, a device or a link to one is never opened for writing
// and never stops the program from starting.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

// Larger than any settings file the program writes, by far.
inline constexpr std::size_t MaxSettingsFileBytes = std::size_t{1} << 20;

class TSettings {
  public:
    // Keys are "section/name"; a name without a section lives in [General].
    bool Contains(const std::string& key) const { return values_.count(key) != 0; }
    // The value as text; a list gives nothing, bytes their Latin-1 reading.
    std::optional<std::string> Text(const std::string& key) const;
    // A list, or a single text as a list of one; an absent key an empty list.
    std::vector<std::string> List(const std::string& key) const;
    // Bytes written as "@ByteArray(...)".
    std::optional<std::string> Bytes(const std::string& key) const;
    std::optional<int> Int(const std::string& key) const;
    std::optional<bool> Bool(const std::string& key) const;

    void SetText(const std::string& key, const std::string& utf8);
    void SetList(const std::string& key, const std::vector<std::string>& utf8);
    void SetBytes(const std::string& key, const std::string& bytes);
    void SetInt(const std::string& key, int value);
    void SetBool(const std::string& key, bool value);
    // Every value of other into this one.
    void Overlay(const TSettings& other);

    bool operator==(const TSettings&) const = default;

    // The file's text. Reading it back gives the same settings.
    std::string Encode() const;
    // Nullopt when the text is no settings file: not UTF-8, a NUL, a line that is neither a
    // section, a comment nor "key=value", or a value that does not decode.
    static std::optional<TSettings> Decode(std::string_view text);

  private:
    struct TValue {
        enum class TKind { Text, List, Bytes, Invalid };
        TKind Kind = TKind::Text;
        std::vector<std::string> Items; // UTF-8; for Bytes one item of raw bytes
        bool operator==(const TValue&) const = default;
    };
    std::map<std::string, TValue> values_;
};

// What reading the settings file at start found.
struct TSettingsLoad {
    TSettings Settings;
    // Empty when the file was read or did not exist yet; otherwise the one message to show:
    // the file was no regular file or no settings file, and was set aside.
    std::string Message;
};

// Reads the settings file. One that is not a regular file (a named pipe, a device, a folder, a
// link to one), is larger than MaxSettingsFileBytes or does not decode is renamed to
// "<file>.unreadable" (or "<file>.unreadable-2" and on) and the program starts with defaults.
TSettingsLoad LoadSettingsFile(const std::string& path);

// Writes changes into the settings file through the safe save: the file as it is now on the disk
// (another window of the program may have written it) with changes over it. Never writes
// through a path that is not a regular file. False when the file could not be written.
bool SaveSettingsFile(const std::string& path, const TSettings& changes);

} // namespace dorvane
