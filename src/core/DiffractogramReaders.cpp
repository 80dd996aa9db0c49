/*
 * Runs a format's own reader over the bytes of a file and turns the outcome into a TReadResult,
 * with the helpers those readers share. The reader pushes counts into a TPointStore over the
 * caller's array and fills the header fields; a refusal it throws becomes a message box text. Just
 * a pattern that passes the checks afterwards gets its name and Ok.
 */
#include "core/DiffractogramReaders.h"

#include "core/DiffractogramFormats.h"
#include "core/DiffractogramReadersInternal.h"
#include "core/Radiation.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace dorvane {

namespace readers {

std::string_view AnodeSymbolOf(int lamp) {
    return LampByIndex(lamp).Anode;
}

std::string FourDecimalWavelengthTextOf(int lamp) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, LampByIndex(lamp).Wavelength,
                                         std::chars_format::fixed, 4);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

// Going through the text gives the rounded number a file holds: a table value of 1.54184 would
// come back as 1.5418.
double FourDecimalWavelengthOf(int lamp) {
    const std::string text = FourDecimalWavelengthTextOf(lamp);
    double w = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), w);
    return w;
}

int32_t GreatestCount(const int32_t* values, int count) {
    int32_t greatest = 0;
    for (int i = 0; i < count; ++i)
        greatest = std::max(greatest, values[i]);
    return greatest;
}

void DropTrailingZero(const int32_t* values, TReadResult& r) {
    // One zero goes at most: 7, 0, 0 leaves LastIndex 1.
    if (r.LastIndex >= 0 && values[r.LastIndex] == 0) --r.LastIndex;
}

void ReadIntensityList(TTextCursor& text, TPointStore& store, TReadResult& r) {
    while (!text.Ended() && store.Count() < store.Capacity())
        store.Push(text.ReadCount());
    r.LastIndex = store.Count() - 1;
    r.ReadMaxCount = GreatestCount(store.Values(), store.Count());
    DropTrailingZero(store.Values(), r);
}

} // namespace readers

TReadResult ReadDiffractogramBytes(std::string_view bytes, const TDiffractogramFormat& format,
                                   std::string_view path, int32_t* Values, int Limit) {
    using namespace readers;
    TReadResult r;
    // The store adds a slot to its limit: a Limit of 10000 is cut to 4000, which leaves room for
    // 4001 points.
    TPointStore store(Values, std::min(Limit, OwnReadersLimit));
    try {
        format.Read(bytes, store, r);
        // A pattern needs a point, and a grid that arithmetic can use.
        if (r.LastIndex < 0 || r.LastIndex >= store.Capacity()) ThrowWrongFormat();
        if (!std::isfinite(r.ReadStart) || !std::isfinite(r.ReadStep)) ThrowWrongFormat();
    } catch (const EDiffractogramRefusal& refusal) {
        // Returns a fresh result, so header fields set before the throw do not reach the caller;
        // Values may already be partly written.
        return TReadResult::Refused(refusal.Message, refusal.Title);
    } catch (const EDiffractogramFormat&) {
        return TReadResult::Refused("Wrong file format", "Sorry!");
    }
    ApplyNameRule(format.Name, path, r);
    r.Ok = true;
    return r;
}

} // namespace dorvane
