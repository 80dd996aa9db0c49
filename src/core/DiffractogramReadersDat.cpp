// ".dat": a plain layout (fixed header, groups of five intensities and an angle) and a zoned
// layout (up to eight angular zones of one step, with zeros for the angles between them).

#include "core/DiffractogramReadersInternal.h"
#include "core/Numbers.h"
#include "core/Radiation.h"
#include "core/Text.h"

#include <cmath>
#include <cstdint>

namespace dorvane::readers {

namespace {

constexpr int MaxZones = 8;

struct Zone {
    double First = 0.0;
    double Last = 0.0;
    double Step = 0.0;
};

// Round of a count of points, kept wide so that the gap's "- 1" cannot overflow.
int64_t RoundPoints(double v) {
    return static_cast<int64_t>(Round(v));
}

void ReadPlainDat(TTextCursor& text, TPointStore& store, TReadResult& r) {
    text.SkipLines(8); // lines 1 to 8
    r.ReadName = TextFromFile(DatNameFromLine(text.ReadLine()));
    text.SkipLines(4);
    text.ReadField(27);
    r.ReadStep = text.ReadHeaderReal();
    text.SkipLines(10);
    r.ReadStart = text.ReadReal();

    // Whole groups only while one more fits below the limit: at most Limit points.
    const int stopIndex = store.Capacity() - 1 - 5;
    while (!text.Ended() && store.Count() - 1 < stopIndex) {
        for (int k = 0; k < 5; ++k)
            if (!text.Ended()) store.Push(text.ReadCount());
        text.SkipReal(); // the group's angle
    }
    r.LastIndex = store.Count() - 1;
    r.ReadMaxCount = GreatestCount(store.Values(), store.Count());
    DropTrailingZero(store.Values(), r);
}

void ReadZonedDat(TTextCursor& text, TPointStore& store, TReadResult& r) {
    const int32_t zoneCount = text.ReadHeaderInteger();
    if (zoneCount > MaxZones) throw EDiffractogramRefusal{"Too many zones", "Sorry"};
    if (zoneCount <= 0) ThrowWrongFormat();
    Zone zones[MaxZones];
    for (int i = 0; i < zoneCount; ++i) {
        zones[i].First = text.ReadReal();
        zones[i].Last = text.ReadReal();
        zones[i].Step = text.ReadHeaderReal();
        if (zones[i].Step != zones[0].Step)
            throw EDiffractogramRefusal{"All zones must have same stepsize", "Sorry"};
    }
    r.ReadName = TextFromFile(text.ReadLine());
    const double wavelength = text.ReadHeaderReal();
    // Within 0.001 Å of a lamp's wavelength as the format writes it, to four decimals.
    const auto near = [&](int lamp) {
        return std::fabs(wavelength - FourDecimalWavelengthOf(lamp)) < 0.001;
    };
    r.TLampIndex = near(LampCo) ? LampCo : near(LampCu) ? LampCu : LampFe;
    text.SkipLine();
    r.ReadStart = zones[0].First;
    r.ReadStep = zones[0].Step;
    // Without a step a zone has no number of points.
    if (r.ReadStep == 0.0) ThrowWrongFormat();

    const int limit = store.Capacity() - 1; // points at most
    int32_t greatest = 0;
    for (int i = 0; i < zoneCount && store.Count() < limit; ++i) {
        const Zone& zone = zones[i];
        const int64_t points = RoundPoints((zone.Last - zone.First) / zone.Step + 1);
        for (int64_t j = 0; j < points && store.Count() < limit; ++j) {
            text.SkipReal(); // the point's angle
            const int32_t count = text.ReadIntegerFast();
            text.SkipLine();
            store.Push(count);
            greatest = std::max(greatest, count);
        }
        if (i + 1 < zoneCount) {
            const int64_t gap = RoundPoints((zones[i + 1].First - zone.Last) / zone.Step) - 1;
            for (int64_t j = 0; j < gap && store.Count() < limit; ++j)
                store.Push(0);
        }
    }
    r.ReadMaxCount = greatest;
    r.LastIndex = store.Count() - 1;
}

} // namespace

// After the first ":" and the blanks behind it, up to the last non-blank before the line's last
// blank: a name is complete only when the line ends in a blank.
std::string_view DatNameFromLine(std::string_view line) {
    const std::size_t colon = line.find(':');
    const std::size_t lastBlank = line.rfind(' ');
    if (colon == std::string_view::npos || lastBlank == std::string_view::npos) ThrowWrongFormat();
    std::size_t start = colon + 1;
    while (start < line.size() && line[start] == ' ')
        ++start;
    std::size_t end = lastBlank; // one past the name
    while (end > 0 && line[end - 1] == ' ')
        --end;
    if (end <= start) return {};
    return line.substr(start, end - start);
}

void ReadDat(std::string_view bytes, TPointStore& store, TReadResult& r) {
    TTextCursor header(bytes);
    const bool zoned = header.ReadLine().find(" zones") != std::string_view::npos;
    TTextCursor text(bytes);
    if (zoned)
        ReadZonedDat(text, store, r);
    else
        ReadPlainDat(text, store, r);
}

} // namespace dorvane::readers
