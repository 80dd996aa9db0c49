#include "workfile/WorkFileReader.h"

#include "core/MineralBase.h"
#include "core/Numbers.h"
#include "core/Radiation.h"
#include "core/Text.h"
#include "interaction/Descriptions.h"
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

// What the load has created so far, so that a failure can take it back.
class Loading {
  public:
    Loading(TProgramState& state, UiHost& host) : state_(state), host_(host) {}

    void Read(TWorkFileCursor& in);
    void Install(const std::string& workFileName);
    void Discard();

  private:
    void ReadHeader(TWorkFileCursor& in);
    void ReadDescription(TWorkFileCursor& in);
    void ReadReferenceMarks(TWorkFileCursor& in);

    TProgramState& state_;
    UiHost& host_;
    std::vector<std::unique_ptr<TDyfraktogram>> patterns_;
};

void Loading::ReadHeader(TWorkFileCursor& in) {
    // Nothing is open, so whatever a list still holds is left over from closed work.
    FreeDescriptions(state_);
    state_.Wykres.DLines.RemoveAll();
    state_.Wykres.Phases.RemoveAll();

    in.Line();
    in.Line();
    const int32_t count = in.Int();
    if (count < 1 || count > MaxDiffractograms) throw EWorkFileFormat{};
    for (int i = 0; i < count; ++i)
        patterns_.push_back(std::make_unique<TDyfraktogram>());

    TWykresPaintBox& w = state_.Wykres;
    w.Start2Theta = in.Real();
    w.End2Theta = in.Real();
    w.FullMax = in.Int();
    w.Step = in.Real();
    state_.SmoothHalfWidth = std::clamp(in.Int(), 0, 4);

    const double span = (w.End2Theta - w.Start2Theta) / w.Step;
    if (!std::isfinite(span)) throw EWorkFileArithmetic{};
    // As for an opened pattern: at least two points on a rising grid.
    const int64_t points = int64_t{Round(span)} + 1;
    if (w.Step <= 0.0 || points < 2 || points > MaxLongPoints) throw EWorkFileFormat{};
    w.PointCount = static_cast<int32_t>(points);
    for (auto& p : patterns_)
        ResizeCounts(*p, w.PointCount);
    w.VisibleMin2Theta = w.Start2Theta;
    w.VisibleMax2Theta = w.End2Theta;
    w.VisiblePoints = w.PointCount;
    w.VisibleMax = w.FullMax;
    w.FirstPoint = 0;
    w.LastPoint = w.PointCount - 1;

    state_.WorkingAreaChecked = in.Bool();
    host_.SetCommandChecked(cmd::WorkingArea, state_.WorkingAreaChecked);
    if (state_.WorkingAreaChecked) {
        state_.WorkingArea.Min2Theta = in.Real();
        state_.WorkingArea.Max2Theta = in.Real();
        state_.WorkingArea.MaxIntensity = in.Int();
    }
    state_.IntensityScaleChecked = in.Bool();
    host_.SetCommandChecked(cmd::IntensityScale, state_.IntensityScaleChecked);
}

void Loading::ReadDescription(TWorkFileCursor& in) {
    const int32_t kind = in.Int();
    if (kind < okPeak || kind > okMeringMark) throw EWorkFileFormat{};
    std::unique_ptr<TOpis> created = NewDescription(state_, static_cast<uint8_t>(kind));
    if (!created) throw std::bad_alloc();
    TOpis& d = *created;
    AppendDescription(state_, std::move(created));

    d.RangeFirst = in.Int();
    d.RangeLast = in.Int();
    d.PatternNo = in.Int();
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

void Loading::ReadReferenceMarks(TWorkFileCursor& in) {
    TWykresPaintBox& w = state_.Wykres;
    // Counts beyond what the file holds would only read zeros.
    const int32_t series = in.Int();
    for (int32_t i = 0; i < series && !in.AtEnd(); ++i) {
        const double d = in.Real();
        const TColor colour = in.Int();
        const int32_t style = in.Int();
        if (w.DLines.Count >= MaxDLineCount) continue;
        w.DLines.AddDLine(d);
        w.DLines.Colour[w.DLines.Count] = colour;
        w.DLines.Style[w.DLines.Count] = style;
    }

    const int32_t phases = in.Int();
    for (int32_t i = 0; i < phases && !in.AtEnd(); ++i) {
        const std::string name = TextLine(in);
        const TColor colour = in.Int();
        const int32_t style = in.Int();
        const int mineral = w.MineralBase.MineralNumberOf(name);
        if (mineral < 0) {
            host_.MessageBox("No " + name + " in the database", "Sorry!");
            continue;
        }
        if (!w.Phases.AddPhase(mineral)) continue;
        w.Phases.Colour[w.Phases.Count] = colour;
        w.Phases.Style[w.Phases.Count] = style;
    }
}

void Loading::Read(TWorkFileCursor& in) {
    ReadHeader(in);
    const int n = state_.Wykres.PointCount;

    for (auto& p : patterns_) {
        TDyfraktogram& d = *p;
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
    for (auto& p : patterns_) {
        for (int j = 0; j < n; ++j)
            p->Counts[static_cast<size_t>(j)] = in.DataInt();
        ApplySmoothing(*p, state_.SmoothHalfWidth, n);
    }
    in.SkipRestOfLine();

    std::string_view wavelength;
    const int32_t lamp = in.IntAndRest(wavelength);
    state_.LampIndex = lamp >= 0 && lamp < FixedLampCount ? lamp : LampCu;
    if (lamp == LampOther) {
        // Other carries its wavelength on the lamp line; without a usable one it is Cu.
        if (const auto w = ParseOtherWavelength(wavelength)) {
            state_.LampIndex = LampOther;
            state_.OtherWavelength = *w;
        }
    }
    ReadFont(in, state_.ChartFont);

    const int32_t descriptions = in.Int();
    if (descriptions < 0 || descriptions > MaxDescriptions) throw EWorkFileFormat{};
    for (int i = 0; i < descriptions; ++i)
        ReadDescription(in);

    ReadReferenceMarks(in);
}

void Loading::Discard() {
    patterns_.clear();
    FreeDescriptions(state_);
    state_.DescriptionCount = 0;
    state_.Wykres.DLines.RemoveAll();
    state_.Wykres.Phases.RemoveAll();
    state_.Wykres.PointCount = 0;
}

void Loading::Install(const std::string& workFileName) {
    state_.Undo.Clear();
    const int count = static_cast<int>(patterns_.size());
    for (int i = 0; i < count; ++i)
        state_.Diffractograms[i] = std::move(patterns_[i]);
    patterns_.clear();
    state_.DiffractogramCount = count;
    Unzoom(state_, host_);
    UpdateMenus(state_, host_);
    ApplyRadiation(state_, host_);
    UpdateTitle(state_, host_);
    host_.FullRepaint();
    state_.WorkFileName = workFileName;
}

} // namespace

bool LoadWorkFileBytes(TProgramState& state, UiHost& host, std::string_view bytes,
                       const std::string& workFileName) {
    Loading loading(state, host);
    try {
        TWorkFileCursor in(bytes);
        loading.Read(in);
    } catch (const EWorkFileFormat&) {
        loading.Discard();
        host.MessageBox("Old file format", "Sorry!");
        return false;
    } catch (const EWorkFileArithmetic&) {
        loading.Discard();
        host.MessageBox("Out of memory", "Sorry");
        return false;
    } catch (const std::bad_alloc&) {
        loading.Discard();
        host.MessageBox("Out of memory", "Sorry");
        return false;
    }
    loading.Install(workFileName);
    return true;
}

} // namespace dorvane
