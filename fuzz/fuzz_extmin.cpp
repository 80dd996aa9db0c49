// The user mineral file reader on any bytes: whatever it stores keeps the database's rules.

#include "core/MineralDatabase.h"
#include "core/Text.h"
#include "minerals/UserMinerals.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

int CodePoints(std::string_view s) {
    int n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dorvane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TMineralDatabase base;
    const TUserMineralsReport report = ReadUserMinerals(bytes, base);

    Check(report.Stored == base.Count());
    Check(report.Stored <= MaxUserMinerals);
    Check((report.Error == TUserMineralsError::None) == report.Message.empty());
    for (int i = 1; i <= base.Count(); ++i) {
        const TMineralEntry& m = base.Items(i);
        Check(IsValidUtf8(m.Name) && CodePoints(m.Name) <= MineralNameLength);
        const int lines = m.LineCount();
        Check(lines >= 1 && lines <= MaxUserMineralLines);
        for (int s = 0; s < MineralLineSlots; ++s) {
            const TMineralLine& l = m.Reflections[static_cast<size_t>(s)];
            if (s < lines) {
                Check(std::isfinite(l.D) && l.D > 0 && l.D <= 40);
                Check(l.Intensity >= 1 && l.Intensity <= 100);
            } else {
                Check(l.D == 0 && l.Intensity == 0);
            }
        }
        Check(base.MineralNumberOf(m.Name) <= i - 1);
    }
    return 0;
}
