// "dorvane-manual-page OUT": writes the manual page dorvane(1) to OUT at build time.

#include "app/ManualPage.h"
#include "app/ProgramInfo.h"
#include "core/SafeFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: dorvane-manual-page OUT\n", stderr);
        return 2;
    }
    const std::string page =
        dorvane::ManualPageText(dorvane::ProgramVersion(), dorvane::ProgramDate());
    std::string reason;
    if (!dorvane::SaveWholeFile(argv[1], page, reason)) {
        std::fprintf(stderr, "dorvane-manual-page: cannot write %s: %s\n", argv[1], reason.c_str());
        return 1;
    }
    return 0;
}
