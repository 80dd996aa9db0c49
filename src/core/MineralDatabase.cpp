#include "core/MineralDatabase.h"

#include "core/Text.h"

#include <stdexcept>

namespace dorvane {

int TMineralEntry::LineCount() const {
    int n = 0;
    for (const TMineralLine& line : Reflections)
        if (line.D != 0) ++n;
    return n;
}

TMineralEntry& TMineralDatabase::AddMineral() {
    items_.push_back(std::make_unique<TMineralEntry>());
    return *items_.back();
}

TMineralEntry& TMineralDatabase::Items(int i) {
    if (i < 1 || i > Count()) throw std::out_of_range("mineral slot out of range");
    return *items_[static_cast<size_t>(i - 1)];
}

const TMineralEntry& TMineralDatabase::Items(int i) const {
    if (i < 1 || i > Count()) throw std::out_of_range("mineral slot out of range");
    return *items_[static_cast<size_t>(i - 1)];
}

const TMineralEntry* TMineralDatabase::MineralByNumber(int n) const {
    if (n < 0 || n >= Count()) return nullptr;
    return items_[static_cast<size_t>(n)].get();
}

int TMineralDatabase::MineralNumberOf(std::string_view name) const {
    for (int n = 0; n < Count(); ++n)
        if (SameMineralName(items_[static_cast<size_t>(n)]->Name, name)) return n;
    return -1;
}

namespace {

// Decodes one code point of valid UTF-8 at text[pos] and advances pos.
char32_t NextCodePoint(std::string_view text, size_t& pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    int more = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = more == 0 ? c : more == 1 ? (c & 0x1F) : more == 2 ? (c & 0x0F) : (c & 0x07);
    ++pos;
    for (; more > 0 && pos < text.size(); --more, ++pos)
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos]) & 0x3F);
    return cp;
}

char32_t FoldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
    if (c < 0x100 || c > 0x17F) return c;
    if (c == 0x130) return 'i'; // capital I with dot
    if (c == 0x17F) return 's'; // long s
    if (c == 0x178) return 0xFF;
    if (c == 0x131 || c == 0x138 || c == 0x149) return c; // no case partner in this block
    const bool upperIsOdd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool isOdd = (c & 1) != 0;
    return isOdd == upperIsOdd ? c + 1 : c; // the capital of a pair maps to its small letter
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

} // namespace

bool SameMineralName(std::string_view a, std::string_view b) {
    if (!IsValidUtf8(a) || !IsValidUtf8(b)) {
        if (a.size() != b.size()) return false;
        for (size_t k = 0; k < a.size(); ++k)
            if (AsciiLower(a[k]) != AsciiLower(b[k])) return false;
        return true;
    }
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j))) return false;
    return i == a.size() && j == b.size();
}

} // namespace dorvane
