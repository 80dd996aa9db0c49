#include "core/ReaderProcess.h"

#include "core/FileNames.h"
#include "core/ReaderProtocol.h"
#include "core/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DORVANE_READER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DORVANE_READER_ASAN 1
#endif

extern char** environ;

namespace dorvane {

namespace {

using Clock = std::chrono::steady_clock;

// Function statics: a test may choose its reader while static objects are still being made.
std::mutex& ProgramMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& ChosenProgram() {
    static std::string program;
    return program;
}

TReadResult Unsafe(const std::string& why) {
    TReadResult r;
    r.Message = std::string(UnsafeReadMessage) + why;
    r.Title = "Sorry!";
    return r;
}

// The reader's environment: nothing of the user's but the sanitizers' settings of a test
// build. Under AddressSanitizer an address-space limit cannot hold (its shadow memory is
// reserved up front), so the sanitizer's allocation limit stands in for it (not its RSS limit,
// whose watching thread reads /proc, which the reader's filter forbids).
std::vector<std::string> ReaderEnvironment(const TReaderLimits& limits) {
    std::vector<std::string> env;
    std::string asan;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view entry(*e);
        if (entry.starts_with("ASAN_OPTIONS="))
            asan = entry.substr(13);
        else if (entry.starts_with("UBSAN_OPTIONS=") || entry.starts_with("LSAN_OPTIONS="))
            env.emplace_back(entry);
    }
#ifdef DORVANE_READER_ASAN
    const std::string mb = std::to_string(limits.MemoryBytes >> 20);
    if (!asan.empty()) asan += ':';
    asan += "allocator_may_return_null=1:malloc_limit_mb=" + mb;
#else
    static_cast<void>(limits);
#endif
    if (!asan.empty()) env.push_back("ASAN_OPTIONS=" + asan);
    return env;
}

bool SetLimit(pid_t pid, int resource, rlim_t soft, rlim_t hard) {
    const rlimit limit{soft, hard};
    return ::prlimit(pid, static_cast<__rlimit_resource>(resource), &limit, nullptr) == 0;
}

// The hard limit of processor time of a reader that serves a batch: the soft limit moves on by
// each file's share, and only the privileged may raise a hard limit. A reader that reaches it
// is replaced.
rlim_t BatchCpuHardLimit(const TReaderLimits& limits) {
    return static_cast<rlim_t>(limits.CpuSeconds) * 64 + 1;
}

bool LimitReader(pid_t pid, const TReaderLimits& limits, bool batch) {
    const rlim_t cpu = static_cast<rlim_t>(limits.CpuSeconds);
    bool ok = SetLimit(pid, RLIMIT_CPU, cpu, batch ? BatchCpuHardLimit(limits) : cpu + 1) &&
              SetLimit(pid, RLIMIT_FSIZE, 0, 0) && SetLimit(pid, RLIMIT_CORE, 0, 0) &&
              SetLimit(pid, RLIMIT_NOFILE, 32, 32);
#ifndef DORVANE_READER_ASAN
    ok = ok && SetLimit(pid, RLIMIT_AS, limits.MemoryBytes, limits.MemoryBytes);
#endif
    return ok;
}

// The reader runs in a process group of its own, and the whole group is ended with it: a child
// it made (if anything let it) neither outlives it nor keeps the window waiting on the socket.
class Spawned {
  public:
    pid_t Pid = -1;
    int Socket = -1;
    int Exited = -1; // readable once the reader has ended; -1 where the system cannot tell
    int Error = 0;

    Spawned(const std::string& program, const TReaderLimits& limits) {
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
            Error = errno;
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pair[1], 0);
        posix_spawn_file_actions_adddup2(&actions, pair[1], 1);
        if (!limits.KeepStderr)
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // Nothing else of ours: no open file, no window-system connection.
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);

        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                  POSIX_SPAWN_SETPGROUP);

        const std::vector<std::string> env = ReaderEnvironment(limits);
        std::vector<char*> envp;
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

        Error = ::posix_spawn(&Pid, program.c_str(), &actions, &attributes, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(pair[1]);
        if (Error != 0) {
            Pid = -1;
            ::close(pair[0]);
            return;
        }
        Socket = pair[0];
#ifdef SYS_pidfd_open
        Exited = static_cast<int>(::syscall(SYS_pidfd_open, Pid, 0));
#endif
    }
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;
    ~Spawned() {
        if (Socket >= 0) ::close(Socket);
        if (Exited >= 0) ::close(Exited);
        if (Pid > 0) {
            ::kill(-Pid, SIGKILL);
            ::waitpid(Pid, nullptr, 0);
        }
    }

    // The exit status, waiting until the deadline; the reader is killed after it.
    int Reap(Clock::time_point deadline, bool& killed) {
        int status = 0;
        killed = false;
        for (;;) {
            const pid_t done = ::waitpid(Pid, &status, WNOHANG);
            if (done == Pid) break;
            if (done < 0 && errno != EINTR) {
                status = 0;
                break;
            }
            if (Clock::now() >= deadline) {
                ::kill(-Pid, SIGKILL);
                killed = true;
                while (::waitpid(Pid, &status, 0) < 0 && errno == EINTR) {
                }
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // The group outlives its first process while anything it started still runs.
        ::kill(-Pid, SIGKILL);
        Pid = -1;
        return status;
    }
};

// The flag of the TReadCancelScope of this thread, when there is one.
thread_local const std::atomic<bool>* CancelFlag = nullptr;

bool Cancelled() {
    return CancelFlag && CancelFlag->load();
}

// A cancellable read looks at its flag this often.
long long PollMilliseconds() {
    return CancelFlag ? 50 : INT_MAX;
}

// Sends the request and collects one answer: its length, then that many bytes. Ends early when
// the reader closes its end or ends (exited becomes readable; a child it left may still hold
// the socket), the answer is then short, when the answer would pass its largest size, or at
// the deadline. False on the deadline. shutWhenSent closes our side for writing once the
// request is out, so that a reader of a single file ends after answering.
bool Exchange(int socket, int exited, const std::string& request, std::size_t answerCap,
              Clock::time_point deadline, bool shutWhenSent, std::string& answer, bool& tooLong,
              bool& closed) {
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
    std::size_t sent = 0;
    tooLong = false;
    closed = false;
    std::string framed;
    uint64_t length = 0;
    bool haveLength = false;
    char block[1 << 16];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || Cancelled()) return false;
        pollfd polled[2] = {
            {socket, static_cast<short>(POLLIN | (sent < request.size() ? POLLOUT : 0)), 0},
            {exited, POLLIN, 0}};
        const int ready = ::poll(
            polled, 2, static_cast<int>(std::min<long long>(left.count(), PollMilliseconds())));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            closed = true;
            return true;
        }
        if (ready == 0) continue;
        const pollfd& p = polled[0];
        // Ended: what it wrote is all in the socket already, whoever else holds the other end.
        if (polled[1].revents != 0 && !(p.revents & (POLLIN | POLLHUP | POLLERR))) {
            closed = true;
            answer = framed.size() > sizeof length ? framed.substr(sizeof length) : "";
            return true;
        }
        if (sent < request.size() && (p.revents & POLLOUT)) {
            const ssize_t n = ::send(socket, request.data() + sent, request.size() - sent,
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                if (sent == request.size() && shutWhenSent) ::shutdown(socket, SHUT_WR);
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                // The reader went away before taking the whole file; its end tells why.
                sent = request.size();
            }
        }
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(socket, block, sizeof block, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                closed = true;
                answer = framed.size() > sizeof length ? framed.substr(sizeof length) : "";
                return true;
            }
            if (n < 0) continue;
            framed.append(block, static_cast<std::size_t>(n));
            if (!haveLength && framed.size() >= sizeof length) {
                std::memcpy(&length, framed.data(), sizeof length);
                haveLength = true;
                if (length > answerCap) {
                    tooLong = true;
                    return true;
                }
            }
            if (haveLength && framed.size() - sizeof length >= length) {
                if (framed.size() - sizeof length > length) {
                    tooLong = true; // more than one answer for one request
                    return true;
                }
                answer = framed.substr(sizeof length);
                return true;
            }
            if (framed.size() > answerCap + sizeof length) {
                tooLong = true;
                return true;
            }
        }
    }
}

// The processor time a process has used so far, in whole seconds rounded up; 0 when unknown.
long CpuSecondsUsed(pid_t pid) {
    std::string text;
    if (ReadRegularFile("/proc/" + std::to_string(pid) + "/stat", 4096, text) != TFileRead::Read)
        return 0;
    // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
    const char* at = std::strrchr(text.c_str(), ')');
    if (!at) return 0;
    unsigned long long utime = 0, stime = 0;
    if (std::sscanf(at + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime,
                    &stime) != 2)
        return 0;
    const long ticks = ::sysconf(_SC_CLK_TCK);
    return ticks > 0 ? static_cast<long>((utime + stime + ticks - 1) / ticks) : 0;
}

std::string Seconds(int milliseconds) {
    const int s = (milliseconds + 999) / 1000;
    return std::to_string(s) + (s == 1 ? " second" : " seconds");
}

std::string Memory(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 30) == 0) return std::to_string(bytes >> 30) + " GiB";
    return std::to_string(bytes >> 20) + " MiB";
}

} // namespace

std::string DefaultReaderProgram() {
    const std::string folder = ProgramFolder();
    if (folder.empty()) return ReaderProgramName;
    return (std::filesystem::path(folder) / ReaderProgramName).string();
}

void SetReaderProgram(std::string program) {
    const std::lock_guard<std::mutex> lock(ProgramMutex());
    ChosenProgram() = std::move(program);
}

std::string ReaderProgram() {
    {
        const std::lock_guard<std::mutex> lock(ProgramMutex());
        if (!ChosenProgram().empty()) return ChosenProgram();
    }
    return DefaultReaderProgram();
}

namespace {

// The batch of the thread, when one is open: its reader, started on the first file.
struct TBatchState {
    std::unique_ptr<Spawned> Reader;
    std::string Program;
};
thread_local TBatchState* Batch = nullptr;
thread_local int BatchStarted = 0;

// One file through a reader: the one given, kept for the next file when keep is true (it is
// ended otherwise, and after any refusal or failure).
TReadResult ReadWith(std::unique_ptr<Spawned>& reader, const std::string& program,
                     const TReaderLimits& limits, bool keep, std::string_view bytes,
                     std::string_view path, int32_t* Values, int Limit, int range,
                     std::string* formatName) {
    if (formatName) formatName->clear();
    const int32_t limit = std::clamp<int32_t>(Limit, 0, MaxReaderLimit);
    if (bytes.size() > MaxReaderFileBytes) return TReadResult::TooLarge(MaxReaderFileBytes);
    if (path.size() > MaxReaderPathBytes)
        return TReadResult::Refused("Unknown file type", "Caution");
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(limits.WallMilliseconds);

    if (reader) {
        // Each file has its own processor time: the soft limit moves on by what the earlier
        // files used.
        const rlim_t cpu = static_cast<rlim_t>(CpuSecondsUsed(reader->Pid) + limits.CpuSeconds);
        if (cpu >= BatchCpuHardLimit(limits) ||
            !SetLimit(reader->Pid, RLIMIT_CPU, cpu, BatchCpuHardLimit(limits)))
            reader.reset();
    }
    if (!reader) {
        reader = std::make_unique<Spawned>(program, limits);
        if (reader->Pid < 0) {
            const int error = reader->Error;
            reader.reset();
            if (error == ENOENT) return Unsafe("its reader program " + program + " is missing");
            return Unsafe("its reader program " + program + " could not be started (" +
                          std::strerror(error) + ")");
        }
        ++BatchStarted;
        if (!LimitReader(reader->Pid, limits, keep)) {
            reader.reset();
            return Unsafe("the reader's limits could not be set (" +
                          std::string(std::strerror(errno)) + ")");
        }
    }

    const std::string request = EncodeReaderRequest(path, bytes, limit, std::max(range, 0));
    const std::size_t answerCap = 128 + 5 * MaxReaderTextBytes + MaxReaderRanges * 24 +
                                  (static_cast<std::size_t>(limit) + 1) * sizeof(int32_t);
    std::string answer;
    bool tooLong = false, closed = false;
    const bool inTime = Exchange(reader->Socket, reader->Exited, request, answerCap, deadline,
                                 !keep, answer, tooLong, closed);
    // Decoded into a scratch copy first, so a bad answer leaves Values as it was.
    std::vector<int32_t> counts(static_cast<std::size_t>(limit) + 1);
    std::optional<TReadResult> r;
    if (inTime && !tooLong && !answer.empty())
        r = DecodeReaderAnswer(answer, counts.data(), limit, formatName);
    if (keep && inTime && !tooLong && !closed && r && r->Ok) {
        std::copy(counts.begin(), counts.begin() + r->LastIndex + 1, Values);
        return *r;
    }

    // The reader ends here: after one file, a refusal or a failure.
    ::close(reader->Socket);
    reader->Socket = -1;
    bool killed = false;
    const int status = reader->Reap(inTime ? deadline : Clock::now(), killed);
    reader.reset();

    if (tooLong) return Unsafe("the reader gave no valid answer");
    if (!inTime || (killed && !WIFEXITED(status)))
        return Unsafe("reading it took longer than " + Seconds(limits.WallMilliseconds));
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGXCPU || signal == SIGKILL)
            return Unsafe("reading it took more than " + Seconds(limits.CpuSeconds * 1000) +
                          " of processor time");
        if (signal == SIGSYS)
            return Unsafe("the reader was stopped when it tried to reach beyond the file");
        const char* name = ::strsignal(signal);
        return Unsafe(std::string("the reader crashed on it (") + (name ? name : "a signal") + ")");
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == ReaderExitOutOfMemory)
        return Unsafe("reading it needs more than " + Memory(limits.MemoryBytes) + " of memory");
    if (WIFEXITED(status) && WEXITSTATUS(status) == ReaderExitNotConfined)
        return Unsafe("its reader could not shut itself off from the system");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !r)
        return Unsafe("the reader gave no valid answer");
    if (r->Ok) std::copy(counts.begin(), counts.begin() + r->LastIndex + 1, Values);
    return *r;
}

} // namespace

TReadResult RunReader(const std::string& program, const TReaderLimits& limits,
                      std::string_view bytes, std::string_view path, int32_t* Values, int Limit,
                      int range, std::string* formatName) {
    std::unique_ptr<Spawned> reader;
    return ReadWith(reader, program, limits, false, bytes, path, Values, Limit, range, formatName);
}

TReadCancelScope::TReadCancelScope(const std::atomic<bool>& cancelled) : previous_(CancelFlag) {
    CancelFlag = &cancelled;
}

TReadCancelScope::~TReadCancelScope() {
    CancelFlag = previous_;
}

TReaderBatch::TReaderBatch() : outermost_(Batch == nullptr) {
    if (outermost_) Batch = new TBatchState;
}

TReaderBatch::~TReaderBatch() {
    if (!outermost_) return;
    if (Batch->Reader) {
        // Our end closed, the reader ends at the end of its input.
        ::shutdown(Batch->Reader->Socket, SHUT_WR);
        bool killed = false;
        Batch->Reader->Reap(Clock::now() + std::chrono::seconds(1), killed);
    }
    delete Batch;
    Batch = nullptr;
}

int TReaderBatch::ProcessesStarted() {
    return BatchStarted;
}

TReadResult ReadDiffractogramThroughReader(std::string_view bytes, std::string_view path,
                                           int32_t* Values, int Limit, int range,
                                           std::string* formatName) {
    const std::string program = ReaderProgram();
    if (!Batch) {
        std::unique_ptr<Spawned> reader;
        return ReadWith(reader, program, TReaderLimits{}, false, bytes, path, Values, Limit, range,
                        formatName);
    }
    // A reader of another program (a test's) is not reused for this one.
    if (Batch->Reader && Batch->Program != program) Batch->Reader.reset();
    Batch->Program = program;
    return ReadWith(Batch->Reader, program, TReaderLimits{}, true, bytes, path, Values, Limit,
                    range, formatName);
}

} // namespace dorvane
