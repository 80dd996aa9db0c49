#pragma once
// File names between the toolkit and the disk. The toolkit holds names as text and shows a
// name that is not UTF-8 with U+FFFD in place of its odd bytes; the file then cannot be found
// under the text's bytes. Such a name is looked up among its folder's entries, so that a file
// opens from the window exactly as from the command line.

#include <QString>

#include <string>

namespace dorvane {

// The bytes of the file name stands for: its UTF-8 when that names a file (or when the name
// holds no U+FFFD), else the one entry of its folder that the toolkit shows as name.
std::string LocalFileName(const QString& name);

} // namespace dorvane
