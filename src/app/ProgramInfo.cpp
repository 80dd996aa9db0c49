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

} // namespace dorvane
