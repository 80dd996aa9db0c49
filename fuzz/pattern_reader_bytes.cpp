// Prints, for each row of the formats table with a reader of its own, its extension and the two
// first bytes fuzz_pattern_readers reads it with: the row's own limit, then the small one. fuzz.sh
// prefixes its seed files with them.

#include "core/DiffractogramFormats.h"

#include <cstdio>
#include <string>

int main() {
    const auto own = dorvane::OwnReaderFormats();
    for (std::size_t i = 0; i < own.size(); ++i) {
        const std::string ext(own[i].Extension);
        std::printf("%s %zu %zu\n", ext.c_str(), i, i + own.size());
    }
    return 0;
}
