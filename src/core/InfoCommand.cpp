#include "core/InfoCommand.h"

#include "core/Diffractogram.h"
#include "core/Numbers.h"
#include "core/OpenDiffractogram.h"
#include "core/Radiation.h"
#include "platform/UiHost.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

namespace dorvane {

namespace {

// Shortest text that reads back as the same double, always with a point or an exponent.
std::string JsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    std::string s = ShortestRoundTrip(v);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// Keeps the first message box the reader shows.
class FirstMessage : public TUiHost {
  public:
    std::string Text, Title;
    bool Shown = false;
    void MessageBox(const std::string& text, const std::string& title) override {
        if (Shown) return;
        Shown = true;
        Text = text;
        Title = title;
    }
};

// The wavelength (Å) opening the file sets: its lamp's, or the one it gives when it names no
// lamp of the table; NaN (written null) when it names none.
double FileWavelength(const TDiffractogramHeader& header) {
    if (header.TLampIndex >= 0 && header.TLampIndex < FixedLampCount)
        return LampByIndex(header.TLampIndex).Wavelength;
    return OtherWavelengthIn(header.Wavelength) ? header.Wavelength : NAN;
}

// The radiation as the status bar names it after opening ("Cu lamp", "Cu Kα1", "λ 0.4133 Å"); null
// when the file names none.
std::string RadiationJson(const TDiffractogramHeader& header) {
    if (header.TLampIndex >= 0 && header.TLampIndex < FixedLampCount)
        return JsonString(RadiationOk(header.TLampIndex).StatusText);
    if (!OtherWavelengthIn(header.Wavelength)) return "null";
    return JsonString(RadiationOk(LampOther, header.Wavelength).StatusText);
}

} // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04X", c);
            out += esc;
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

std::string DiffractogramInfoJson(const TDiffractogramHeader& header, const int32_t* values) {
    std::string s = "{\"ok\": true, \"ext\": " + JsonString(header.FileExt);
    s += ", \"ranges\": " + std::to_string(header.RangeCount);
    s += ", \"range\": " + std::to_string(header.Range + 1);
    s += ", \"name\": " + JsonString(header.ReadName);
    s += ", \"start\": " + JsonNumber(header.ReadStart);
    s += ", \"step\": " + JsonNumber(header.ReadStep);
    s += ", \"lastIndex\": " + std::to_string(header.LastIndex);
    s += ", \"maxCount\": " + std::to_string(header.ReadMaxCount);
    s += ", \"lamp\": " + std::to_string(header.TLampIndex);
    s += ", \"wavelength\": " + JsonNumber(FileWavelength(header));
    s += ", \"radiation\": " + RadiationJson(header);
    s += ", \"counts\": [";
    for (int32_t i = 0; i <= header.LastIndex; ++i) {
        if (i > 0) s += ", ";
        s += std::to_string(values[i]);
    }
    s += "]}";
    return s;
}

std::string RefusalJson(std::string_view message, std::string_view title) {
    return "{\"ok\": false, \"message\": " + JsonString(message) +
           ", \"title\": " + JsonString(title) + "}";
}

int RunInfoCommand(int argc, char** argv) {
    TOpenDiffractogram dialog;
    // A file of several ranges gives its first unless --range N (from 1) says otherwise.
    dialog.RangeToRead = 0;
    int first = 0;
    if (argc >= 1 && std::string_view(argv[0]) == "--range") {
        int range = 0;
        const std::string_view text = argc >= 2 ? argv[1] : "";
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), range);
        if (ec != std::errc() || end != text.data() + text.size() || range < 1) {
            std::fputs("dorvane: --range takes the number of a range, from 1\n"
                       "usage: dorvane --info [--range N] FILE\n",
                       stderr);
            return 2;
        }
        dialog.RangeToRead = range - 1;
        first = 2;
    }
    // "--" ends the options: a file may then begin with "-".
    if (first < argc && std::string_view(argv[first]) == "--") ++first;
    if (argc - first < 1) {
        std::fputs("usage: dorvane --info [--range N] FILE\n", stderr);
        return 2;
    }
    // Like the program's own command line: the words joined with single blanks name one file.
    for (int i = first; i < argc; ++i) {
        if (i > first) dialog.FileName += ' ';
        dialog.FileName += argv[i];
    }
    std::vector<int32_t> values(MaxLongPoints, 0);
    FirstMessage host;
    const auto header =
        dialog.ReadDiffractogram(values.data(), MaxLongPoints - 1, TOpenWording::Dialog, host);
    const bool ok = header.has_value();
    // What the reader left out goes to the terminal; the object stays what it was.
    if (ok && host.Shown) std::fprintf(stderr, "dorvane: %s\n", host.Text.c_str());
    // A refusal's designed message is the object's; the system's reason under it (the file
    // name and "No such file or directory") goes to the terminal.
    const size_t reason = host.Text.find('\n');
    const std::string json = ok ? DiffractogramInfoJson(*header, values.data())
                                : RefusalJson(host.Text.substr(0, reason), host.Title);
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (!ok && reason != std::string::npos)
        std::fprintf(stderr, "dorvane: %s\n", host.Text.substr(reason + 1).c_str());
    return ok ? 0 : 1;
}

} // namespace dorvane
