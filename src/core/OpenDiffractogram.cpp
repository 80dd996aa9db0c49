#include "core/OpenDiffractogram.h"

namespace dorvane {

TOpenDiffractogram::TOpenDiffractogram() {}

bool TOpenDiffractogram::ReadPattern(int32_t*, int, bool, UiHost&) { return false; }

} // namespace dorvane
