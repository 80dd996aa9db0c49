#pragma once
// What the program says about itself: --version, the manual page, Help › About, the package.

#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

// "0.1", the project's version.
std::string_view ProgramVersion();
// The release's date, "2027-01-04" (the manual page's date).
std::string_view ProgramDate();
// Where faults are reported and the package's maintainer address.
std::string_view ProgramContact();
// One line naming the licence.
inline constexpr std::string_view ProgramLicence =
    "GNU General Public License, version 3 or (at your option) any later version "
    "(GPL-3.0-or-later)";

// The libraries the programs were built with and their versions, "GSL 2.7.1", ...
std::vector<std::string> ProgramLibraries();

// Help › About: the program, its version, the licence, where faults go and the libraries; the
// toolkit's own line (Qt and its version) comes first in the list when given.
std::string AboutText(const std::string& toolkit = {});

} // namespace dorvane
