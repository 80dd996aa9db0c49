// "dorvane": the commands that need no Qt run here, without loading it; the window and the
// commands that paint are handed to the Qt program installed beside this one, with the command
// line unchanged.

#include "app/CommandLine.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The folder of this program's file, links resolved (bin/dorvane links to lib/dorvane/dorvane).
std::string OwnFolder() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    const std::string file(path, static_cast<size_t>(n));
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

} // namespace

int main(int argc, char** argv) {
    const int code = dorvane::RunCommandLine(argc, argv);
    if (code >= 0) return code;

    const std::string program = OwnFolder() + "/" + dorvane::QtProgramName;
    execv(program.c_str(), argv);
    std::fprintf(stderr, "dorvane: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}
