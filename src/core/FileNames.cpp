#include "core/FileNames.h"

#include "core/Text.h"

#include <climits>

#include <unistd.h>

namespace dorvane {

namespace {

// Only "/" ends a folder: a backslash is an ordinary character of a file's name here.
std::size_t LastSeparator(std::string_view path) {
    return path.find_last_of('/');
}

// The file's own part of the path: after the last separator.
std::string_view BaseName(std::string_view path) {
    const std::size_t sep = LastSeparator(path);
    return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

} // namespace

std::string ExtensionOf(std::string_view path) {
    const std::string_view base = BaseName(path);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string ext(base.substr(dot));
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

std::string NameFromPath(std::string_view path) {
    const std::string_view base = BaseName(path);
    return TextFromFile(base.substr(0, base.rfind('.')));
}

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string ProgramFolder() {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    return FolderOf(std::string_view(self, static_cast<std::size_t>(n)));
}

} // namespace dorvane
