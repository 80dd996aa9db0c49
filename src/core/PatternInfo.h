#pragma once
// "dorvane --info FILE": what the reader makes of a file, as one JSON object on stdout.

namespace dorvane {

// args are the words after "--info". Returns the process's exit code.
int RunInfoCommand(int argc, char** argv);

} // namespace dorvane
