#pragma once
// "dorvane --info FILE": what the reader makes of a file, as one JSON object on stdout.

#include <cstdint>
#include <string>
#include <string_view>

namespace dorvane {

struct TDiffractogramHeader;

// args are the words after "--info". Returns the process's exit code.
int RunInfoCommand(int argc, char** argv);

// A JSON string literal: quotes, backslashes and control characters escaped, UTF-8 kept.
std::string JsonString(std::string_view text);

// The object printed for a file read: its header and values[0..LastIndex].
std::string DiffractogramInfoJson(const TDiffractogramHeader& header, const int32_t* values);
// The object printed for a refused file.
std::string RefusalJson(std::string_view message, std::string_view title);

} // namespace dorvane
