#pragma once
// What a window's model keeps of one of its edits: the text shown and whether the edit takes
// input. The Qt window shows it and hands every change back.

#include <string>

namespace dorvane {

struct TEditState {
    std::string Text;
    bool Enabled = true;
};

} // namespace dorvane
