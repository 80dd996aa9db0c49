// Compiled into every test program: files of other instruments are read by the reader program
// of this build, which is not beside the test programs.

#include "core/ReaderProcess.h"

namespace {

const bool readerChosen = (dorvane::SetReaderProgram(DORVANE_READER_PROGRAM), true);

} // namespace
