// Start-up of the program's window up to the first painted chart, with a sample named on the
// command line, against a plain Qt window with the same menu bar and one polyline
// (startup_reference): the time from start to exit, and the peak resident memory. Both run
// on the offscreen platform (unless QT_QPA_PLATFORM names another) and end right after their
// first paint.
//
// The program timed is startup_probe, the window's start-up as main() does it. A program of
// one's own that ends after its first paint when DORVANE_QUIT_AFTER_PAINT is set can take its
// place: DORVANE_STARTUP_PROGRAM=path.

#include "bench_ratios.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace dorvane::bench;

constexpr int TimeoutMs = 20000;

struct RunResult {
    bool ok = false;
    int status = 0;
    double seconds = 0.0;
    double peakKb = NAN;
};

std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
            entry.rfind("DORVANE_QUIT_AFTER_PAINT=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    env.push_back(std::string("QT_QPA_PLATFORM=") + (platform ? platform : "offscreen"));
    env.push_back("DORVANE_QUIT_AFTER_PAINT=1");
    return env;
}

// Waits for pid at most TimeoutMs, then kills it; the child's own resource use comes back.
bool WaitWithTimeout(pid_t pid, int& status, rusage& usage) {
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        int ready;
        do
            ready = poll(&p, 1, TimeoutMs);
        while (ready < 0 && errno == EINTR);
        close(fd);
        if (ready == 0) kill(pid, SIGKILL);
    }
    pid_t done;
    do
        done = wait4(pid, &status, 0, &usage);
    while (done < 0 && errno == EINTR);
    return done == pid;
}

// Starts program with args, stdout and stderr silenced, and waits for it.
RunResult RunOnce(const std::string& program, const std::vector<std::string>& args) {
    static const std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    RunResult r;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    rusage usage{};
    const bool waited = WaitWithTimeout(pid, r.status, usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.ok = waited && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0;
    if (r.ok) r.peakKb = static_cast<double>(usage.ru_maxrss);
    return r;
}

struct Side {
    std::string name;
    std::string program;
    std::vector<std::string> args;
};

Work StartWork(const Side& side) {
    return [side] { return RunOnce(side.program, side.args).ok; };
}

Measure StartSeconds(const Side& side) {
    return [side] {
        const RunResult r = RunOnce(side.program, side.args);
        return r.ok ? r.seconds : NAN;
    };
}

Measure PeakMemory(const Side& side) {
    return [side] { return RunOnce(side.program, side.args).peakKb; };
}

// The time of one start, by the clock: the waiting parent itself uses almost no CPU time.
void AddStartFigure(const std::string& name, Work work) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [work](benchmark::State& state) {
                                     for (auto _ : state)
                                         if (!work()) {
                                             state.SkipWithError("the start failed");
                                             break;
                                         }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(10);
}

// A side that does not end by itself after its first paint would time the timeout.
bool Check(const Side& side) {
    RunOnce(side.program, side.args); // fills the file and font caches
    const RunResult r = RunOnce(side.program, side.args);
    if (r.ok)
        std::printf("check startup/%-10s ok (%.0f ms, %.1f MB peak)\n", side.name.c_str(),
                    r.seconds * 1e3, r.peakKb / 1024);
    else
        std::printf("check startup/%-10s did not end after its first paint (%s %d) - %s\n",
                    side.name.c_str(), WIFEXITED(r.status) ? "exit code" : "signal",
                    WIFEXITED(r.status) ? WEXITSTATUS(r.status) : WTERMSIG(r.status),
                    side.program.c_str());
    std::fflush(stdout);
    return r.ok;
}

} // namespace

int main(int argc, char** argv) {
    const char* own = std::getenv("DORVANE_STARTUP_PROGRAM");
    const Side ours{"dorvane", own && *own ? own : DORVANE_STARTUP_PROBE, {DORVANE_STARTUP_SAMPLE}};
    const Side reference{"reference", DORVANE_STARTUP_REFERENCE, {}};
    // Without both sides ending, every figure would be a timeout: report them as failed.
    const bool ok = Check(ours) & Check(reference);
    const Work never = [] { return false; };
    const Measure failed = [] { return NAN; };

    AddStartFigure("startup/dorvane_sample", ok ? StartWork(ours) : never);
    AddStartFigure("startup/reference", ok ? StartWork(reference) : never);
    AddMeasuredRatio("startup_vs_reference", ok ? StartSeconds(ours) : failed,
                     StartSeconds(reference), 1.5, GoalSide::AtMost, 10);
    // Peak resident memory in kB, as the kernel counts it for the ended child.
    AddMeasuredRatio("peak_memory_vs_reference", ok ? PeakMemory(ours) : failed,
                     PeakMemory(reference), 1.5, GoalSide::AtMost, 3);
    return RunFiguresAndRatios(argc, argv);
}
