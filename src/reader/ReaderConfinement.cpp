#include "reader/ReaderConfinement.h"

#include <csignal>
#include <cstdint>

#include <fcntl.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DORVANE_CONFINED_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DORVANE_CONFINED_UNDER_ASAN 1
#endif

namespace dorvane {

namespace {

class Filter {
  public:
    // Everything not allowed below ends the whole process, not only the calling thread.
    Filter() : context_(seccomp_init(SCMP_ACT_KILL_PROCESS)) {}
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;
    ~Filter() {
        if (context_) seccomp_release(context_);
    }

    bool Ok() const { return context_ != nullptr && ok_; }

    void Allow(int call) { Add(call, 0, nullptr); }
    void Allow(int call, scmp_arg_cmp condition) { Add(call, 1, &condition); }

    bool Load() { return Ok() && seccomp_load(context_) == 0; }

  private:
    void Add(int call, unsigned count, const scmp_arg_cmp* conditions) {
        // A call this machine does not have (another architecture's name) needs no rule.
        if (call < 0) return;
        if (!context_ ||
            seccomp_rule_add_array(context_, SCMP_ACT_ALLOW, call, count, conditions) != 0)
            ok_ = false;
    }

    scmp_filter_ctx context_;
    bool ok_ = true;
};

} // namespace

bool EnterReaderConfinement() {
    // Ends with the window, should the window end first.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Nothing but the socket and the diagnostics, whoever started the program.
#ifdef SYS_close_range
    ::syscall(SYS_close_range, 3u, ~0u, 0u);
#endif
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;

    const pid_t self = ::getpid();
    Filter filter;
    // The request comes on 0, the answer goes to 1, the library's complaints to 2.
    filter.Allow(SCMP_SYS(read), SCMP_A0(SCMP_CMP_EQ, 0));
    filter.Allow(SCMP_SYS(write), SCMP_A0(SCMP_CMP_EQ, 1));
    filter.Allow(SCMP_SYS(write), SCMP_A0(SCMP_CMP_EQ, 2));
    filter.Allow(SCMP_SYS(writev), SCMP_A0(SCMP_CMP_EQ, 2));
    // What the C library's streams ask of a descriptor before they write to it.
    filter.Allow(SCMP_SYS(fstat));
    filter.Allow(SCMP_SYS(newfstatat), SCMP_A3(SCMP_CMP_EQ, AT_EMPTY_PATH));
    filter.Allow(SCMP_SYS(ioctl), SCMP_A1(SCMP_CMP_EQ, TCGETS));
    filter.Allow(SCMP_SYS(lseek));
    filter.Allow(SCMP_SYS(close));
    // Memory, never executable.
    filter.Allow(SCMP_SYS(brk));
    filter.Allow(SCMP_SYS(mmap), SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
    filter.Allow(SCMP_SYS(mprotect), SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
    filter.Allow(SCMP_SYS(munmap));
    filter.Allow(SCMP_SYS(mremap));
    filter.Allow(SCMP_SYS(madvise));
    // Locks of the C++ library, signals (an abort raises one at itself), the clock, the end.
    filter.Allow(SCMP_SYS(futex));
    filter.Allow(SCMP_SYS(rt_sigaction));
    filter.Allow(SCMP_SYS(rt_sigprocmask));
    filter.Allow(SCMP_SYS(rt_sigreturn));
    filter.Allow(SCMP_SYS(sigaltstack));
    filter.Allow(SCMP_SYS(getpid));
    filter.Allow(SCMP_SYS(gettid));
    filter.Allow(SCMP_SYS(tgkill), SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(self)));
    filter.Allow(SCMP_SYS(clock_gettime));
    filter.Allow(SCMP_SYS(exit));
    filter.Allow(SCMP_SYS(exit_group));
#ifdef DORVANE_CONFINED_UNDER_ASAN
    // The sanitizer of a test build tells readable memory by writing it into a pipe of its own.
    filter.Allow(SCMP_SYS(pipe));
    filter.Allow(SCMP_SYS(pipe2));
    filter.Allow(SCMP_SYS(read), SCMP_A0(SCMP_CMP_GE, 3));
    filter.Allow(SCMP_SYS(write), SCMP_A0(SCMP_CMP_GE, 3));
#endif
    return filter.Load();
}

} // namespace dorvane
