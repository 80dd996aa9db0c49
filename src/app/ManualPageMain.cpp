// "dorvane-manual-page OUT": writes the manual page dorvane(1) to OUT at build time.

#include "app/ManualPage.h"
#include "app/ProgramInfo.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: dorvane-manual-page OUT\n", stderr);
        return 2;
    }
    const std::string page =
        dorvane::ManualPageText(dorvane::ProgramVersion(), dorvane::ProgramDate());
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(page.data(), 1, page.size(), out) != page.size() ||
        std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
