// Formats with a key/value header and fixed-width intensity fields: ".udf" and ".uxd".

#include "core/DiffractogramReadersInternal.h"
#include "core/Radiation.h"
#include "core/Text.h"

namespace dorvane::readers {

namespace {

constexpr std::size_t FieldWidth = 8;

std::string_view NeedField(std::string_view line, char separator, bool toLast) {
    const auto field = FieldAfter(line, separator, toLast);
    if (!field) ThrowWrongFormat();
    return *field;
}

double NeedReal(std::string_view field) {
    const auto v = ParseRealField(field);
    if (!v) ThrowWrongFormat();
    return *v;
}

int LampOf(std::string_view anode) {
    return anode == AnodeSymbolOf(LampCo)   ? LampCo
           : anode == AnodeSymbolOf(LampFe) ? LampFe
                                            : LampCu;
}

// A ".udf" data field: blanks, then a decimal integer with nothing after it.
int32_t UdfCount(std::string_view field) {
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
        field.remove_prefix(1);
    // The usual field: unsigned digits, at most 8 of them, so the value always fits.
    if (!field.empty() && field.size() <= FieldWidth) {
        int32_t v = 0;
        std::size_t i = 0;
        for (; i < field.size() && static_cast<unsigned char>(field[i] - '0') < 10; ++i)
            v = v * 10 + (field[i] - '0');
        if (i == field.size()) return v;
    }
    const auto v = ParseIntegerToken(field);
    if (!v) ThrowWrongFormat();
    return *v;
}

} // namespace

void ReadUdf(TTextCursor& text, TPointStore& store, TReadResult& r) {
    r.ReadName = TextFromFile(NeedField(text.ReadLine(), ',', true));
    text.SkipLines(4);
    r.TLampIndex = LampOf(NeedField(text.ReadLine(), ',', true));
    text.SkipLines(9);
    r.ReadStart = NeedReal(NeedField(text.ReadLine(), ',', false));
    r.ReadStep = NeedReal(NeedField(text.ReadLine(), ',', true));
    text.SkipLines(3);

    while (!text.Ended() && store.Count() < store.Capacity()) {
        const std::string_view field = text.ReadField(FieldWidth);
        if (!field.empty() && field.front() == '/') break;
        store.Push(UdfCount(field));
        if (text.AtLineEnd())
            text.SkipLine();
        else
            text.SkipChar(); // the separator
    }
    r.LastIndex = store.Count() - 1;
    r.ReadMaxCount = GreatestCount(store.Values(), store.Count());
    DropTrailingZero(store.Values(), r);
}

void ReadUxd(TTextCursor& text, TPointStore& store, TReadResult& r) {
    text.SkipLines(2);
    r.ReadName = TextFromFile(NeedField(text.ReadLine(), '\'', true));
    text.SkipLines(8);
    r.TLampIndex = LampOf(NeedField(text.ReadLine(), '=', true));
    text.SkipLines(3);
    r.ReadStep = NeedReal(NeedField(text.ReadLine(), '=', true));
    text.SkipLines(2);
    r.ReadStart = NeedReal(NeedField(text.ReadLine(), '=', true));
    text.SkipLines(11);

    const int limit = store.Capacity() - 1; // fields at most
    while (store.Count() < limit) {
        int32_t count;
        if (!text.ReadCountField(FieldWidth, count)) break; // an empty line or the end of the file
        store.Push(count);
        if (text.AtLineEnd()) text.SkipLine();
    }
    // Fields have no line-end zero to drop, so a last 0 is a real point.
    r.LastIndex = store.Count() - 1;
    r.ReadMaxCount = GreatestCount(store.Values(), store.Count());
}

} // namespace dorvane::readers
