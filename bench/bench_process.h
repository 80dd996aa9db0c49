#pragma once
// Whole processes for the benchmarks: start a program, wait for it, and read its time and peak
// memory as the kernel counts them.

#include <string>
#include <vector>

namespace dorvane::bench {

struct RunResult {
    bool ok = false;       // ended by itself with exit code 0
    int status = 0;        // as wait4 gives it
    double seconds = 0;    // by the clock, from the start to the end of the wait
    double peakKb = 0;     // peak resident memory of the child (NAN when it failed)
    double cpuSeconds = 0; // processor time of the child, user and system
};

// Starts program with args (args[0] is not the program) and the environment env, stdout and
// stderr silenced, and waits for it, killing it after timeoutMs.
RunResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env, int timeoutMs = 20000);

// This process's environment with the variables of names left out and extra added.
std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names,
                                            const std::vector<std::string>& extra);

} // namespace dorvane::bench
