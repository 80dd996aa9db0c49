#pragma once
// What every fuzz target asserts about a reader's answer, shared so the targets agree.

#include "core/DiffractogramFormats.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzcheck {

// Stops the run with the promise that was broken; libFuzzer keeps the input.
inline void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

inline bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The message boxes a file of another instrument may be refused with.
inline bool IsKnownOtherFormatRefusal(const dorvane::TReadResult& r) {
    return (r.Message == "Wrong file format" && r.Title == "Sorry!") ||
           (r.Message == "Unknown file type" && r.Title == "Caution") ||
           (r.Message.rfind("The file holds ", 0) == 0 && r.Title == "Sorry!") ||
           (r.Message.rfind("Point ", 0) == 0 &&
            EndsWith(r.Message, " is not on the file's angle grid") && r.Title == "Sorry!");
}

} // namespace fuzzcheck
