#pragma once
// Text taken from outside files: names are UTF-8 in memory, files may hold UTF-8 or Latin-1.

#include <string>
#include <string_view>

namespace dorvane {

// True when bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Valid UTF-8 is kept as it is; anything else is taken as Latin-1 and converted to UTF-8.
std::string TextFromFile(std::string_view bytes);

// The first `count` characters (code points) of UTF-8 text.
std::string FirstCharacters(std::string_view text, int count);

// A message box as the command line prints it: "dorvane: [subject: ]first line (title)", and
// every further line of the text (the system's reason, "file: No such file or directory") on a
// line of its own after "dorvane: ". Ends with a line break.
std::string TerminalMessage(std::string_view subject, std::string_view text,
                            std::string_view title);

} // namespace dorvane
