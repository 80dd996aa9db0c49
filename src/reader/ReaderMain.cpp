// dorvane-read: reads files of other instruments through xylib for the window, in a process of
// its own (see core/ReaderProtocol.h). Requests come on standard input, answers go to standard
// output, both the one socket the window gave it; the limits were set by the window before it
// sent the first file, and the confinement is in place before the first byte is read. It
// answers one request after the other until its input ends, and ends after a refusal, so that
// nothing a failed read left behind meets the next file.

#include "core/ReaderProtocol.h"
#include "reader/ReaderConfinement.h"
#include "reader/ReaderService.h"

#include <cerrno>
#include <cstdint>
#include <new>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

// Reads exactly n bytes; false at the end of input or an error. ended tells whether the input
// ended before the first byte.
bool ReadExactly(int fd, char* to, std::size_t n, bool* ended = nullptr) {
    const std::size_t wanted = n;
    while (n > 0) {
        const ssize_t got = ::read(fd, to, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (ended) *ended = got == 0 && n == wanted;
            return false;
        }
        to += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void OutOfMemory() {
    ::_exit(dorvane::ReaderExitOutOfMemory);
}

} // namespace

int main() {
    std::set_new_handler(OutOfMemory);
    if (!dorvane::EnterReaderConfinement()) ::_exit(dorvane::ReaderExitNotConfined);

    for (;;) {
        std::string request(dorvane::ReaderRequestHeadBytes, '\0');
        bool ended = false;
        if (!ReadExactly(0, request.data(), request.size(), &ended))
            ::_exit(ended ? 0 : dorvane::ReaderExitBadRequest);
        const std::optional<std::size_t> size = dorvane::ReaderRequestSize(request);
        if (!size) ::_exit(dorvane::ReaderExitBadRequest);
        request.resize(*size);
        if (!ReadExactly(0, request.data() + dorvane::ReaderRequestHeadBytes,
                         *size - dorvane::ReaderRequestHeadBytes))
            ::_exit(dorvane::ReaderExitBadRequest);
        bool refused = false;
        const std::string answer = dorvane::AnswerReaderRequest(request, &refused);
        if (answer.empty()) ::_exit(dorvane::ReaderExitBadRequest);
        const uint64_t length = answer.size();
        std::string framed(reinterpret_cast<const char*>(&length), sizeof length);
        framed += answer;
        if (!WriteAll(1, framed)) ::_exit(dorvane::ReaderExitBadRequest);
        // _exit: what the library keeps of a refused file goes with the process.
        if (refused) ::_exit(0);
    }
}
