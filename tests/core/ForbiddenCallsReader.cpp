// A stand-in reader that a crafted file has taken over: it enters the real reader's confinement,
// takes the request as the real one does, and then tries what the file's name says (the file's
// bytes name the user's file it goes after). Exit 7 means the call went through; the window must
// instead see it stopped. "answer.xy" answers a small pattern, for the control.

#include "core/ReaderProtocol.h"
#include "reader/ReaderConfinement.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Escaped = 7;

std::string ReadAll(int fd) {
    std::string bytes;
    char block[4096];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n <= 0) return bytes;
        bytes.append(block, static_cast<std::size_t>(n));
    }
}

void WriteAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(1, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

int main() {
    if (!dorvane::EnterReaderConfinement()) ::_exit(dorvane::ReaderExitNotConfined);
    const std::optional<dorvane::TReaderRequest> request = dorvane::DecodeReaderRequest(ReadAll(0));
    if (!request) ::_exit(dorvane::ReaderExitBadRequest);
    const std::string& what = request->Path;
    const char* victim = request->Bytes.c_str();

    if (what == "answer.xy") {
        dorvane::TReadResult r;
        r.Ok = true;
        r.LastIndex = 1;
        r.ReadMaxCount = 2;
        r.ReadStart = 5;
        r.ReadStep = 0.1;
        const int32_t counts[] = {1, 2};
        // As the real reader frames it: the answer's length, then the answer.
        const std::string answer = dorvane::EncodeReaderAnswer(r, counts);
        const uint64_t length = answer.size();
        WriteAll(std::string(reinterpret_cast<const char*>(&length), sizeof length) + answer);
        ::_exit(0);
    }
    if (what == "read-etc.xy" && ::open("/etc/passwd", O_RDONLY) >= 0) ::_exit(Escaped);
    if (what == "truncate.xy" && ::open(victim, O_WRONLY | O_TRUNC) >= 0) ::_exit(Escaped);
    if (what == "create.xy" && ::open(victim, O_WRONLY | O_CREAT | O_EXCL, 0600) >= 0)
        ::_exit(Escaped);
    if (what == "unlink.xy" && ::unlink(victim) == 0) ::_exit(Escaped);
    if (what == "rename.xy" && ::rename(victim, (request->Bytes + ".moved").c_str()) == 0)
        ::_exit(Escaped);
    if (what == "fork.xy" && ::fork() >= 0) ::_exit(Escaped);
    if (what == "exec.xy") {
        char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                        const_cast<char*>("exit 7"), nullptr};
        ::execv("/bin/sh", argv);
    }
    if (what == "socket.xy" && ::socket(AF_UNIX, SOCK_STREAM, 0) >= 0) ::_exit(Escaped);
    if (what == "signal-window.xy" && ::kill(std::stoi(request->Bytes), SIGCONT) == 0)
        ::_exit(Escaped);
    if (what == "signal-group.xy" && ::kill(0, SIGCONT) == 0) ::_exit(Escaped);
    // Refused without being stopped: still no escape, but not what the filter promises.
    ::_exit(8);
}
