#include "core/OpenDiffractogram.h"

#include "core/DiffractogramFormats.h"
#include "core/FileNames.h"
#include "core/InstrumentFile.h"
#include "core/Radiation.h"
#include "core/SafeFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace dorvane {

namespace {

// The grid every other part divides by: at least two points, a positive, finite step and a
// finite last angle.
bool UsableGrid(const TReadResult& r, int Limit) {
    if (r.LastIndex < 1 || r.LastIndex > Limit) return false;
    if (!std::isfinite(r.ReadStart) || !std::isfinite(r.ReadStep) || !(r.ReadStep > 0.0))
        return false;
    return std::isfinite(r.ReadStart + r.LastIndex * r.ReadStep);
}

// The dialog reopens in the file's folder; a relative name is taken from the current folder.
std::string AbsoluteFolder(const std::string& fileName) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(fileName, ec);
    return FolderOf(ec ? fileName : absolute.string());
}

} // namespace

TOpenDiffractogram::TOpenDiffractogram() : Filter(OpenDiffractogramFilter) {}

std::optional<TDiffractogramHeader> TOpenDiffractogram::ReadDiffractogram(int32_t* Values,
                                                                          int Limit,
                                                                          TOpenWording wording,
                                                                          TUiHost& host) {
    const int range = RangeToRead;
    std::string bytes;
    const TFileRead read = ReadRegularFile(FileName, MaxDiffractogramFileBytes, bytes);
    if (read != TFileRead::Read && read != TFileRead::TooLarge) {
        if (wording == TOpenWording::DoubleClick)
            host.MessageBox("This file cannot be opened by double-click", "Sorry!");
        else
            host.MessageBox("File unavailable, might be used by another application", "Caution");
        return std::nullopt;
    }
    TDiffractogramHeader header;
    header.FileExt = ExtensionOf(FileName);
    if (read == TFileRead::TooLarge) {
        // Refused from its size (or as it grew past the cap); no reader gets a piece of it.
        const TDiffractogramFormat* format = DiffractogramFormatOf(header.FileExt);
        if (format && format->Read)
            host.MessageBox("Wrong file format", "Sorry!");
        else
            host.MessageBox("Unknown file type", "Caution");
        return std::nullopt;
    }
    TReadResult r = ReadDiffractogramFileBytes(bytes, FileName, Values, Limit, std::max(range, 0));
    if (r.Ok && range < 0 && r.Ranges.size() > 1) {
        const int chosen = host.ChooseRange(FileName, RangeChoiceLines(r.Ranges));
        if (chosen < 0 || chosen >= static_cast<int>(r.Ranges.size())) return std::nullopt;
        if (chosen != r.Range)
            r = ReadDiffractogramFileBytes(bytes, FileName, Values, Limit, chosen);
    }
    if (!r.Ok) {
        host.MessageBox(r.Message, r.Title);
        return std::nullopt;
    }
    if (!UsableGrid(r, Limit)) {
        // A pattern of one point or with no step cannot be drawn or zoomed.
        host.MessageBox("Wrong file format", "Sorry!");
        return std::nullopt;
    }
    if (!r.Notice.empty()) host.MessageBox(r.Notice, "Caution");
    header.LastIndex = r.LastIndex;
    header.ReadMaxCount = r.ReadMaxCount;
    header.ReadStep = r.ReadStep;
    header.ReadStart = r.ReadStart;
    header.ReadName = std::move(r.ReadName);
    header.TLampIndex = r.TLampIndex;
    header.Wavelength = TidyWavelength(r.Wavelength);
    header.RangeCount = r.Ranges.empty() ? 1 : static_cast<int32_t>(r.Ranges.size());
    header.Range = r.Range;
    InitialDir = AbsoluteFolder(FileName);
    return header;
}

} // namespace dorvane
