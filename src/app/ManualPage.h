#pragma once
// The manual page dorvane(1), written from the same table of options as --help, so that the
// two cannot drift apart. The build writes it with the program "dorvane-manual-page".

#include <string>
#include <string_view>

namespace dorvane {

// The page in roff (man macros). date: the release's date, "2027-01-04".
std::string ManualPageText(std::string_view version, std::string_view date);

// Text as roff reads it literally: backslashes and minus signs escaped, a line that would start
// with a control character guarded.
std::string RoffText(std::string_view text);

} // namespace dorvane
