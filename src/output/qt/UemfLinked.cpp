// A program linked with libuemf has it. A program that defines UemfMissing() itself
// (LazyUemf.cpp) never takes this file from the library of the windows.

#include "output/qt/UemfLibrary.h"

namespace dorvane {

std::string UemfMissing() {
    return {};
}

} // namespace dorvane
