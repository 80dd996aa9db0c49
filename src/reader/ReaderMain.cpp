// dorvane-read: reads one file of another instrument through xylib for the window, in a process
// of its own (see core/ReaderProtocol.h). The request comes on standard input, the answer goes
// to standard output, both the one socket the window gave it; the limits were set by the window
// before it sent the file. The confinement is in place before the first byte is read.

#include "core/ReaderProtocol.h"
#include "reader/ReaderConfinement.h"
#include "reader/ReaderService.h"

#include <cerrno>
#include <new>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

// Reads exactly n bytes (fewer only at the end of input).
bool ReadExactly(int fd, char* to, std::size_t n) {
    while (n > 0) {
        const ssize_t got = ::read(fd, to, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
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

    std::string request(dorvane::ReaderRequestHeadBytes, '\0');
    if (!ReadExactly(0, request.data(), request.size())) ::_exit(dorvane::ReaderExitBadRequest);
    const std::optional<std::size_t> size = dorvane::ReaderRequestSize(request);
    if (!size) ::_exit(dorvane::ReaderExitBadRequest);
    request.resize(*size);
    if (!ReadExactly(0, request.data() + dorvane::ReaderRequestHeadBytes,
                     *size - dorvane::ReaderRequestHeadBytes))
        ::_exit(dorvane::ReaderExitBadRequest);

    const std::string answer = dorvane::AnswerReaderRequest(request);
    if (answer.empty()) ::_exit(dorvane::ReaderExitBadRequest);
    // _exit: what the library keeps of a refused file goes with the process; nothing to flush.
    ::_exit(WriteAll(1, answer) ? 0 : dorvane::ReaderExitBadRequest);
}
