// Formats whose intensities are number tokens: ".ex", ".ex$", ".ex&", ".int", ".mac", ".val".

#include "core/DiffractogramReadersInternal.h"
#include "core/Numbers.h"
#include "core/Radiation.h"
#include "core/Text.h"

#include <cmath>

namespace dorvane::readers {

namespace {

bool IsBlank(char c) {
    return c == ' ';
}

} // namespace

// From the first blank pass the blanks, a word and the blanks after it: the name starts there.
// It ends before the blanks that precede the word holding the line's last "/".
std::string_view ExNameFromLine(std::string_view line) {
    std::size_t i = line.find(' ');
    if (i == std::string_view::npos) ThrowWrongFormat();
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    while (i < line.size() && !IsBlank(line[i]))
        ++i;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i >= line.size()) ThrowWrongFormat();
    const std::size_t start = i;

    const std::size_t slash = line.rfind('/');
    if (slash == std::string_view::npos) ThrowWrongFormat();
    // One past the name's last character; the word holding the "/" may begin the line.
    std::size_t end = slash;
    while (end > 0 && !IsBlank(line[end - 1]))
        --end;
    while (end > 0 && IsBlank(line[end - 1]))
        --end;
    if (end <= start) return {};
    return line.substr(start, end - start);
}

void ReadEx(TTextCursor& text, TPointStore& store, TReadResult& r) {
    r.ReadName = TextFromFile(ExNameFromLine(text.ReadLine()));
    text.SkipLines(2);
    r.ReadStart = text.ReadReal();
    const int32_t first = text.ReadInteger();
    text.SkipLine();
    const double secondAngle = text.ReadReal();
    const int32_t second = text.ReadInteger();
    text.SkipLine();
    r.ReadStep = secondAngle - r.ReadStart;
    store.Push(first);
    store.Push(second);
    int32_t greatest = std::max(first, second);
    while (!text.Ended() && store.Count() < store.Capacity()) {
        text.SkipReal(); // the angle: the grid comes from the first two rows
        const int32_t count = text.ReadIntegerFast();
        text.SkipLine();
        store.Push(count);
        greatest = std::max(greatest, count);
    }
    r.ReadMaxCount = greatest;
    r.LastIndex = store.Count() - 1;
    DropTrailingZero(store.Values(), r);
}

void ReadExDollar(TTextCursor& text, TPointStore& store, TReadResult& r) {
    text.SkipLine();
    if (text.ReadLine().empty()) text.SkipLine();
    r.ReadStart = text.ReadHeaderReal();
    r.ReadStep = text.ReadHeaderReal();
    if (text.ReadLine().empty()) text.SkipLine();
    ReadIntensityList(text, store, r);
}

void ReadExAmp(TTextCursor& text, TPointStore& store, TReadResult& r) {
    text.SkipLine();
    const std::string_view lamp = text.ReadLine();
    // The anode's symbol and two blanks.
    const auto names = [&](int anode) { return lamp == std::string(AnodeSymbolOf(anode)) + "  "; };
    r.TLampIndex = names(LampCo) ? LampCo : names(LampCu) ? LampCu : LampFe;
    r.ReadStart = text.ReadHeaderReal();
    r.ReadStep = text.ReadHeaderReal();
    text.SkipLine();
    // Without a step no row has a place.
    if (r.ReadStep == 0.0) ThrowWrongFormat();

    constexpr int32_t Empty = -1;
    int32_t* values = store.Values();
    const int limit = store.Capacity() - 1; // rows at this index or beyond end the data
    std::fill(values, values + store.Capacity(), Empty);
    int last = -1;
    int32_t greatest = 0;
    while (text.SkipBlanks()) {
        const double angle = text.ReadReal();
        const int32_t count = text.ReadIntegerFast();
        text.SkipLine();
        const double position = (angle - r.ReadStart) / r.ReadStep;
        if (std::isnan(position)) ThrowWrongFormat();
        const int32_t index = Round(position);
        if (index >= limit) {
            last = limit;
            break;
        }
        if (index < 0) continue; // below the start angle: no slot
        values[index] = count;
        greatest = std::max(greatest, count);
        last = index;
    }
    r.LastIndex = last;
    r.ReadMaxCount = greatest;
    // Missing rows repeat the value before them; slot 0 stays empty when no row names it.
    for (int i = 1; i <= last; ++i)
        if (values[i] == Empty) values[i] = values[i - 1];
}

void ReadInt(TTextCursor& text, TPointStore& store, TReadResult& r) {
    r.ReadStart = text.ReadHeaderReal();
    r.ReadStep = text.ReadHeaderReal();
    ReadIntensityList(text, store, r);
}

void ReadMac(TTextCursor& text, TPointStore& store, TReadResult& r) {
    text.SkipLines(3);
    const std::string_view wavelength = text.ReadLine();
    const auto states = [&](int lamp) {
        return wavelength == " " + FourDecimalWavelengthTextOf(lamp) + " ";
    };
    r.TLampIndex = states(LampCo) ? LampCo : states(LampCu) ? LampCu : LampFe;
    text.SkipLines(3);
    r.ReadStart = text.ReadHeaderReal();
    text.SkipLine();
    r.ReadStep = text.ReadHeaderReal();
    ReadIntensityList(text, store, r);
}

void ReadVal(TTextCursor& text, TPointStore& store, TReadResult& r) {
    text.SkipLines(6);
    const std::string_view anode = text.ReadLine();
    // The anode's symbol in capitals.
    const auto names = [&](int lamp) {
        std::string symbol(AnodeSymbolOf(lamp));
        for (char& c : symbol)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return anode == symbol;
    };
    r.TLampIndex = names(LampCo) ? LampCo : names(LampFe) ? LampFe : LampCu;
    text.SkipLines(6);
    r.ReadStart = text.ReadHeaderReal();
    text.SkipLine();
    r.ReadStep = text.ReadHeaderReal();
    text.SkipLines(8);
    ReadIntensityList(text, store, r);
}

} // namespace dorvane::readers
