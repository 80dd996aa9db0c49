// "dorvane": the commands that need no Qt run here, without loading it; the window and the
// commands that paint are handed to the Qt program installed beside this one, with the command
// line unchanged.

#include "app/CommandLine.h"
#include "core/FileNames.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    const int code = dorvane::RunCommandLine(argc, argv);
    if (code >= 0) return code;

    // Beside this program's file, links resolved (bin/dorvane links to lib/dorvane/dorvane). The
    // name stays absolute when the folder is unknown: a relative one would start whatever lies
    // in the current folder.
    const std::string program =
        (std::filesystem::path("/") / dorvane::ProgramFolder() / dorvane::QtProgramName).string();
    execv(program.c_str(), argv);
    std::fprintf(stderr, "dorvane: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}
