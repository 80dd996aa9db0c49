#pragma once
// The file name a reader fuzz input stands for: its first byte chooses one of the extensions
// the open dialogs offer (byte % count; the first six in a fixed order so old seeds keep their
// meaning, then every other row of the formats table a dialog lists) and, when (byte / count)
// is odd, a limit of 6 points instead of MaxReadPoints; (byte / 2 count) odd asks for the second
// range.

#include "core/DiffractogramFormats.h"
#include "core/DiffractogramReaders.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace dorvane::fuzz {

inline const std::vector<std::string>& OfferedExtensions() {
    static const std::vector<std::string> extensions = [] {
        std::vector<std::string> e = {".xy", ".uxd", ".udf", ".xrdml", ".csv", ".raw"};
        for (const TDiffractogramFormat& f : DiffractogramFormats()) {
            if (f.Filter == TDialogFilter::Unlisted) continue;
            const std::string ext(f.Extension);
            if (std::find(e.begin(), e.end(), ext) == e.end()) e.push_back(ext);
        }
        return e;
    }();
    return extensions;
}

struct FuzzFile {
    std::string Path;
    int Limit;
    int Range;
};

inline FuzzFile FuzzFileOf(uint8_t first) {
    const std::vector<std::string>& e = OfferedExtensions();
    const std::size_t n = e.size();
    return {"/fuzz/input" + e[first % n], (first / n) % 2 ? 6 : MaxReadPoints - 1,
            static_cast<int>((first / (2 * n)) % 2)};
}

} // namespace dorvane::fuzz
