#include "platform/qt/LocalFileNames.h"

#include <dirent.h>
#include <sys/stat.h>

namespace dorvane {

std::string LocalFileName(const QString& name) {
    std::string bytes = name.toStdString();
    struct stat info {};
    if (!name.contains(QChar::ReplacementCharacter) || ::lstat(bytes.c_str(), &info) == 0)
        return bytes;
    const qsizetype slash = name.lastIndexOf('/');
    const QString shown = name.mid(slash + 1);
    // The folder may be named in bytes that are not UTF-8 as well.
    const std::string folder = slash < 0    ? std::string(".")
                               : slash == 0 ? std::string("/")
                                            : LocalFileName(name.left(slash));
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return bytes;
    std::string found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (QString::fromUtf8(entry->d_name) != shown) continue;
        found = entry->d_name;
        ++matches;
    }
    ::closedir(dir);
    // Two names shown alike cannot be told apart: neither is guessed.
    if (matches != 1) return bytes;
    if (slash < 0) return found;
    return (folder == "/" ? folder : folder + "/") + found;
}

} // namespace dorvane
