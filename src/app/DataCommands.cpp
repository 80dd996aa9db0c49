#include "app/DataCommands.h"

#include "app/CommandLine.h"
#include "app/ExportInput.h"
#include "app/MainWindowModel.h"
#include "core/Numbers.h"
#include "core/OpenDiffractogram.h"
#include "core/Radiation.h"
#include "core/ReaderProcess.h"
#include "interaction/PeakMeasure.h"
#include "output/DataExport.h"
#include "output/DiffractogramData.h"
#include "processing/Smoothing.h"
#include "state/ProgramState.h"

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
        const std::string subject = MessageSubject.empty() ? "" : MessageSubject + ": ";
        std::fprintf(err_, "dorvane: %s%s (%s)\n", subject.c_str(), text.c_str(), title.c_str());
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

// The problem, then the option's line of the usage.
int Usage(std::FILE* err, const std::string& problem, const char* option) {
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

// An anode (Cu, Fe, Co, Mo, Cr in any letter case) or a wavelength in Å as Other takes it.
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

// The wavelength of the lamp a file names, as opening it would choose it; 0 for none.
double FileWavelength(const TDiffractogramHeader& dialog) {
    if (dialog.TLampIndex >= 0 && dialog.TLampIndex < FixedLampCount)
        return LampByIndex(dialog.TLampIndex).Wavelength;
    return OtherWavelengthIn(dialog.Wavelength) ? dialog.Wavelength : 0.0;
}

// Half-width of an N-point moving average; -1 for an N the Smooth window does not offer.
int SmoothHalfWidthOf(const std::string& text) {
    if (text == "0" || text == "1") return 0;
    if (text == "3") return 1;
    if (text == "5") return 2;
    if (text == "7") return 3;
    if (text == "9") return 4;
    return -1;
}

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

// One file's row; false when it could not be measured.
bool MeasureFile(const TMeasureOptions& o, const std::string& file, std::string& row) {
    TOpenDiffractogram reader;
    reader.FileName = file;
    std::vector<int32_t> read(MaxLongPoints, 0);
    FirstMessageHost host;
    const std::optional<TDiffractogramHeader> header =
        reader.ReadDiffractogram(read.data(), MaxLongPoints - 1, TOpenWording::Dialog, host);
    if (!header) {
        row =
            MeasureRow(file, "", 0.0, nullptr, host.Text.empty() ? "Wrong file format" : host.Text);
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

int RunConvertCommand(const std::vector<std::string>& args,
                      const std::filesystem::path& userMineralFile, std::FILE* err) {
    if (args.empty()) return Usage(err, "no output file given", ConvertUsage);
    const std::string& out = args[0];
    const std::vector<std::string> inputs(args.begin() + 1, args.end());
    TDataFormat format = TDataFormat::Csv;
    if (!DataFormatOfFileName(out, format))
        return Usage(err, "the output file must end in .xy or .csv", ConvertUsage);
    if (inputs.empty()) return Usage(err, "no input file given", ConvertUsage);
    if (format == TDataFormat::Xy && inputs.size() > 1)
        return Usage(err, "an .xy file holds one pattern: give one input, or write .csv",
                     ConvertUsage);
    if (inputs.size() > static_cast<size_t>(MaxDiffractograms)) {
        std::fprintf(err, "dorvane: at most %d diffractograms can be open together\n",
                     MaxDiffractograms);
        return 1;
    }

    std::setlocale(LC_NUMERIC, "C");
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

    const std::string text = state.DiffractogramCount > 1 ? AllDiffractogramsCsv(state)
                                                          : CurrentDiffractogramData(state, format);
    return WriteDataFile(host, out, text) ? 0 : 1;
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
    if (!ParseNumber(words[0], o.From) || !ParseNumber(words[1], o.To))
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
        std::string row;
        if (!MeasureFile(o, file, row)) ++failed;
        std::fprintf(out, "%s\n", row.c_str());
    }
    std::fflush(out);
    if (failed > 0)
        std::fprintf(err, "dorvane: %d of %zu files could not be measured\n", failed,
                     o.Files.size());
    return failed > 0 ? 1 : 0;
}

} // namespace dorvane
