#include "core/OpenDiffractogram.h"

#include "core/Diffractogram.h"
#include "core/DiffractogramFormats.h"
#include "core/FileNames.h"
#include "core/InstrumentFile.h"
#include "core/Numbers.h"
#include "core/Radiation.h"
#include "core/ReaderProcess.h"
#include "core/SafeFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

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
    // Read and decoded by the host's long work, which may run off the window's thread: the job
    // owns everything it touches, and is let go when the user cancels.
    struct TJob {
        std::string FileName;
        int Limit = 0;
        TFileRead Read = TFileRead::ReadError;
        std::string Bytes;
        std::vector<int32_t> Values;
        TReadResult Result;
    };
    const auto job = std::make_shared<TJob>();
    job->FileName = FileName;
    job->Limit = std::max(Limit, 0);
    const auto decode = [job](int which) {
        return [job, which](const std::atomic<bool>& cancelled) {
            // A reader process still at work is ended on Cancel.
            const TReadCancelScope scope(cancelled);
            job->Values.assign(static_cast<std::size_t>(job->Limit) + 1, 0);
            job->Result = ReadDiffractogramFileBytes(job->Bytes, job->FileName, job->Values.data(),
                                                     job->Limit, which);
        };
    };
    const std::string what = "Reading " + FileName + "\u2026";
    if (!host.RunLongWork(what, [job, decode, range](const std::atomic<bool>& cancelled) {
            job->Read =
                ReadRegularFile(job->FileName, MaxDiffractogramFileBytes, job->Bytes, &cancelled);
            if (job->Read == TFileRead::Read && !cancelled) decode(std::max(range, 0))(cancelled);
        }))
        return std::nullopt;
    const TFileRead read = job->Read;
    if (read != TFileRead::Read && read != TFileRead::TooLarge) {
        // The designed message, and under it the system's reason.
        const std::string reason = FileReadReasonLine(FileName, read);
        const std::string second = reason.empty() ? "" : "\n" + reason;
        if (wording == TOpenWording::DoubleClick)
            host.MessageBox("This file cannot be opened by double-click" + second, "Sorry!");
        else
            host.MessageBox("File unavailable, might be used by another application" + second,
                            "Caution");
        return std::nullopt;
    }
    TDiffractogramHeader header;
    header.FileExt = ExtensionOf(FileName);
    if (read == TFileRead::TooLarge) {
        // Refused from its size (or as it grew past the cap); no reader gets a piece of it.
        // A type nobody reads stays unknown, whatever its size.
        const TReadResult refused = DiffractogramFormatOf(header.FileExt)
                                        ? TReadResult::TooLarge(MaxDiffractogramFileBytes)
                                        : TReadResult::Refused("Unknown file type", "Caution");
        host.MessageBox(refused.Message, refused.Title);
        return std::nullopt;
    }
    if (job->Result.Ok && range < 0 && job->Result.Ranges.size() > 1) {
        const int chosen = host.ChooseRange(FileName, RangeChoiceLines(job->Result.Ranges));
        if (chosen < 0 || chosen >= static_cast<int>(job->Result.Ranges.size()))
            return std::nullopt;
        if (chosen != job->Result.Range && !host.RunLongWork(what, decode(chosen)))
            return std::nullopt;
    }
    TReadResult r = std::move(job->Result);
    if (r.Ok) std::copy_n(job->Values.begin(), r.LastIndex + 1, Values);
    if (!r.Ok) {
        host.MessageBox(r.Message, r.Title);
        return std::nullopt;
    }
    if (!UsableGrid(r, Limit)) {
        // A pattern of one point or with no step cannot be drawn or zoomed.
        host.MessageBox("Wrong file format", "Sorry!");
        return std::nullopt;
    }
    const double last = r.ReadStart + r.LastIndex * r.ReadStep;
    if (!IsMeasurableTwoTheta(r.ReadStart) || !IsMeasurableTwoTheta(last)) {
        host.MessageBox("Wrong file format: its angles run from " + ShortestRoundTrip(r.ReadStart) +
                            "\u00B0 to " + ShortestRoundTrip(last) +
                            "\u00B0 2\u03B8, beyond the -180\u00B0 to 180\u00B0 a "
                            "diffractometer can measure",
                        "Sorry!");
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
