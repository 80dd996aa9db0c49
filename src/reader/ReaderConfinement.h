#pragma once
// The reader program's confinement, entered before it reads a byte of the request: whatever a
// crafted file makes of the library, the process can only read its request, write its answer,
// use memory and exit. Shared with the stand-in readers of the tests, which must be stopped
// exactly as the real one would be.

namespace dorvane {

// Ends the process with the window, closes every descriptor but 0 (the request), 1 (the answer)
// and 2 (diagnostics), forbids gaining privileges and installs the system-call filter. Any
// other system call ends the process at once (SIGSYS). False when the filter could not be
// installed: the caller must then not read the file.
bool EnterReaderConfinement();

} // namespace dorvane
