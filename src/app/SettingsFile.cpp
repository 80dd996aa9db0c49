/*
 * Reads and writes INI text in the toolkit's dialect and holds it in memory as typed values under
 * keys such as "group/name". Loading passes the file's bytes to Decode, where KeyOf and Unescape
 * undo the escaping; saving goes the other way through Encode, KeyText and AppendEscaped, so a
 * change to one side needs its counterpart on the other. Decode takes the whole text or refuses
 * it. SaveSettingsFile lays the changes over what the file holds at that moment.
 */
#include "app/SettingsFile.h"

#include "core/SafeFile.h"
#include "core/Text.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace dorvane {

namespace {

constexpr std::string_view General = "General";
// KeyOf would keep this name literally, as "Ge" is not a pair of hex digits, so Decode compares
// with it first. A group really called "%General" does not clash with it, because KeyText writes
// the percent sign as %25.
constexpr std::string_view EscapedGeneral = "%General";
constexpr std::string_view BytesStart = "@ByteArray(";
constexpr std::string_view InvalidValue = "@Invalid()";

bool IsHexDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Callers test the full code point with IsHexDigit before narrowing it to char; otherwise U+0141
// would be cut to 0x41 and pass for 'A'.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The range of c decides between one and four bytes. U+00E9 becomes C3 A9: 0xE9 >> 6 is 3 and the
// low six bits are 0x29. Surrogates are not tested here; Utf8Of replaces lone ones before it
// calls.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code points of valid UTF-8.
std::u32string CodePoints(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The first byte alone gives the length, which holds only for valid UTF-8; Decode and
        // TextOf see to that beforehand. For E2 80 A6 c goes from 2 to 0x80 and then to 0x2026.
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1   ? b
                     : length == 2 ? (b & 0x1F)
                     : length == 3 ? (b & 0x0F)
                                   : (b & 7);
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += c;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// UTF-8 of text whose escapes gave UTF-16 units: pairs of surrogates join, a lone one is
// replaced.
std::string Utf8Of(const std::u32string& units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200, which is
            // U+1F600. The second half is then skipped.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

void ChopTrailingSpaces(std::u32string& s, std::size_t limit) {
    while (s.size() > limit && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
}

// A value's text: quotes, escapes (\n, \x41, \101 and the others of C) and the commas that make
// it a list, as the toolkit reads them.
struct TUnescaped {
    // Unescape leaves at least one item here, since the text after the last comma is added too: a
    // blank value gives one empty item, "a," gives two. Items may still hold surrogates from
    // escapes, so they go through Utf8Of before use.
    std::vector<std::u32string> Items;
    bool IsList = false;
};

TUnescaped Unescape(std::string_view value) {
    const std::u32string s = CodePoints(value);
    TUnescaped out;
    std::u32string current;
    bool inQuotes = false;
    // Set once some part of the current item stood in quotes. Its blanks then belong to the text,
    // so the chopping at the end is left out until the next comma resets this.
    bool quoted = false;
    // The length of current below which nothing is chopped. It moves up after each escape, so in a
    // value ending in \t and two plain spaces the tab stays and the spaces go.
    std::size_t chopLimit = 0;
    std::size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        chopLimit = current.size();
    };
    skipSpaces();
    while (i < s.size()) {
        const char32_t c = s[i];
        if (c == '\\') {
            // A backslash at the very end has nothing to escape and is dropped.
            if (++i >= s.size()) break;
            const char32_t e = s[i++];
            static constexpr std::pair<char32_t, char32_t> Codes[] = {
                {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool simple = false;
            for (const auto& [code, meaning] : Codes)
                if (e == code) {
                    current += meaning;
                    simple = true;
                }
            if (!simple && e == 'x') {
                if (i < s.size() && IsHexDigit(s[i])) {
                    char32_t v = 0;
                    // Digits are taken for as long as they come, so "\x80A" is the one unit 0x80A,
                    // not 0x80 and 'A'; AppendEscaped writes with this in mind. The test on v ends
                    // the loop long before 32 bits overflow, and the mask then keeps the low 16.
                    while (i < s.size() && IsHexDigit(s[i]) && v <= 0xFFFF)
                        v = (v << 4) + static_cast<char32_t>(HexValue(static_cast<char>(s[i++])));
                    current += v & 0xFFFF;
                }
            } else if (!simple && e >= '0' && e <= '7') {
                char32_t v = e - '0';
                // Octal works alike: for \101 v goes 1, 8, 65, which is 'A'.
                while (i < s.size() && s[i] >= '0' && s[i] <= '7' && v <= 0xFFFF)
                    v = (v << 3) + (s[i++] - '0');
                current += v & 0xFFFF;
            }
            // Any other escaped character is dropped, as the toolkit drops it.
            chopLimit = current.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) skipSpaces();
        } else if (c == ',' && !inQuotes) {
            // Only a comma outside quotes separates: a, "b,c" gives the two items a and b,c.
            if (!quoted) ChopTrailingSpaces(current, chopLimit);
            out.IsList = true;
            out.Items.push_back(current);
            current.clear();
            quoted = false;
            ++i;
            skipSpaces();
        } else {
            current += c;
            ++i;
        }
    }
    if (!quoted) ChopTrailingSpaces(current, chopLimit);
    out.Items.push_back(current);
    return out;
}

// The toolkit's escaping of one text: C escapes for controls, quotes around a text with a
// separator in it or a blank at an end.
void AppendEscaped(std::string& out, const std::u32string& text, bool bytes) {
    // out already holds the key and perhaps earlier list items, so the quotes must go around the
    // part from here on only.
    const std::size_t start = out.size();
    bool needsQuotes = false;
    bool escapeNextIfHex = false;
    const auto hex = [&](char32_t c) {
        char digits[8];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, static_cast<uint32_t>(c), 16);
        out += "\\x";
        out.append(digits, end.ptr);
    };
    for (const char32_t c : text) {
        if (c == ';' || c == ',' || c == '=') needsQuotes = true;
        // A reader may go on taking digits after \0 or \x80, so a hex digit that follows is
        // escaped as well: the byte 0x80 and then 'A' become \x80\x41. The flag stays set through
        // a run of such digits, because each new escape is just as open at its end.
        if (escapeNextIfHex && IsHexDigit(c)) {
            hex(c);
            continue;
        }
        escapeNextIfHex = false;
        switch (c) {
        case '\0':
            out += "\\0";
            escapeNextIfHex = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += static_cast<char>(c);
            break;
        default:
            // Bytes from 0x7F up are not characters of a text, so they are escaped; ordinary text
            // keeps its characters as UTF-8.
            if (c <= 0x1F || (c >= 0x7F && bytes)) {
                hex(c);
                escapeNextIfHex = true;
            } else {
                AppendUtf8(out, c);
            }
        }
    }
    // Without quotes a comma would turn the text into a list on reading, and blanks at its ends
    // would be trimmed away.
    if (needsQuotes || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, 1, '"');
        out += '"';
    }
}

std::u32string TextOf(const std::string& utf8) {
    // Stored text is UTF-8; anything else is replaced rather than written as it is.
    return CodePoints(IsValidUtf8(utf8) ? utf8 : TextFromFile(utf8));
}

std::string KeyText(std::string_view key) {
    // Letters, digits and a few signs stand for themselves in a key; the rest as the toolkit
    // writes them, %XX up to U+00FF, %UXXXX above.
    std::string out;
    const auto unit = [&](char32_t c) {
        char digits[8];
        // The longer form, such as %U0410, takes six characters and the closing null, which fits
        // the eight.
        if (c <= 0xFF)
            std::snprintf(digits, sizeof digits, "%%%02X", static_cast<unsigned>(c));
        else
            std::snprintf(digits, sizeof digits, "%%U%04X", static_cast<unsigned>(c));
        out += digits;
    };
    for (const char32_t c : TextOf(std::string(key))) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '_' || c == '-' || c == '.' || c == '/') {
            out += static_cast<char>(c);
        } else if (c > 0xFFFF) {
            // A character above U+FFFF takes two units, its surrogate pair: U+1F600 becomes
            // %UD83D%UDE00, which KeyOf reads as two units and Utf8Of joins again.
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

// Undoes KeyText, so "a%20b" gives "a b". A '%' without the right digits after it stays as it is,
// and a plain backslash counts as a slash. An empty result is no key, and Decode then refuses the
// file.
std::optional<std::string> KeyOf(std::string_view text) {
    std::u32string units;
    const std::u32string s = CodePoints(text);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\') {
            units += '/';
        } else if (s[i] == '%' && i + 2 < s.size() && IsHexDigit(s[i + 1]) &&
                   IsHexDigit(s[i + 2])) {
            units += static_cast<char32_t>(HexValue(static_cast<char>(s[i + 1])) * 16 +
                                           HexValue(static_cast<char>(s[i + 2])));
            i += 2;
        } else if (s[i] == '%' && i + 5 < s.size() && s[i + 1] == 'U' && IsHexDigit(s[i + 2]) &&
                   IsHexDigit(s[i + 3]) && IsHexDigit(s[i + 4]) && IsHexDigit(s[i + 5])) {
            char32_t v = 0;
            for (int k = 2; k <= 5; ++k)
                v = v * 16 + static_cast<char32_t>(HexValue(static_cast<char>(s[i + k])));
            units += v;
            i += 5;
        } else {
            units += s[i];
        }
    }
    std::string key = Utf8Of(units);
    if (key.empty()) return std::nullopt;
    return key;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Tries ".unreadable", then "-2" and so on up to "-999", so that files set aside earlier are kept.
// lstat looks at the name itself, so even a link that leads nowhere counts as taken.
std::string SetAsideName(const std::string& path) {
    std::string name = path + ".unreadable";
    struct stat info {};
    for (int n = 2; ::lstat(name.c_str(), &info) == 0 && n < 1000; ++n)
        name = path + ".unreadable-" + std::to_string(n);
    return name;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// The kind is tested before front(), since an Invalid value holds no items. A list gives nothing
// rather than its first item.
std::optional<std::string> TSettings::Text(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.Kind == TValue::TKind::List ||
        it->second.Kind == TValue::TKind::Invalid)
        return std::nullopt;
    if (it->second.Kind == TValue::TKind::Bytes) {
        std::string text;
        // Each byte is taken as the code point of the same number, so E9 becomes U+00E9 and the
        // result is valid UTF-8 whatever the bytes are.
        for (const char c : it->second.Items.front())
            AppendUtf8(text, static_cast<unsigned char>(c));
        return text;
    }
    return it->second.Items.front();
}

// A single text comes back as a list of one, which SetList relies on. A missing key and a stored
// empty list look the same to the caller.
std::vector<std::string> TSettings::List(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.Kind == TValue::TKind::Invalid) return {};
    if (it->second.Kind == TValue::TKind::Bytes) return {*Text(key)};
    return it->second.Items;
}

// Only a value stored as bytes is given; a plain text under the key yields nothing, though Text
// reads both.
std::optional<std::string> TSettings::Bytes(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.Kind != TValue::TKind::Bytes) return std::nullopt;
    return it->second.Items.front();
}

std::optional<int> TSettings::Int(const std::string& key) const {
    const std::optional<std::string> text = Text(key);
    if (!text) return std::nullopt;
    const std::string_view t = Trimmed(*text);
    int value = 0;
    // from_chars skips no blanks and must reach the end of the text: " 12 " gives 12 thanks to the
    // trimming, while "12 px", "+5" and a number too large for int give nothing.
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (error != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::optional<bool> TSettings::Bool(const std::string& key) const {
    const std::optional<std::string> text = Text(key);
    if (!text) return std::nullopt;
    if (*text == "true") return true;
    if (*text == "false") return false;
    // Numbers serve too, so "0" is false and "2" is true. The words are matched exactly: "True" is
    // neither word nor number and gives nothing.
    const std::optional<int> number = Int(key);
    if (number) return *number != 0;
    return std::nullopt;
}

void TSettings::SetText(const std::string& key, const std::string& utf8) {
    values_[key] = TValue{TValue::TKind::Text, {utf8}};
}

// An empty list is stored as Invalid rather than left out, so that Overlay replaces an older list
// in the file with it.
void TSettings::SetList(const std::string& key, const std::vector<std::string>& utf8) {
    // A list of one is written as its one text, as the toolkit writes it; it reads back alike.
    if (utf8.empty())
        values_[key] = TValue{TValue::TKind::Invalid, {}};
    else
        values_[key] = TValue{utf8.size() == 1 ? TValue::TKind::Text : TValue::TKind::List, utf8};
}

void TSettings::SetBytes(const std::string& key, const std::string& bytes) {
    values_[key] = TValue{TValue::TKind::Bytes, {bytes}};
}

void TSettings::SetInt(const std::string& key, int value) {
    SetText(key, std::to_string(value));
}

void TSettings::SetBool(const std::string& key, bool value) {
    SetText(key, value ? "true" : "false");
}

// Keys that other lacks keep their values here, so an overlay can change or add a key but not
// remove one.
void TSettings::Overlay(const TSettings& other) {
    for (const auto& [key, value] : other.values_)
        values_[key] = value;
}

std::string TSettings::Encode() const {
    // Sections in order, [General] first, as the toolkit writes them.
    std::map<std::string, std::vector<std::pair<std::string, const TValue*>>> sections;
    // The first slash divides group from name: "a/b/c" goes into [a] as "b/c", whose slash KeyText
    // lets stand. The sections point into values_, which does not change during the call.
    for (const auto& [key, value] : values_) {
        const std::size_t slash = key.find('/');
        if (slash == std::string::npos)
            sections[std::string()].emplace_back(key, &value);
        else
            sections[key.substr(0, slash)].emplace_back(key.substr(slash + 1), &value);
    }
    std::string out;
    const auto section = [&](const std::string& name) {
        const auto it = sections.find(name);
        if (it == sections.end()) return;
        if (!out.empty()) out += '\n';
        out += '[';
        // The top-level keys are [General]; a group that is itself named General is written
        // as the toolkit writes it, [%General], so that it does not read back as the top level.
        out += name.empty()      ? std::string(General)
               : name == General ? EscapedGeneral
                                 : KeyText(name);
        out += "]\n";
        for (const auto& [name, value] : it->second) {
            out += KeyText(name);
            out += '=';
            switch (value->Kind) {
            case TValue::TKind::Invalid:
                out += InvalidValue;
                break;
            case TValue::TKind::Bytes: {
                std::u32string text(BytesStart.begin(), BytesStart.end());
                for (const char c : value->Items.front())
                    text += static_cast<unsigned char>(c);
                text += ')';
                // A comma or semicolon among the bytes puts the whole @ByteArray(…) in quotes;
                // Unescape takes them off before Decode looks for the marker.
                AppendEscaped(out, text, true);
                break;
            }
            case TValue::TKind::Text:
            case TValue::TKind::List:
                for (std::size_t i = 0; i < value->Items.size(); ++i) {
                    if (i > 0) out += ", ";
                    std::u32string text = TextOf(value->Items[i]);
                    // A single '@' at the start marks a typed value, so a text's own is doubled:
                    // "@home" is written "@@home". Left single, it would make Decode refuse the
                    // file.
                    if (!text.empty() && text.front() == '@') text.insert(text.begin(), '@');
                    AppendEscaped(out, text, false);
                }
                break;
            }
            out += '\n';
        }
    };
    section(std::string());
    for (const auto& [name, keys] : sections)
        if (!name.empty()) section(name);
    return out;
}

std::optional<TSettings> TSettings::Decode(std::string_view text) {
    // CodePoints relies on this test further down. A null character in a value is written as \0,
    // so a raw one means the text did not come from Encode.
    if (!IsValidUtf8(text) || text.find('\0') != std::string_view::npos) return std::nullopt;
    // A byte order mark would otherwise become part of the first line and hide its '['.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    TSettings settings;
    std::string section;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = Trimmed(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']') return std::nullopt;
            const std::string_view name = Trimmed(line.substr(1, line.size() - 2));
            if (name.empty()) return std::nullopt;
            if (name == General) {
                // section is the prefix for the keys that follow, with its slash, and is empty at
                // the top level.
                section.clear();
            } else if (name == EscapedGeneral) {
                section = std::string(General) + "/";
            } else {
                const std::optional<std::string> key = KeyOf(name);
                if (!key) return std::nullopt;
                section = *key + "/";
            }
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        std::optional<std::string> name = KeyOf(Trimmed(line.substr(0, equals)));
        if (!name) return std::nullopt;
        // As the toolkit takes keys: no empty part between, before or after slashes.
        std::string key;
        // Group and name are joined before the slashes are tidied, so "plot/" and "//x" give
        // "plot/x".
        for (const char c : section + *name)
            if (c != '/' || (!key.empty() && key.back() != '/')) key += c;
        if (!key.empty() && key.back() == '/') key.pop_back();
        if (key.empty()) return std::nullopt;
        TUnescaped value = Unescape(Trimmed(line.substr(equals + 1)));
        TValue v;
        if (value.IsList) {
            v.Kind = TValue::TKind::List;
            for (const std::u32string& item : value.Items)
                v.Items.push_back(Utf8Of(item.starts_with(U"@@") ? item.substr(1) : item));
        } else {
            std::u32string& item = value.Items.front();
            const std::u32string bytesStart(BytesStart.begin(), BytesStart.end());
            const std::u32string invalid(InvalidValue.begin(), InvalidValue.end());
            // The doubled sign is tested before the markers, so a text that itself reads
            // "@Invalid()" is stored as "@@Invalid()" and comes back as text.
            if (item.starts_with(U"@@")) {
                v.Items.push_back(Utf8Of(item.substr(1)));
            } else if (item == invalid) {
                v.Kind = TValue::TKind::Invalid;
            } else if (item.starts_with(bytesStart) && item.back() == ')') {
                std::string bytes;
                // The loop stops before the last bracket, so a ')' among the bytes is kept. A code
                // point above 0xFF cannot be a byte, and the file is refused rather than the value
                // cut short.
                for (std::size_t k = bytesStart.size(); k + 1 < item.size(); ++k) {
                    if (item[k] > 0xFF) return std::nullopt;
                    bytes += static_cast<char>(item[k]);
                }
                v.Kind = TValue::TKind::Bytes;
                v.Items.push_back(bytes);
            } else if (!item.empty() && item.front() == '@') {
                // A value of a type the program never stores.
                return std::nullopt;
            } else {
                v.Items.push_back(Utf8Of(item));
            }
        }
        // When a key stands twice in the text, the later line wins.
        settings.values_[key] = std::move(v);
    }
    return settings;
}

// Message stays empty when the settings were read and also when the file could not be opened or
// read. It is filled when the file was found unfit, and Settings then holds the defaults.
TSettingsLoad LoadSettingsFile(const std::string& path) {
    TSettingsLoad load;
    std::string bytes;
    const TFileRead read = ReadRegularFile(path, MaxSettingsFileBytes, bytes);
    std::string why;
    switch (read) {
    case TFileRead::Read: {
        std::optional<TSettings> settings = TSettings::Decode(bytes);
        if (settings) {
            load.Settings = std::move(*settings);
            return load;
        }
        why = "it is not a settings file";
        break;
    }
    case TFileRead::Unavailable:
    case TFileRead::ReadError:
        // Not there yet, or not ours to read: the defaults, and saving will say nothing either.
        return load;
    case TFileRead::NotRegular:
        why = "it is not a regular file";
        break;
    case TFileRead::TooLarge:
        why = "it is larger than " + std::to_string(MaxSettingsFileBytes >> 20) +
              " MiB, far more than settings take";
        break;
    }
    // The name itself moves (a link, not what it points to), so that the next save makes a
    // regular file in its place.
    const std::string aside = SetAsideName(path);
    // The new name lies in the same folder, so a rename is enough and the message can give the
    // bare file name. When it fails, the message only leaves out where the file went.
    const bool moved = std::rename(path.c_str(), aside.c_str()) == 0;
    load.Message =
        "The settings file \"" + path + "\" could not be used: " + why + ". " +
        (moved ? "It was set aside as \"" + FileNameOf(aside) + "\", and Dorvane" : "Dorvane") +
        " starts with its default settings.";
    return load;
}

// The file is read again here so that keys missing from changes survive, including those another
// running copy has written since the load. When it cannot be read or decoded, the new file holds
// the changes alone.
bool SaveSettingsFile(const std::string& path, const TSettings& changes) {
    TSettings settings;
    std::string bytes;
    if (ReadRegularFile(path, MaxSettingsFileBytes, bytes) == TFileRead::Read) {
        std::optional<TSettings> now = TSettings::Decode(bytes);
        if (now) settings = std::move(*now);
    }
    settings.Overlay(changes);
    // The first save makes the folder, as the toolkit did.
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no folder part, so there is nothing to make. A failure here is not
    // reported by itself; the result depends on Open, Write and Commit, all of which must succeed.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    TAtomicFile file;
    if (!file.Open(path) || !file.Write(settings.Encode())) return false;
    return file.Commit();
}

} // namespace dorvane
