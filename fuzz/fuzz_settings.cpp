// The window's settings file from any bytes: it decodes or is refused whole, and what decodes
// is written again as a file that decodes to the same settings, in valid UTF-8. The second
// half of the input is taken apart into values of every kind, which must come back as they
// went (text as the file can hold it: UTF-8).

#include "app/SettingsFile.h"
#include "core/Text.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace dorvane;

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckRoundTrip(const TSettings& s) {
    const std::string text = s.Encode();
    Check(IsValidUtf8(text));
    const std::optional<TSettings> back = TSettings::Decode(text);
    Check(back.has_value());
    Check(back->Encode() == text);
}

// Pieces of the input separated by '|'.
std::vector<std::string> Pieces(std::string_view bytes) {
    std::vector<std::string> pieces(1);
    for (const char c : bytes) {
        if (c == '|')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<TSettings> read = TSettings::Decode(bytes)) {
        CheckRoundTrip(*read);
        Check(TSettings::Decode(read->Encode()) == read);
    }

    // Values the program stores: text (folders, a font), lists (recent files), bytes (the
    // window's place), numbers.
    TSettings built;
    const std::vector<std::string> pieces = Pieces(bytes);
    std::vector<std::string> list;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string text = TextFromFile(pieces[i]);
        const std::string key = (i % 2 ? "folders/k" : "k") + std::to_string(i);
        switch (i % 4) {
        case 0:
            built.SetText(key, text);
            break;
        case 1:
            built.SetBytes(key, pieces[i]);
            break;
        case 2:
            built.SetInt(key, static_cast<int>(pieces[i].size()) - 3);
            break;
        case 3:
            list.push_back(text);
            break;
        }
    }
    built.SetList("recentFiles", list);
    const std::optional<TSettings> back = TSettings::Decode(built.Encode());
    Check(back.has_value());
    Check(*back == built);
    return 0;
}
