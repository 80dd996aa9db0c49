/*
 * Supplies the texts with which the program describes itself, taken from macros set by the build,
 * with fallbacks for a build that leaves them undefined. The three small getters return views of
 * string literals, which live as long as the program does. AboutText joins them with the licence
 * and the library list.
 */
#include "app/ProgramInfo.h"

// The build defines these from the project's version, date and contact (CMakeLists.txt).
#ifndef DORVANE_VERSION
#define DORVANE_VERSION "unknown"
#endif
#ifndef DORVANE_DATE
#define DORVANE_DATE "unknown"
#endif
#ifndef DORVANE_CONTACT
#define DORVANE_CONTACT "unknown"
#endif
#ifndef DORVANE_LIBRARIES
#define DORVANE_LIBRARIES ""
#endif

namespace dorvane {

std::string_view ProgramVersion() {
    return DORVANE_VERSION;
}

std::string_view ProgramDate() {
    return DORVANE_DATE;
}

std::string_view ProgramContact() {
    return DORVANE_CONTACT;
}

std::vector<std::string> ProgramLibraries() {
    std::vector<std::string> out;
    std::string_view all = DORVANE_LIBRARIES;
    while (!all.empty()) {
        const size_t end = all.find('|');
        out.emplace_back(all.substr(0, end));
        // Without a further '|' end is npos, and npos + 1 would wrap to 0 and loop for ever, so
        // then the whole rest goes. In "GSL 2.7.1|X" end is 9 and ten characters go, leaving "X".
        all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
    }
    return out;
}

std::string AboutText(const std::string& toolkit) {
    std::string text = "Dorvane " + std::string(ProgramVersion()) + " (" +
                       std::string(ProgramDate()) +
                       ")\n"
                       "Interpretation of X-ray powder diffraction patterns of clay minerals.\n\n"
                       "Free software under the " +
                       std::string(ProgramLicence) +
                       "; there is NO WARRANTY.\n"
                       "Report faults to " +
                       std::string(ProgramContact()) + ".\n\nBuilt with:\n";
    std::vector<std::string> libraries = ProgramLibraries();
    if (!toolkit.empty()) libraries.insert(libraries.begin(), toolkit);
    for (const std::string& library : libraries)
        text += "  " + library + "\n";
    return text;
}

} // namespace dorvane
