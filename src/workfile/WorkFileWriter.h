#pragma once
// The work file's contents, written group by group in their fixed order.

#include "state/ProgramState.h"
#include "workfile/WorkFileOutput.h"

namespace dorvane {

// An output refused a write; Error is the system's error number.
struct EWorkFileWrite {
    int Error = 0;
};

// Writes the whole file of state to out (already open), checking every write: a refused one
// throws EWorkFileWrite. Descriptions of the kinds that never go into a file are left out.
void WriteWorkFile(const TProgramState& state, TWorkFileOutput& out);

} // namespace dorvane
