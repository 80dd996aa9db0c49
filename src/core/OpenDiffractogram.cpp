#include "core/OpenDiffractogram.h"

#include "core/PatternFormats.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace dorvane {

namespace {

// The whole file, or nullopt when it cannot be read (missing, a folder, no permission).
// Reading in pieces also serves files whose size is not known in advance (pipes, devices).
std::optional<std::string> ReadWholeFile(const std::string& name, bool& tooLarge) {
    tooLarge = false;
    const std::filesystem::path path(name);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size <= MaxPatternFileBytes) bytes.reserve(static_cast<std::size_t>(size));
    char piece[1 << 16];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        bytes.append(piece, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > MaxPatternFileBytes) {
            tooLarge = true;
            break;
        }
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

// The dialog reopens in the file's folder; a relative name is taken from the current folder.
std::string AbsoluteFolder(const std::string& fileName) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(fileName, ec);
    if (ec) return FolderOf(fileName);
    return absolute.parent_path().string();
}

} // namespace

TOpenDiffractogram::TOpenDiffractogram() : Filter(OpenDiffractogramFilter) {}

bool TOpenDiffractogram::ReadPattern(int32_t* Values, int Limit, bool FromCommandLine,
                                     UiHost& host) {
    LampIndex = -1;
    bool tooLarge = false;
    const std::optional<std::string> bytes = ReadWholeFile(FileName, tooLarge);
    if (!bytes) {
        if (FromCommandLine)
            host.MessageBox("This file cannot be opened by double-click", "Sorry!");
        else
            host.MessageBox("File unavailable, might be used by another application", "Caution");
        return false;
    }
    FileExt = ExtensionOf(FileName);
    if (tooLarge) {
        // Only the start of the file was read; no reader gets a piece of it.
        const PatternFormat* format = PatternFormatOf(FileExt);
        if (format && format->Read)
            host.MessageBox("Wrong file format", "Sorry!");
        else
            host.MessageBox("Unknown file type", "Caution");
        return false;
    }
    PatternReadResult r = ReadPatternFileBytes(*bytes, FileName, Values, Limit);
    if (!r.Ok) {
        host.MessageBox(r.Message, r.Title);
        return false;
    }
    LastIndex = r.LastIndex;
    ReadMaxCount = r.ReadMaxCount;
    ReadStep = r.ReadStep;
    ReadStart = r.ReadStart;
    ReadName = std::move(r.ReadName);
    LampIndex = r.LampIndex;
    InitialDir = AbsoluteFolder(FileName);
    return true;
}

} // namespace dorvane
