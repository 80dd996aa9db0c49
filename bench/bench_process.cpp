/*
 * Spawns a child with its output sent to /dev/null and measures it in two ways: a steady clock
 * around the spawn and the wait, and the rusage that wait4 hands back when it reaps the child.
 * RunProcess builds the argument and environment arrays, then leaves the deadline and the reaping
 * to WaitWithTimeout. The result starts out as a failure and is filled in as far as the run gets.
 */
#include "bench_process.h"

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

extern char** environ;

namespace dorvane::bench {

namespace {

// Waits for pid at most timeoutMs, then kills it; the child's own resource use comes back.
bool WaitWithTimeout(pid_t pid, int timeoutMs, int& status, rusage& usage) {
    // A pidfd turns readable when its process ends, so one poll can wait for both the exit and the
    // deadline.
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        int ready;
        do
            ready = poll(&p, 1, timeoutMs);
        while (ready < 0 && errno == EINTR);
        close(fd);
        // An ended child keeps its pid until wait4 below reaps it, so the signal cannot hit an
        // unrelated process.
        if (ready == 0) kill(pid, SIGKILL);
    }
    pid_t done;
    do
        done = wait4(pid, &status, 0, &usage);
    while (done < 0 && errno == EINTR);
    return done == pid;
}

} // namespace

std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names,
                                            const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool dropped = false;
        // The "=" makes the whole name match: PATH drops "PATH=/bin" but keeps "PATHS=1".
        for (const std::string& name : names)
            dropped = dropped || entry.rfind(name + "=", 0) == 0;
        if (!dropped) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

RunResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env, int timeoutMs) {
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
    r.peakKb = NAN;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    rusage usage{};
    const bool waited = WaitWithTimeout(pid, timeoutMs, r.status, usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child killed at the deadline ended by a signal, so WIFEXITED is false and peakKb stays
    // NAN.
    r.ok = waited && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0;
    if (r.ok) r.peakKb = static_cast<double>(usage.ru_maxrss);
    // For example, 1 s 250000 us user and 0 s 500000 us system give 1.75.
    r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return r;
}

} // namespace dorvane::bench
