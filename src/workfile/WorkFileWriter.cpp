#include "workfile/WorkFileWriter.h"

#include "core/Numbers.h"
#include "core/Radiation.h"
#include "state/Opis.h"
#include "workfile/WorkFileText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace dorvane {

namespace {

// The most text lines of a description the reader takes back.
constexpr int MaxStoredLines = 14;

// Collects the file in a fixed buffer and hands it to the output a block at a time: the data
// line alone can be a megabyte.
class BlockWriter {
  public:
    explicit BlockWriter(TWorkFileOutput& out) : out_(out) {}

    void Raw(std::string_view text) {
        while (!text.empty()) {
            const size_t room = sizeof buffer_ - used_;
            const size_t n = std::min(room, text.size());
            std::copy_n(text.data(), n, buffer_ + used_);
            used_ += n;
            text.remove_prefix(n);
            if (used_ == sizeof buffer_) Flush();
        }
    }
    void EndLine() { Raw("\r\n"); }
    void Line(std::string_view text) {
        Raw(text);
        EndLine();
    }
    // The integer, then `after`; the data line's inner loop, so no temporary strings.
    void Int(int64_t value, std::string_view after) {
        if (sizeof buffer_ - used_ < 24) Flush();
        const auto r = std::to_chars(buffer_ + used_, buffer_ + sizeof buffer_, value);
        used_ = static_cast<size_t>(r.ptr - buffer_);
        Raw(after);
    }
    void IntLine(int64_t value) { Int(value, "\r\n"); }
    void BoolLine(bool value) { Line(value ? "TRUE" : "FALSE"); }
    void RealLine(double value, int P, int D) {
        Line(FormatFixed(std::isfinite(value) ? value : 0.0, P, D));
    }
    void TextLine(std::string_view utf8) { Line(TextForFile(utf8)); }
    void FontLines(const TFont& font) {
        IntLine(font.Size);
        IntLine(font.Color);
        TextLine(font.Name);
        Line(font.Style.Bold ? StyleWords[0] : NoStyleWord);
        Line(font.Style.Italic ? StyleWords[1] : NoStyleWord);
        Line(font.Style.Underline ? StyleWords[2] : NoStyleWord);
        Line(font.Style.StrikeOut ? StyleWords[3] : NoStyleWord);
    }

    void Flush() {
        if (used_ > 0 && !out_.Write(std::string_view(buffer_, used_)))
            throw EWorkFileWrite{out_.Error()};
        used_ = 0;
    }

  private:
    TWorkFileOutput& out_;
    char buffer_[1 << 16];
    size_t used_ = 0;
};

bool Stored(const TOpis& d) {
    return !d.Hidden && d.Kind != okOrderingMark && d.Kind != okMeringMark;
}

void WriteDescription(BlockWriter& w, const TOpis& d) {
    w.IntLine(d.Kind);
    w.IntLine(d.RangeFirst);
    w.IntLine(d.RangeLast);
    w.IntLine(d.PatternNo);
    w.RealLine(d.TextX, 4, 2);
    w.RealLine(d.AnchorX, 4, 2);
    w.IntLine(d.TextY);
    w.IntLine(d.AnchorY);
    w.Line(AlignmentWords[std::min<size_t>(d.Alignment, AlignmentWords.size() - 1)]);
    w.BoolLine(d.Moving);
    w.IntLine(d.Area);
    const int lines = std::min<int>(static_cast<int>(d.Lines.size()), MaxStoredLines);
    w.IntLine(lines);
    for (int i = 0; i < lines; ++i)
        w.TextLine(d.Lines[static_cast<size_t>(i)]);
    w.FontLines(d.Font);
    if (d.Kind == okRefLine || d.Kind == okLegend) {
        w.IntLine(d.LineColor);
        w.IntLine(d.LineStyle);
    }
}

} // namespace

void WriteWorkFile(const TProgramState& state, TWorkFileOutput& out) {
    BlockWriter w(out);
    const TWykresPaintBox& chart = state.Wykres;
    const int n = std::clamp<int>(chart.PointCount, 0, MaxLongPoints);
    const int count = std::clamp<int>(state.DiffractogramCount, 0, MaxDiffractograms);

    w.Line("PLEASE DO NOT EDIT!");
    w.Line("1.0");
    w.IntLine(count);
    // The grid in full: rounded values would read back with another number of points.
    w.Line(FormatExactReal(chart.Start2Theta));
    w.Line(FormatExactReal(chart.End2Theta));
    w.IntLine(chart.FullMax);
    w.Line(FormatExactReal(chart.Step));
    w.IntLine(state.SmoothHalfWidth);
    w.BoolLine(state.WorkingAreaChecked);
    if (state.WorkingAreaChecked) {
        w.RealLine(state.WorkingArea.Min2Theta, 5, 3);
        w.RealLine(state.WorkingArea.Max2Theta, 5, 3);
        w.IntLine(state.WorkingArea.MaxIntensity);
    }
    w.BoolLine(state.IntensityScaleChecked);

    for (int i = 0; i < count; ++i) {
        const TDyfraktogram& d = *state.Diffractograms[i];
        w.TextLine(d.SampleName);
        w.IntLine(d.MaxCount);
        w.IntLine(d.Offset);
        w.RealLine(d.Scale, 10, 8);
        w.IntLine(d.Reserved);
        w.RealLine(d.MultiplyFactor, 4, 1);
        w.IntLine(d.MultiplyFrom);
        w.IntLine(d.PenColor);
        w.BoolLine(d.LBCorrected);
    }
    for (int i = 0; i < count; ++i) {
        const TDyfraktogram& d = *state.Diffractograms[i];
        const int slots = SlotCount(d);
        for (int j = 0; j < n; ++j)
            w.Int(j < slots ? d.Counts[static_cast<size_t>(j)] : 0, "  ");
    }
    w.EndLine();

    // Cu, Fe and Co as ever. Mo, Cr and Other add the wavelength on the same line, where a
    // reader that knows only the first three skips it (and takes the unknown index as Cu).
    const int lamp = state.LampIndex;
    if (lamp == LampMo || lamp == LampCr) {
        w.Int(lamp, " ");
        w.Line(ExactWavelengthText(LampByIndex(lamp).Wavelength));
    } else if (lamp == LampOther && OtherWavelengthIn(state.OtherWavelength)) {
        w.Int(lamp, " ");
        w.Line(ExactWavelengthText(state.OtherWavelength));
    } else {
        w.IntLine(lamp == LampOther ? LampCu : lamp);
    }
    w.FontLines(state.ChartFont);

    int descriptions = 0;
    for (int i = 0; i < state.DescriptionCount; ++i)
        if (Stored(*state.Descriptions[i])) ++descriptions;
    w.IntLine(descriptions);
    for (int i = 0; i < state.DescriptionCount; ++i)
        if (Stored(*state.Descriptions[i])) WriteDescription(w, *state.Descriptions[i]);

    const Tlinie_d& lines = chart.DLines;
    const int series = std::clamp<int>(lines.Count, 0, MaxDLineCount);
    w.IntLine(series);
    for (int i = 1; i <= series; ++i) {
        w.RealLine(lines.BaseD[i], 5, 3);
        w.IntLine(lines.Colour[i]);
        w.IntLine(lines.Style[i]);
    }

    // A phase whose mineral is not in this run's database has no name to store.
    const TFaza& phases = chart.Phases;
    const int slots = std::clamp<int>(phases.Count, 0, MaxPhaseCount);
    int named = 0;
    for (int i = 1; i <= slots; ++i)
        if (chart.MineralBase.MineralByNumber(phases.MineralNo[i])) ++named;
    w.IntLine(named);
    for (int i = 1; i <= slots; ++i) {
        const TOpisMineralu* mineral = chart.MineralBase.MineralByNumber(phases.MineralNo[i]);
        if (!mineral) continue;
        w.TextLine(mineral->Name);
        w.IntLine(phases.Colour[i]);
        w.IntLine(phases.Style[i]);
    }
    w.Flush();
}

} // namespace dorvane
