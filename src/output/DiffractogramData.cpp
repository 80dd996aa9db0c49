/*
 * Connects the program's state with the text writers and runs the export command. ExportDataClick
 * proposes a name, lets the dialog choose name and type, builds the text and passes it to
 * WriteDataFile. The current pattern is the last open one, at DiffractogramCount - 1. Values come
 * from SmoothedCounts, without the offset and scale used for drawing.
 */
#include "output/DiffractogramData.h"

#include "core/FileNames.h"
#include "core/Radiation.h"
#include "workfile/WorkFileOutput.h"

#include <filesystem>

namespace dorvane {

namespace {

TDataGrid GridOf(const TProgramState& state) {
    const TChart& w = state.Chart;
    return {w.Start2Theta, w.Step, w.PointCount};
}

std::span<const int32_t> ValuesOf(const TDiffractogram& d) {
    // A view, not a copy: the diffractogram has to stay alive and unchanged until the text is
    // built.
    return {d.SmoothedCounts.data(), d.SmoothedCounts.size()};
}

// A file name made of the sample's name: no folder separators, no leading dot.
std::string ProposedName(const std::string& sample) {
    // \"../a\" turns into \".._a\" and, with its leading dots removed, \"_a\". With no slash left
    // at the front, the name cannot replace the folder when the two are joined as paths.
    std::string s;
    for (const char c : sample)
        s += (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
    while (!s.empty() && (s.front() == '.' || s.front() == ' '))
        s.erase(s.begin());
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s.empty() ? std::string("pattern") : s;
}

} // namespace

std::string CurrentDiffractogramData(const TProgramState& state, TDataFormat format) {
    if (state.DiffractogramCount < 1) return {};
    const TDiffractogram& d = *state.Diffractograms[state.DiffractogramCount - 1];
    // CSV has no place for the lamp, wavelength or processing, so the header is built for \".xy\"
    // alone.
    if (format == TDataFormat::Csv) return CsvText(GridOf(state), {{d.SampleName, ValuesOf(d)}});
    TDataHeader header;
    header.SampleName = d.SampleName;
    // An index outside the fixed lamps has no table entry and is written as \"other\"; the
    // wavelength comes from the chart either way.
    header.Anode = state.TLampIndex >= 0 && state.TLampIndex < FixedLampCount
                       ? LampByIndex(state.TLampIndex).Anode
                       : "other";
    header.Wavelength = state.Chart.Wavelength;
    header.Processing = ProcessingNotes(d, state.SmoothHalfWidth);
    return XyText(GridOf(state), header, ValuesOf(d));
}

std::string AllDiffractogramsCsv(const TProgramState& state) {
    if (state.DiffractogramCount < 1) return {};
    std::vector<TDataColumn> columns;
    for (int i = 0; i < state.DiffractogramCount; ++i)
        columns.push_back(
            {state.Diffractograms[i]->SampleName, ValuesOf(*state.Diffractograms[i])});
    return CsvText(GridOf(state), columns);
}

bool WriteDataFile(TUiHost& host, const std::string& fileName, const std::string& text) {
    TAtomicFileOutput out;
    // The steps stop at the first failure, and Commit comes last, so incomplete text is never
    // committed under the name.
    if (out.Open(fileName) && out.Write(text) && out.Commit()) return true;
    out.Discard();
    host.MessageBox("Cannot write \"" + fileName + "\": " + out.FailureReason(), "Sorry!");
    return false;
}

bool ExportDataClick(TProgramState& state, TUiHost& host, TPictureSaveDialog& dialog) {
    // Refused without a message while nothing is open or a selection is armed.
    if (state.DiffractogramCount < 1 || state.Interaction.SelectionArmed) return false;
    const TDiffractogram& current = *state.Diffractograms[state.DiffractogramCount - 1];
    std::filesystem::path proposed = ProposedName(current.SampleName);
    // The folder of the last export, else the one the patterns came from.
    if (!state.DataFileName.empty())
        proposed = std::filesystem::path(FolderOf(state.DataFileName)) / proposed;
    else if (!state.OpenDiffractogram1.InitialDir.empty())
        proposed = std::filesystem::path(state.OpenDiffractogram1.InitialDir) / proposed;
    std::string chosen = proposed.string();
    int type = 1;
    if (!dialog.Execute(ExportDataFilter, chosen, type)) return false;
    // A type outside the three listed falls back to XY, which keeps the cast below within the
    // enum.
    if (type < 1 || type > 3) type = 1;

    const auto kind = static_cast<TDataExportKind>(type);
    const TDataFormat format =
        kind == TDataExportKind::CurrentXy ? TDataFormat::Xy : TDataFormat::Csv;
    // The chosen type decides the format, not the typed extension: \"a.csv\" saved as XY data
    // becomes \"a.csv.xy\".
    const std::string fileName = WithDataExtension(chosen, format);
    const std::string text = kind == TDataExportKind::AllDiffractogramsCsv
                                 ? AllDiffractogramsCsv(state)
                                 : CurrentDiffractogramData(state, format);
    if (!WriteDataFile(host, fileName, text)) return false;
    // Remembered after a successful write only, so a cancelled or failed export leaves the next
    // proposal's folder as it was.
    state.DataFileName = fileName;
    return true;
}

} // namespace dorvane
