#include "app/DataCommands.h"

#include "app/CommandArguments.h"
#include "app/CommandLine.h"
#include "app/ExportInput.h"
#include "app/MainWindowModel.h"
#include "core/Numbers.h"
#include "core/OpenDiffractogram.h"
#include "core/Radiation.h"
#include "core/ReaderProcess.h"
#include "core/Text.h"
#include "interaction/PeakMeasure.h"
#include "output/DataExport.h"
#include "output/DiffractogramData.h"
#include "processing/Smoothing.h"
#include "state/ProgramState.h"
#include "workfile/WorkFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <memory>

namespace dorvane {

namespace {

// Messages the window would show, on the terminal: the text and, in brackets, the title.
class TerminalHost : public TUiHost {
  public:
    explicit TerminalHost(std::FILE* err) : err_(err) {}
    void MessageBox(const std::string& text, const std::string& title) override {
        const std::string line = TerminalMessage(MessageSubject, text, title);
        std::fwrite(line.data(), 1, line.size(), err_);
    }

  private:
    std::FILE* err_;
};

// Keeps the first message box a reader shows.
class FirstMessageHost : public TUiHost {
  public:
    std::string Text;
    void MessageBox(const std::string& text, const std::string&) override {
        if (Text.empty()) Text = text;
    }
};

constexpr const char* ConvertUsage = "--convert";
constexpr const char* MeasureUsage = "--measure";

int Usage(std::FILE* err, const std::string& problem, const char* option) {
    return CommandUsage(err, problem, option);
}

// The wavelength of the lamp a file names, as opening it would choose it; 0 for none.
double FileWavelength(const TDiffractogramHeader& dialog) {
    if (dialog.TLampIndex >= 0 && dialog.TLampIndex < FixedLampCount)
        return LampByIndex(dialog.TLampIndex).Wavelength;
    return OtherWavelengthIn(dialog.Wavelength) ? dialog.Wavelength : 0.0;
}

} // namespace

// The words of the data and method commands (CommandArguments.h).
int CommandUsage(std::FILE* err, const std::string& problem, const char* option) {
    const TCommandOption* row = FindCommandOption(option);
    std::fprintf(err, "dorvane: %s\n%s\n", problem.c_str(),
                 row ? OptionUsageLine(*row).c_str() : option);
    return 2;
}

bool ParseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool ParseLamp(std::string text, double& wavelength) {
    if (const auto w = ParseOtherWavelength(text)) {
        wavelength = *w;
        return true;
    }
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (int i = 0; i < FixedLampCount; ++i) {
        std::string anode = LampByIndex(i).Anode;
        std::transform(anode.begin(), anode.end(), anode.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (text == anode) {
            wavelength = LampByIndex(i).Wavelength;
            return true;
        }
    }
    return false;
}

int SmoothHalfWidthOf(const std::string& text) {
    if (text == "1") return 0;
    if (text == "3") return 1;
    if (text == "5") return 2;
    if (text == "7") return 3;
    if (text == "9") return 4;
    return -1;
}

namespace {

struct TMeasureOptions {
    double From = 0.0, To = 0.0;
    int SmoothHalfWidth = 0;
    double Wavelength = 0.0; // 0: the file's lamp, else Cu
    std::vector<std::string> Files;
};

std::string MeasureRow(const std::string& file, const std::string& sample, double wavelength,
                       const TBandMeasurement* m, const std::string& message) {
    std::string row = CsvField(file) + ',' + CsvField(sample) + ',';
    if (wavelength > 0.0) row += ShortestRoundTrip(wavelength);
    row += ',';
    if (m) {
        row += ShortestRoundTrip(m->TwoTheta) + ',' + ShortestRoundTrip(m->D) + ',' +
               std::to_string(m->Height) + ',' + std::to_string(m->Area) + ',' +
               (m->Fwhm ? ShortestRoundTrip(*m->Fwhm) : std::string()) + ',' +
               ShortestRoundTrip(m->IntegralWidth) + ',';
    } else {
        row += ",,,,,,";
    }
    return row + CsvField(message);
}

// One file's row; false when it could not be measured. reason: why the system could not
// read the file, when it says.
bool MeasureFile(const TMeasureOptions& o, const std::string& file, std::string& row,
                 std::string& reason) {
    TOpenDiffractogram reader;
    reader.FileName = file;
    std::vector<int32_t> read(MaxLongPoints, 0);
    FirstMessageHost host;
    const std::optional<TDiffractogramHeader> header =
        reader.ReadDiffractogram(read.data(), MaxLongPoints - 1, TOpenWording::Dialog, host);
    if (!header) {
        // The designed message in the row, the system's reason under it on the terminal.
        const size_t end = host.Text.find('\n');
        if (end != std::string::npos) reason = host.Text.substr(end + 1);
        row = MeasureRow(file, "", 0.0, nullptr,
                         host.Text.empty() ? "Wrong file format" : host.Text.substr(0, end));
        return false;
    }
    const TDiffractogramHeader& dialog = *header;
    const std::string& sample = dialog.ReadName;
    if (dialog.LastIndex < 1 || dialog.LastIndex >= MaxLongPoints ||
        !std::isfinite(dialog.ReadStart) || !std::isfinite(dialog.ReadStep) ||
        !(dialog.ReadStep > 0.0)) {
        row = MeasureRow(file, sample, 0.0, nullptr, "Wrong file format");
        return false;
    }
    double wavelength = o.Wavelength > 0.0 ? o.Wavelength : FileWavelength(dialog);
    if (!(wavelength > 0.0)) wavelength = LampByIndex(LampCu).Wavelength;
    const int32_t n = dialog.LastIndex + 1;
    auto pattern = std::make_unique<TDiffractogram>();
    ResizeCounts(*pattern, n);
    std::copy_n(read.begin(), n, pattern->Counts.begin());
    ApplySmoothing(*pattern, o.SmoothHalfWidth, n);
    const TBandMeasurement m = MeasureBand(pattern->SmoothedCounts.data(), n, dialog.ReadStart,
                                           dialog.ReadStep, o.From, o.To, wavelength);
    const std::string band = ShortestRoundTrip(o.From) + " to " + ShortestRoundTrip(o.To);
    if (m.Problem == TBandProblem::OutsideDiffractogram) {
        const double end = dialog.ReadStart + dialog.LastIndex * dialog.ReadStep;
        row = MeasureRow(file, sample, wavelength, nullptr,
                         "2theta " + band + " lies outside the pattern (" +
                             ShortestRoundTrip(dialog.ReadStart) + " to " + ShortestRoundTrip(end) +
                             ")");
        return false;
    }
    if (m.Problem == TBandProblem::NoPeak) {
        row = MeasureRow(file, sample, wavelength, nullptr,
                         "no peak above the background between 2theta " + band);
        return false;
    }
    row = MeasureRow(file, sample, wavelength, &m, "");
    return true;
}

} // namespace

namespace {

// The text a state's patterns give: the current one in format, all of them as CSV.
std::string ConvertedText(const TProgramState& state, TDataFormat format) {
    return state.DiffractogramCount > 1 ? AllDiffractogramsCsv(state)
                                        : CurrentDiffractogramData(state, format);
}

bool WriteToStandardOutput(const std::string& text, std::FILE* out, std::FILE* err) {
    if (std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0)
        return true;
    std::fprintf(err, "dorvane: cannot write to standard output\n");
    return false;
}

// --convert -m DIR: each input on its own, into DIR/NAME.xy (NAME.csv for the format csv and
// for a work file of several patterns). A name taken by an earlier input of this run keeps its
// extension: a.uxd and a.dat give a.xy and a.dat.xy. Every input is tried; the exit code is 1
// when one failed.
int ConvertEach(const std::string& folder, TDataFormat format,
                const std::vector<std::string>& inputs,
                const std::filesystem::path& userMineralFile, std::FILE* err) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::fprintf(err, "dorvane: %s: %s\n", folder.c_str(),
                     std::filesystem::exists(folder, error) ? "Not a directory"
                                                            : "No such file or directory");
        return 1;
    }
    TerminalHost host(err);
    std::vector<std::filesystem::path> written;
    int failed = 0;
    for (const std::string& input : inputs) {
        TProgramState state;
        const TMessageSubjectScope subject(host, input);
        if (!OpenInputForExport(state, host, input, userMineralFile) ||
            state.DiffractogramCount < 1) {
            ++failed;
            continue;
        }
        const TDataFormat own = state.DiffractogramCount > 1 ? TDataFormat::Csv : format;
        const char* extension = own == TDataFormat::Xy ? ".xy" : ".csv";
        const std::filesystem::path name = std::filesystem::path(input).filename();
        std::filesystem::path target = std::filesystem::path(folder) / name.stem();
        target += extension;
        if (std::find(written.begin(), written.end(), target) != written.end()) {
            target = std::filesystem::path(folder) / name;
            target += extension;
        }
        if (!WriteDataFile(host, target.string(), ConvertedText(state, own))) {
            ++failed;
            continue;
        }
        written.push_back(target);
    }
    if (failed > 0)
        std::fprintf(err, "dorvane: %d of %zu files could not be converted\n", failed,
                     inputs.size());
    return failed > 0 ? 1 : 0;
}

} // namespace

int RunConvertCommand(const std::vector<std::string>& args,
                      const std::filesystem::path& userMineralFile, std::FILE* err,
                      std::FILE* out) {
    std::string folder, formatName;
    std::vector<std::string> words;
    bool optionsEnd = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnd && a == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && a == "-m") {
            if (i + 1 >= args.size()) return Usage(err, "-m takes a folder", ConvertUsage);
            folder = args[++i];
        } else if (!optionsEnd && a == "--format") {
            if (i + 1 >= args.size() || (args[i + 1] != "xy" && args[i + 1] != "csv"))
                return Usage(err, "--format takes xy or csv", ConvertUsage);
            formatName = args[++i];
        } else if (!optionsEnd && a.size() > 1 && a[0] == '-' && !(words.empty() && a == "-")) {
            return Usage(err, "unknown option " + a, ConvertUsage);
        } else {
            words.push_back(a);
        }
    }
    const bool each = !folder.empty();
    if (!each && words.empty()) return Usage(err, "no output file given", ConvertUsage);
    const std::string target = each ? "" : words[0];
    const std::vector<std::string> inputs(words.begin() + (each ? 0 : 1), words.end());
    const bool toStandardOutput = !each && target == "-";
    TDataFormat format = TDataFormat::Csv;
    if (!formatName.empty()) {
        if (!each && !toStandardOutput)
            return Usage(err, "--format is for -m and for - (the output's extension says it)",
                         ConvertUsage);
        format = formatName == "xy" ? TDataFormat::Xy : TDataFormat::Csv;
    } else if (each) {
        format = TDataFormat::Xy;
    } else if (!toStandardOutput && !IsWorkFileName(target) &&
               !DataFormatOfFileName(target, format)) {
        return Usage(err, "the output file must end in .xy, .csv or .dvw", ConvertUsage);
    }
    if (inputs.empty()) return Usage(err, "no input file given", ConvertUsage);

    std::setlocale(LC_NUMERIC, "C");
    if (each) return ConvertEach(folder, format, inputs, userMineralFile, err);

    if (format == TDataFormat::Xy && inputs.size() > 1)
        return Usage(err, "an .xy file holds one pattern: give one input, or write .csv",
                     ConvertUsage);
    if (inputs.size() > static_cast<size_t>(MaxDiffractograms)) {
        std::fprintf(err,
                     "dorvane: at most %d diffractograms can be open together (-m DIR writes "
                     "one file for each input, with no limit)\n",
                     MaxDiffractograms);
        return 1;
    }
    TProgramState state;
    TerminalHost host(err);
    const TReaderBatch batch; // one reader process for the inputs it reads
    for (const std::string& input : inputs) {
        const TMessageSubjectScope subject(host, inputs.size() > 1 ? input : "");
        if (!OpenInputForExport(state, host, input, userMineralFile)) return 1;
    }
    if (state.DiffractogramCount < 1) return 1;
    if (format == TDataFormat::Xy && state.DiffractogramCount > 1)
        return Usage(err, "the work file holds several patterns: write .csv", ConvertUsage);

    if (IsWorkFileName(target)) {
        // The patterns as Save work keeps them after File › Open of each.
        state.WorkFileName = target;
        return Savework1Click(state, host, false) ? 0 : 1;
    }
    const std::string text = ConvertedText(state, format);
    if (toStandardOutput) return WriteToStandardOutput(text, out, err) ? 0 : 1;
    return WriteDataFile(host, target, text) ? 0 : 1;
}

int RunMeasureCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    TMeasureOptions o;
    std::vector<std::string> words;
    bool optionsEnd = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnd && a == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && a == "--smooth") {
            if (i + 1 >= args.size() || (o.SmoothHalfWidth = SmoothHalfWidthOf(args[i + 1])) < 0)
                return Usage(err, "--smooth takes 1 (raw), 3, 5, 7 or 9 points", MeasureUsage);
            ++i;
        } else if (!optionsEnd && a == "--lamp") {
            if (i + 1 >= args.size() || !ParseLamp(args[i + 1], o.Wavelength))
                return Usage(err, "--lamp takes Cu, Fe, Co, Mo, Cr or a wavelength in \u00C5",
                             MeasureUsage);
            ++i;
        } else if (!optionsEnd && a.size() > 2 && a.compare(0, 2, "--") == 0) {
            return Usage(err, "unknown option " + a, MeasureUsage);
        } else {
            words.push_back(a);
        }
    }
    if (words.size() < 2) return Usage(err, "FROM and TO are needed", MeasureUsage);
    if (!ParseNumber(words[0], o.From) || !ParseNumber(words[1], o.To) ||
        !IsMeasurableTwoTheta(o.From) || !IsMeasurableTwoTheta(o.To))
        return Usage(err, "FROM and TO are angles 2theta in degrees, such as 5.2", MeasureUsage);
    if (o.From == o.To) return Usage(err, "FROM and TO must differ", MeasureUsage);
    if (o.To < o.From) std::swap(o.From, o.To);
    o.Files.assign(words.begin() + 2, words.end());
    if (o.Files.empty()) return Usage(err, "no file given", MeasureUsage);

    std::setlocale(LC_NUMERIC, "C");
    std::fprintf(out, "%s\n", MeasureHeader);
    int failed = 0;
    const TReaderBatch batch; // one reader process for the files it reads
    for (const std::string& file : o.Files) {
        std::string row, reason;
        if (!MeasureFile(o, file, row, reason)) ++failed;
        std::fprintf(out, "%s\n", row.c_str());
        if (!reason.empty()) std::fprintf(err, "dorvane: %s\n", reason.c_str());
    }
    std::fflush(out);
    if (failed > 0)
        std::fprintf(err, "dorvane: %d of %zu files could not be measured\n", failed,
                     o.Files.size());
    return failed > 0 ? 1 : 0;
}

} // namespace dorvane
