/*
 * Checks a file name's extension, in any letter case, against the WrittenFiles table.
 */
#include "core/WrittenFiles.h"

#include <algorithm>
#include <cctype>

namespace dorvane {

bool IsWrittenKindOfFile(std::string_view name) {
    const std::size_t dot = name.find_last_of('.');
    // Names such as ".conf" or "dir/.png" have nothing before the dot, so they do not count.
    if (dot == std::string_view::npos || dot == 0 || name[dot - 1] == '/') return false;
    const std::string_view ext = name.substr(dot);
    return std::any_of(std::begin(WrittenFiles), std::end(WrittenFiles), [&](const auto& row) {
        return std::equal(
            ext.begin(), ext.end(), row.Extension.begin(), row.Extension.end(),
            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

} // namespace dorvane
