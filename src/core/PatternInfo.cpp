#include "core/PatternInfo.h"

#include <cstdio>

namespace dorvane {

int RunInfoCommand(int, char**) {
    std::puts("{\"ok\": false, \"message\": \"not yet\", \"title\": \"\"}");
    return 1;
}

} // namespace dorvane
