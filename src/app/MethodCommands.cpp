#include "app/MethodCommands.h"

#include "app/CommandArguments.h"
#include "app/MainWindowModel.h"
#include "core/DiffractogramText.h"
#include "core/Numbers.h"
#include "interaction/PeakMeasure.h"
#include "methods/IlliteModel.h"
#include "methods/LpG2Model.h"
#include "methods/MeringModel.h"
#include "methods/ResultTables.h"
#include "output/DataExport.h"
#include "physics/StructureTables.h"
#include "state/AfterChange.h"
#include "state/ProgramState.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <functional>
#include <memory>
#include <optional>

namespace dorvane {

namespace {

// Keeps the first message box, as the row's message; the lines under its first (the system's
// reason) go to the terminal.
class RowMessageHost : public TUiHost {
  public:
    std::string Text;
    void MessageBox(const std::string& text, const std::string&) override {
        if (Text.empty()) Text = text;
    }
    std::string FirstLine() const { return Text.substr(0, Text.find('\n')); }
    std::string Reason() const {
        const size_t end = Text.find('\n');
        return end == std::string::npos ? std::string() : Text.substr(end + 1);
    }
};

struct TBand {
    double From = 0.0, To = 0.0;
};

// What every method command reads: its bands, the smoothing, the lamp and the files; the
// method's own options go to extra, which returns false for a word it does not know (and
// 2 through problem for a bad value).
struct TMethodWords {
    std::vector<TBand> Bands;
    int SmoothHalfWidth = 0;
    double Wavelength = 0.0; // 0: the file's lamp, else Cu
    std::vector<std::string> Files;
};

using TExtraOption = std::function<bool(const std::string& option, const std::string* value,
                                        bool& usedValue, std::string& problem)>;

int ReadMethodWords(const std::vector<std::string>& args, const char* option, bool bandOption,
                    TMethodWords& words, std::FILE* err, const TExtraOption& extra) {
    std::vector<std::string> positional;
    bool optionsEnd = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* next = i + 1 < args.size() ? &args[i + 1] : nullptr;
        if (optionsEnd || a.size() < 2 || a[0] != '-' || (a[1] >= '0' && a[1] <= '9') ||
            a[1] == '.') {
            positional.push_back(a);
        } else if (a == "--") {
            optionsEnd = true;
        } else if (a == "--smooth") {
            if (!next || (words.SmoothHalfWidth = SmoothHalfWidthOf(*next)) < 0)
                return CommandUsage(err, "--smooth takes 1 (raw), 3, 5, 7 or 9 points", option);
            ++i;
        } else if (a == "--lamp") {
            if (!next || !ParseLamp(*next, words.Wavelength))
                return CommandUsage(
                    err, "--lamp takes Cu, Fe, Co, Mo, Cr or a wavelength in \u00C5", option);
            ++i;
        } else if (bandOption && a == "--band") {
            TBand band;
            if (i + 2 >= args.size() || !ParseNumber(args[i + 1], band.From) ||
                !ParseNumber(args[i + 2], band.To) || band.From == band.To)
                return CommandUsage(err, "--band takes FROM and TO, two angles 2theta in degrees",
                                    option);
            if (band.To < band.From) std::swap(band.From, band.To);
            words.Bands.push_back(band);
            i += 2;
        } else {
            bool usedValue = false;
            std::string problem;
            if (!extra || !extra(a, next, usedValue, problem))
                return CommandUsage(err, problem.empty() ? "unknown option " + a : problem, option);
            if (usedValue) ++i;
        }
    }
    size_t first = 0;
    if (!bandOption) {
        TBand band;
        if (positional.size() < 2) return CommandUsage(err, "FROM and TO are needed", option);
        if (!ParseNumber(positional[0], band.From) || !ParseNumber(positional[1], band.To))
            return CommandUsage(err, "FROM and TO are angles 2theta in degrees, such as 5.2",
                                option);
        if (band.From == band.To) return CommandUsage(err, "FROM and TO must differ", option);
        if (band.To < band.From) std::swap(band.From, band.To);
        words.Bands.push_back(band);
        first = 2;
    } else if (words.Bands.empty()) {
        return CommandUsage(err, "at least one --band FROM TO is needed", option);
    }
    words.Files.assign(positional.begin() + static_cast<long>(first), positional.end());
    if (words.Files.empty()) return CommandUsage(err, "no file given", option);
    return 0;
}

// One file opened as File › Open opens it, smoothed and with the lamp of the words.
struct TOpenedFile {
    TProgramState State;
    std::string Sample;
};

bool OpenForMethod(const std::string& file, const TMethodWords& words, TOpenedFile& opened,
                   RowMessageHost& host) {
    TProgramState& state = opened.State;
    state.SmoothHalfWidth = words.SmoothHalfWidth;
    ApplyRadiationUnpainted(state, host); // the lamp the program starts with, Cu
    if (!OpenDiffractogramFile(state, host, file, TOpenWording::Dialog)) {
        if (host.Text.empty()) host.Text = "Wrong file format";
        return false;
    }
    opened.Sample = state.Diffractograms[0]->SampleName;
    if (words.Wavelength > 0.0) state.Chart.Wavelength = words.Wavelength;
    return true;
}

// The band's selection as Peak param's gesture makes it over the pattern unzoomed; false with
// the row's message when the band does not hold a peak.
bool SelectBand(TProgramState& state, const TBand& band, TBandMeasurement& m,
                std::string& message) {
    const TChart& chart = state.Chart;
    const TDiffractogram& d = *state.Diffractograms[state.DiffractogramCount - 1];
    m = MeasureBand(d.SmoothedCounts.data(), chart.PointCount, chart.Start2Theta, chart.Step,
                    band.From, band.To, chart.Wavelength);
    const std::string text = ShortestRoundTrip(band.From) + " to " + ShortestRoundTrip(band.To);
    if (m.Problem == TBandProblem::OutsideDiffractogram) {
        message = "2theta " + text + " lies outside the pattern (" +
                  ShortestRoundTrip(chart.Start2Theta) + " to " +
                  ShortestRoundTrip(chart.Start2Theta + (chart.PointCount - 1) * chart.Step) + ")";
        return false;
    }
    if (m.Problem == TBandProblem::NoPeak) {
        message = "no peak above the background between 2theta " + text;
        return false;
    }
    TPeakSelection& sel = state.Interaction.PeakSelection;
    sel = {};
    sel.SelectionFrom2Theta = band.From;
    sel.SelectionTo2Theta = band.To;
    sel.SelectionFirst = m.First;
    sel.SelectionLast = m.Last;
    MeasureRange(d.SmoothedCounts.data(), m.First, m.Last, chart.Step, sel);
    return true;
}

std::string CsvLine(const std::vector<std::string>& cells) {
    TResultTable row{cells, {}};
    std::string line = TablesAsCsv(std::span<const TResultTable>(&row, 1));
    return line;
}

// The rows of every file: the file's columns, the method's, and the message.
int RunOverFiles(const TMethodWords& words, const std::vector<std::string>& columns, std::FILE* out,
                 std::FILE* err,
                 const std::function<bool(TOpenedFile&, RowMessageHost&,
                                          std::vector<std::vector<std::string>>&)>& method) {
    std::setlocale(LC_NUMERIC, "C");
    std::vector<std::string> header{"file", "sample", "wavelength"};
    header.insert(header.end(), columns.begin(), columns.end());
    header.push_back("message");
    std::fputs(CsvLine(header).c_str(), out);
    int failed = 0;
    for (const std::string& file : words.Files) {
        auto opened = std::make_unique<TOpenedFile>();
        RowMessageHost host;
        std::vector<std::vector<std::string>> rows;
        bool ok = OpenForMethod(file, words, *opened, host);
        if (ok) ok = method(*opened, host, rows);
        if (rows.empty()) rows.push_back(std::vector<std::string>(columns.size()));
        const std::string wavelength = opened->State.DiffractogramCount > 0
                                           ? ResultNumber(opened->State.Chart.Wavelength)
                                           : "";
        for (auto& row : rows) {
            row.resize(columns.size());
            std::vector<std::string> line{file, opened->Sample, wavelength};
            line.insert(line.end(), row.begin(), row.end());
            line.push_back(ok ? "" : host.FirstLine());
            std::fputs(CsvLine(line).c_str(), out);
        }
        if (!host.Reason().empty()) std::fprintf(err, "dorvane: %s\n", host.Reason().c_str());
        if (!ok) ++failed;
    }
    std::fflush(out);
    if (failed > 0)
        std::fprintf(err, "dorvane: %d of %zu files gave no result\n", failed, words.Files.size());
    return failed > 0 ? 1 : 0;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<int> LayerItem(const std::string& name) {
    const std::string wanted = Lower(name) == "mg-vermiculite" ? "mg-vermiculate" : Lower(name);
    for (int i = 0; i < MineralItemCount; ++i)
        if (Lower(MineralItems[i].Caption) == wanted) return i;
    return std::nullopt;
}

} // namespace

int RunBwaCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const char* option = "--bwa";
    TLpOption lp = TLpOption::Lp2;
    std::optional<int> layer, sheet;
    std::string limit, background, addend;
    TMethodWords words;
    const auto extra = [&](const std::string& a, const std::string* value, bool& used,
                           std::string& problem) {
        used = true;
        if (!value) {
            problem = a + " takes a value";
            return false;
        }
        if (a == "--lp") {
            const std::string v = Lower(*value);
            if (v == "lp1" || v == "1")
                lp = TLpOption::Lp1;
            else if (v == "lp2" || v == "2")
                lp = TLpOption::Lp2;
            else if (v == "lp3" || v == "3")
                lp = TLpOption::Lp3;
            else
                return (problem = "--lp takes Lp1, Lp2 or Lp3", false);
        } else if (a == "--layer") {
            if (!(layer = LayerItem(*value)))
                return (problem = "--layer takes a layer of the structure table, such as "
                                  "gly-smectite",
                        false);
        } else if (a == "--sheet") {
            if (*value != "di" && *value != "tri")
                return (problem = "--sheet takes di or tri", false);
            sheet = *value == "tri" ? 1 : 0;
        } else if (a == "--limit") {
            limit = *value;
        } else if (a == "--background") {
            background = *value;
        } else if (a == "--addend") {
            addend = *value;
        } else {
            return false;
        }
        return true;
    };
    if (const int code = ReadMethodWords(args, option, false, words, err, extra)) return code;
    // The page's own rule for its three edits.
    TBwaTab check;
    if (!limit.empty())
        check.DistributionLimit.Text = limit;
    else
        check.DistributionLimit.Text = std::to_string(DefaultHarmonicLimit);
    if (!background.empty()) check.BackgrRem.Text = background;
    if (!addend.empty()) check.AddToLpG2.Text = addend;
    DistributionLimitChange(check);
    if (!check.RecalculateEnabled)
        return CommandUsage(
            err, "--limit takes 5..99 layers, --background 0..100 (%), --addend 0..10 (%)", option);

    return RunOverFiles(words, BwaResultColumns, out, err,
                        [&](TOpenedFile& opened, RowMessageHost& host, auto& rows) {
                            TProgramState& state = opened.State;
                            TBandMeasurement m;
                            std::string message;
                            if (!SelectBand(state, words.Bands[0], m, message)) {
                                host.Text = message;
                                return false;
                            }
                            auto model = std::make_unique<TLpG2Model>();
                            model->SetLpOption(lp);
                            model->OpenInBwaMode(state, host);
                            if (layer || sheet) {
                                if (layer) model->G2.Minerals = *layer;
                                if (sheet) model->G2.OctSheet = *sheet;
                                model->MineralsClick(TG2Sender::Minerals);
                            }
                            if (!limit.empty()) model->Bwa->DistributionLimit.Text = limit;
                            if (!background.empty()) model->Bwa->BackgrRem.Text = background;
                            if (!addend.empty()) model->Bwa->AddToLpG2.Text = addend;
                            model->DistributionLimitChange();
                            model->ActivePage = BWA_Sheet;
                            model->RecalculateBtnClick(state, host);
                            if (!model->Bwa->BwaDone) {
                                if (host.Text.empty()) host.Text = "No result";
                                return false;
                            }
                            rows.push_back(BwaResultRow(*model->Bwa, model->G2, model->LpOption));
                            return true;
                        });
}

int RunMctCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const char* option = "--mct";
    std::string mineral, expandability;
    bool glycolated = false;
    TMethodWords words;
    const auto extra = [&](const std::string& a, const std::string* value, bool& used,
                           std::string& problem) {
        if (a == "--glycolated") return glycolated = true;
        used = true;
        if (!value) return (problem = a + " takes a value", false);
        if (a == "--mineral") {
            mineral = Lower(*value);
            if (mineral != "illite" && mineral != "smectite")
                return (problem = "--mineral takes illite or smectite", false);
        } else if (a == "--expandability") {
            TIlliteModel check;
            check.TLabel = "1";
            check.perc_S_EditChange(*value);
            if (check.Tn_Label.empty())
                return (problem = "--expandability takes the %S as a whole number, such as 20",
                        false);
            expandability = *value;
        } else {
            return false;
        }
        return true;
    };
    if (const int code = ReadMethodWords(args, option, false, words, err, extra)) return code;
    if (mineral.empty()) return CommandUsage(err, "--mineral illite or smectite is needed", option);
    if (mineral == "smectite" && (glycolated || !expandability.empty()))
        return CommandUsage(err, "--expandability and --glycolated are for --mineral illite",
                            option);

    std::vector<std::string> columns{"mineral", "2theta", "d", "integral_width"};
    columns.insert(columns.end(), IlliteColumns.begin(), IlliteColumns.end());
    return RunOverFiles(
        words, columns, out, err, [&](TOpenedFile& opened, RowMessageHost& host, auto& rows) {
            TProgramState& state = opened.State;
            TBandMeasurement m;
            std::string message;
            if (!SelectBand(state, words.Bands[0], m, message)) {
                host.Text = message;
                return false;
            }
            const double iw = state.Interaction.PeakSelection.IntegralWidth;
            std::vector<std::string> row{mineral, ResultNumber(m.TwoTheta), ResultNumber(m.D),
                                         ResultNumber(iw)};
            const bool smectite = mineral == "smectite";
            if (smectite ? !SmectiteMctAccepts(m.D) : !IlliteMctAccepts(m.D)) {
                host.Text = smectite ? SmectiteMctRefusal : IlliteMctRefusal;
                rows.push_back(row);
                return false;
            }
            // T as the description shows it, which the Illite window reads.
            const double t = smectite
                                 ? SmectiteThickness(iw)
                                 : IlliteThickness(iw, m.TwoTheta, state.Chart.Wavelength, m.D);
            TIlliteModel illite;
            illite.TLabel = FormatFixed(t, 4, 2);
            if (smectite || expandability.empty()) {
                row.push_back(ResultNumber(ParseRealField(illite.TLabel)));
                rows.push_back(row);
                return true;
            }
            // The Illite window: "Ethylene-glycol saturated" only for the 003 reflection.
            illite.Open(host, m.D > 4.0 || m.D < 3.0);
            illite.perc_S_EditChange(expandability);
            if (glycolated) {
                if (!illite.GlyBtnEnabled) {
                    host.Text = "Ethylene-glycol saturated is for the 003 reflection (d about "
                                "3.33 A) only";
                    rows.push_back(row);
                    return false;
                }
                illite.TreatmentClick(true);
            }
            const TResultTable table = IlliteTable(illite);
            row.insert(row.end(), table.Rows[0].begin(), table.Rows[0].end());
            rows.push_back(row);
            return true;
        });
}

int RunMeringCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const char* option = "--mering";
    int ordering = 0;
    TMethodWords words;
    const auto extra = [&](const std::string& a, const std::string* value, bool& used,
                           std::string& problem) {
        used = true;
        if (a != "--ordering") return false;
        const std::string v = value ? Lower(*value) : "";
        if (v.size() != 2 || v[0] != 'r' || v[1] < '0' || v[1] > '3')
            return (problem = "--ordering takes R0, R1, R2 or R3", false);
        ordering = v[1] - '0';
        return true;
    };
    if (const int code = ReadMethodWords(args, option, true, words, err, extra)) return code;
    if (words.Bands.size() > static_cast<size_t>(MaxMeringEntries))
        return CommandUsage(err, "up to 10 bands, as the window collects", option);

    std::vector<std::string> columns{"ordering", "from", "to", "2theta"};
    columns.insert(columns.end(), MeringColumns.begin(), MeringColumns.end());
    return RunOverFiles(
        words, columns, out, err, [&](TOpenedFile& opened, RowMessageHost& host, auto& rows) {
            TMeringModel model;
            model.R_RadioGroupClick(ordering);
            bool ok = true;
            for (const TBand& band : words.Bands) {
                TBandMeasurement m;
                std::string message;
                std::vector<std::string> row{"R" + std::to_string(ordering),
                                             ResultNumber(band.From), ResultNumber(band.To)};
                if (!SelectBand(opened.State, band, m, message)) {
                    if (host.Text.empty()) host.Text = message;
                    ok = false;
                    rows.push_back(row);
                    continue;
                }
                // The reflection as the window marks it: 1/d at the band's maximum.
                const double reciprocal = 1.0 / m.D;
                const auto table = MeringTables(model, std::span<const double>(&reciprocal, 1));
                row.push_back(ResultNumber(m.TwoTheta));
                row.insert(row.end(), table[1].Rows[0].begin(), table[1].Rows[0].end());
                rows.push_back(row);
            }
            return ok;
        });
}

int RunMethodCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const std::string name = args.empty() ? "" : Lower(args[0]);
    const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    if (name == "bwa") return RunBwaCommand(rest, out, err);
    if (name == "mct") return RunMctCommand(rest, out, err);
    if (name == "mering") return RunMeringCommand(rest, out, err);
    return CommandUsage(err, "--method takes bwa, mct or mering", "--method");
}

} // namespace dorvane
