#pragma once
// Parts of file names, the folder of a file and the folder of this program.

#include <string>
#include <string_view>

namespace dorvane {

// A diffractogram's name parts. Only "/" separates folders: a backslash is part of a name.
std::string ExtensionOf(std::string_view path);  // with its dot, A-Z lowered; "" when none
std::string NameFromPath(std::string_view path); // between the last separator and the last "."

// The folder of a file on this system: the path up to its last "/", "/" for a file of the root
// folder, "" for a bare name. No file system is asked: make a relative path absolute first where
// the current folder counts.
std::string FolderOf(std::string_view path);

// The folder of this program's file, links resolved; "" when the system does not tell.
std::string ProgramFolder();

} // namespace dorvane
