#include "workfile/WorkFileReader.h"

#include "core/MineralDatabase.h"
#include "core/Numbers.h"
#include "core/Radiation.h"
#include "core/Text.h"
#include "interaction/Descriptions.h"
#include "processing/Smoothing.h"
#include "state/AfterChange.h"
#include "workfile/WorkFileText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace dorvane {

namespace {

bool Blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool LineEnd(char c) {
    return c == '\n' || c == '\r';
}

template <class T> T Parse(std::string_view token) {
    if (token.size() > 1 && token[0] == '+' && token[1] != '-') token.remove_prefix(1);
    T value{};
    const auto r = std::from_chars(token.data(), token.data() + token.size(), value);
    if (r.ec != std::errc() || r.ptr != token.data() + token.size()) throw EWorkFileFormat{};
    return value;
}

} // namespace

std::string_view TWorkFileCursor::Token() {
    while (pos_ < bytes_.size() && Blank(bytes_[pos_]))
        ++pos_;
    const size_t start = pos_;
    while (pos_ < bytes_.size() && !Blank(bytes_[pos_]))
        ++pos_;
    return bytes_.substr(start, pos_ - start);
}

bool TWorkFileCursor::AtEnd() const {
    size_t p = pos_;
    while (p < bytes_.size() && Blank(bytes_[p]))
        ++p;
    return p == bytes_.size();
}

int32_t TWorkFileCursor::DataInt() {
    const std::string_view token = Token();
    return token.empty() ? 0 : Parse<int32_t>(token);
}

int32_t TWorkFileCursor::IntAndRest(std::string_view& rest) {
    const int32_t value = DataInt();
    rest = Line();
    return value;
}

int32_t TWorkFileCursor::Int() {
    const int32_t value = DataInt();
    SkipRestOfLine();
    return value;
}

double TWorkFileCursor::Real() {
    const std::string_view token = Token();
    const double value = token.empty() ? 0.0 : Parse<double>(token);
    if (!std::isfinite(value)) throw EWorkFileFormat{};
    SkipRestOfLine();
    return value;
}

bool TWorkFileCursor::Bool() {
    return Line() == "TRUE";
}

std::string_view TWorkFileCursor::Line() {
    const size_t start = pos_;
    while (pos_ < bytes_.size() && !LineEnd(bytes_[pos_]))
        ++pos_;
    const std::string_view line = bytes_.substr(start, pos_ - start);
    SkipRestOfLine();
    return line;
}

void TWorkFileCursor::SkipRestOfLine() {
    while (pos_ < bytes_.size() && !LineEnd(bytes_[pos_]))
        ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
}

namespace {

std::string TextLine(TWorkFileCursor& in) {
    return TextFromFile(in.Line());
}

void ReadFont(TWorkFileCursor& in, TFont& font) {
    font.Size = in.Int();
    font.Color = in.Int();
    font.Name = TextLine(in);
    std::array<std::string, 4> words;
    for (std::string& w : words)
        w = std::string(in.Line());
    font.Style = StylesFromWords(words);
}

// The settings a work file carries. A load that fails keeps those it had read by then.
struct TWorkSettings {
    int32_t SmoothHalfWidth = 0;
    bool WorkingAreaChecked = false;
    TWorkingArea WorkingArea;
    bool IntensityScaleChecked = true;
    int TLampIndex = LampCu; // the lamp window's selection; applied only by a complete load
    double OtherWavelength = 0.0;
    TFont ChartFont;
    // The check marks read so far: none, Working area's, or both.
    int ChecksRead = 0;

    explicit TWorkSettings(const TProgramState& s)
        : SmoothHalfWidth(s.SmoothHalfWidth), WorkingAreaChecked(s.WorkingAreaChecked),
          WorkingArea(s.WorkingArea), IntensityScaleChecked(s.IntensityScaleChecked),
          TLampIndex(s.TLampIndex), OtherWavelength(s.OtherWavelength), ChartFont(s.ChartFont) {}
};

// A work file's contents, read in full before anything of the program's state changes.
struct TLoadedWork {
    explicit TLoadedWork(const TProgramState& s) : Settings(s) {}

    TWorkSettings Settings; // starts as the program's, overwritten as the file is read
    std::vector<std::unique_ptr<TDiffractogram>> Diffractograms;
    double Start2Theta = 0.0;
    double End2Theta = 0.0;
    double Step = 0.0;
    int32_t FullMax = 0;
    TIntensityView IntensityView = TIntensityView::Linear;
    int32_t PointCount = 0;
    std::vector<std::unique_ptr<TDescription>> Descriptions;
    // Start as the chart's, emptied: a new mark takes the color and style its slot holds.
    TDLines DLines;
    TPhases Phases;
    // Phases whose mineral this run's database does not have, reported once the work is in.
    std::vector<std::string> MissingMinerals;
};

// Reads into work; throws EWorkFileFormat, EWorkFileArithmetic or std::bad_alloc on a file it
// cannot take, with work holding what was read so far.
class Reading {
  public:
    Reading(const TProgramState& state, TWorkFileCursor& in, TLoadedWork& work)
        : state_(state), in_(in), work_(work) {}

    void Read();

  private:
    void ReadHeader();
    void ReadDescription();
    void ReadReferenceMarks();

    const TProgramState& state_;
    TWorkFileCursor& in_;
    TLoadedWork& work_;
};

void Reading::ReadHeader() {
    TWorkFileCursor& in = in_;
    in.Line();
    in.Line();
    const int32_t count = in.Int();
    if (count < 1 || count > MaxDiffractograms) throw EWorkFileFormat{};
    for (int i = 0; i < count; ++i)
        work_.Diffractograms.push_back(std::make_unique<TDiffractogram>());

    work_.Start2Theta = in.Real();
    work_.End2Theta = in.Real();
    std::string_view view;
    work_.FullMax = in.IntAndRest(view);
    work_.IntensityView = IntensityViewOfWord(view);
    work_.Step = in.Real();
    work_.Settings.SmoothHalfWidth = std::clamp(in.Int(), 0, 4);

    const double span = (work_.End2Theta - work_.Start2Theta) / work_.Step;
    if (!std::isfinite(span)) throw EWorkFileArithmetic{};
    // As for an opened pattern: at least two points on a rising grid.
    const int64_t points = int64_t{Round(span)} + 1;
    if (work_.Step <= 0.0 || points < 2 || points > MaxLongPoints) throw EWorkFileFormat{};
    // Angles no pattern was measured at, as an opened pattern's grid may not have them either.
    if (!IsMeasurableTwoTheta(work_.Start2Theta) || !IsMeasurableTwoTheta(work_.End2Theta))
        throw EWorkFileFormat{};
    work_.PointCount = static_cast<int32_t>(points);
    for (auto& p : work_.Diffractograms)
        ResizeCounts(*p, work_.PointCount);

    TWorkSettings& settings = work_.Settings;
    settings.WorkingAreaChecked = in.Bool();
    settings.ChecksRead = 1;
    if (settings.WorkingAreaChecked) {
        settings.WorkingArea.Min2Theta = in.Real();
        settings.WorkingArea.Max2Theta = in.Real();
        settings.WorkingArea.MaxIntensity = in.Int();
    }
    settings.IntensityScaleChecked = in.Bool();
    settings.ChecksRead = 2;
}

void Reading::ReadDescription() {
    TWorkFileCursor& in = in_;
    std::string_view measuredWith;
    const int32_t kind = in.IntAndRest(measuredWith);
    if (kind < okPeak || kind > okMeringMark) throw EWorkFileFormat{};
    std::unique_ptr<TDescription> created(new (std::nothrow)
                                              TDescription(static_cast<uint8_t>(kind)));
    if (!created) throw std::bad_alloc();
    TDescription& d = *created;
    d.Font = work_.Settings.ChartFont;
    // Without a wavelength of its own, its d is taken as that of the file's lamp.
    if (ShowsD(d.Kind)) {
        const auto own = ParseOtherWavelength(measuredWith);
        d.Wavelength =
            own ? *own
                : RadiationOk(work_.Settings.TLampIndex, work_.Settings.OtherWavelength).Wavelength;
    }
    work_.Descriptions.push_back(std::move(created));

    d.RangeFirst = in.Int();
    d.RangeLast = in.Int();
    d.DiffractogramNo = in.Int();
    d.TextX = in.Real();
    d.AnchorX = in.Real();
    d.TextY = in.Int();
    d.AnchorY = in.Int();
    d.Alignment = AlignmentFromWord(in.Line());
    d.Moving = in.Bool();
    d.Area = in.Int();
    const int32_t lines = in.Int();
    if (lines >= 1 && lines <= 14)
        for (int i = 0; i < lines; ++i)
            d.Lines.push_back(TextLine(in));
    ReadFont(in, d.Font);
    if (kind == okRefLine || kind == okLegend) {
        d.LineColor = in.Int();
        d.LineStyle = in.Int();
    }
}

void Reading::ReadReferenceMarks() {
    TWorkFileCursor& in = in_;
    TDLines& lines = work_.DLines;
    lines = state_.Chart.DLines;
    lines.RemoveAll();
    // Counts beyond what the file holds would only read zeros.
    const int32_t series = in.Int();
    for (int32_t i = 0; i < series && !in.AtEnd(); ++i) {
        const double d = in.Real();
        const TColor color = in.Int();
        const int32_t style = in.Int();
        if (lines.Count >= MaxDLineCount) continue;
        lines.AddDLine(d);
        lines.Color[lines.Count] = color;
        lines.Style[lines.Count] = style;
    }

    TPhases& phases = work_.Phases;
    phases = state_.Chart.Phases;
    phases.RemoveAll();
    const int32_t count = in.Int();
    for (int32_t i = 0; i < count && !in.AtEnd(); ++i) {
        std::string name = TextLine(in);
        const TColor color = in.Int();
        const int32_t style = in.Int();
        const int mineral = state_.Chart.MineralDatabase.MineralNumberOf(name);
        if (mineral < 0) {
            work_.MissingMinerals.push_back(std::move(name));
            continue;
        }
        if (!phases.AddPhase(mineral)) continue;
        phases.Color[phases.Count] = color;
        phases.Style[phases.Count] = style;
    }
}

void Reading::Read() {
    TWorkFileCursor& in = in_;
    ReadHeader();
    const int n = work_.PointCount;

    for (auto& p : work_.Diffractograms) {
        TDiffractogram& d = *p;
        d.SampleName = FirstCharacters(TextLine(in), MaxSampleName);
        d.MaxCount = in.Int();
        d.Offset = in.Int();
        d.Scale = in.Real();
        d.Reserved = in.Int();
        d.MultiplyFactor = in.Real();
        d.MultiplyFrom = in.Int();
        d.PenColor = in.Int();
        d.LBCorrected = in.Bool();
    }
    for (auto& p : work_.Diffractograms) {
        for (int j = 0; j < n; ++j)
            p->Counts[static_cast<size_t>(j)] = in.DataInt();
        ApplySmoothing(*p, work_.Settings.SmoothHalfWidth, n);
    }
    in.SkipRestOfLine();

    std::string_view wavelength;
    const int32_t lamp = in.IntAndRest(wavelength);
    TWorkSettings& settings = work_.Settings;
    settings.TLampIndex = lamp >= 0 && lamp < FixedLampCount ? lamp : LampCu;
    if (lamp == LampOther) {
        // Other carries its wavelength on the lamp line; without a usable one it is Cu.
        if (const auto w = ParseOtherWavelength(wavelength)) {
            settings.TLampIndex = LampOther;
            settings.OtherWavelength = *w;
        }
    }
    ReadFont(in, settings.ChartFont);

    const int32_t descriptions = in.Int();
    if (descriptions < 0 || descriptions > MaxDescriptions) throw EWorkFileFormat{};
    for (int i = 0; i < descriptions; ++i)
        ReadDescription();

    ReadReferenceMarks();
}

// The settings read, in force whether the load goes on or fails, and the phases read so far
// whose minerals are missing.
void ApplySettingsRead(TProgramState& state, TUiHost& host, const TLoadedWork& work) {
    const TWorkSettings& s = work.Settings;
    state.SmoothHalfWidth = s.SmoothHalfWidth;
    if (s.ChecksRead >= 1) {
        state.WorkingAreaChecked = s.WorkingAreaChecked;
        host.SetCommandChecked(Command("Workingarea1"), state.WorkingAreaChecked);
    }
    state.WorkingArea = s.WorkingArea;
    if (s.ChecksRead >= 2) {
        state.IntensityScaleChecked = s.IntensityScaleChecked;
        host.SetCommandChecked(Command("Intensityscale1"), state.IntensityScaleChecked);
    }
    state.TLampIndex = s.TLampIndex;
    state.OtherWavelength = s.OtherWavelength;
    state.ChartFont = s.ChartFont;
    for (const std::string& name : work.MissingMinerals)
        host.MessageBox("No " + name + " in the database", "Sorry!");
}

// Makes the read work the open one. Nothing is open, so whatever a list still holds is left
// over from closed work.
void Install(TProgramState& state, TUiHost& host, TLoadedWork& work,
             const std::string& workFileName) {
    ApplySettingsRead(state, host, work);

    TChart& w = state.Chart;
    w.Start2Theta = work.Start2Theta;
    w.End2Theta = work.End2Theta;
    w.FullMax = work.FullMax;
    w.IntensityView = work.IntensityView;
    ShowIntensityView(state, host);
    w.Step = work.Step;
    w.PointCount = work.PointCount;
    w.ShowEveryPoint();
    w.DLines = work.DLines;
    w.Phases = work.Phases;

    FreeDescriptions(state);
    state.DescriptionCount = static_cast<int32_t>(work.Descriptions.size());
    for (int32_t i = 0; i < state.DescriptionCount; ++i)
        state.Descriptions[i] = std::move(work.Descriptions[i]);

    state.Undo.Clear();
    const int count = static_cast<int>(work.Diffractograms.size());
    for (int i = 0; i < count; ++i)
        state.Diffractograms[i] = std::move(work.Diffractograms[i]);
    state.DiffractogramCount = count;
    Unzoom(state, host);
    UpdateMenus(state, host);
    ApplyRadiation(state, host);
    UpdateTitle(state, host);
    host.FullRepaint();
    state.WorkFileName = workFileName;
}

} // namespace

bool LoadWorkFileBytes(TProgramState& state, TUiHost& host, std::string_view bytes,
                       const std::string& workFileName) {
    TLoadedWork work(state);
    const auto fail = [&](const char* text, const char* title) {
        ApplySettingsRead(state, host, work);
        host.MessageBox(text, title);
        return false;
    };
    try {
        TWorkFileCursor in(bytes);
        Reading(state, in, work).Read();
    } catch (const EWorkFileFormat&) {
        return fail("Old file format", "Sorry!");
    } catch (const EWorkFileArithmetic&) {
        return fail("Out of memory", "Sorry");
    } catch (const std::bad_alloc&) {
        return fail("Out of memory", "Sorry");
    }
    Install(state, host, work, workFileName);
    return true;
}

} // namespace dorvane
