#include "workfile/WorkFileWriter.h"

#include "core/Numbers.h"
#include "core/Radiation.h"
#include "state/Description.h"
#include "workfile/WorkFileText.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace dorvane {

namespace {

// The most text lines of a description the reader takes back.
constexpr int MaxStoredLines = 14;

// The file is one walk over the state (WriteGroups below) that hands each value to a sink: the
// writer formats it, the digest hashes it. A sink offers
//   Line(text)  IntLine(v)  Int(v, after)  BoolLine(b)  RealLine(v, P, D)  TextLine(utf8)
//   EndLine()  Counts(values, available, n)  Flush()
// Sharing the walk keeps the digest covering exactly what the file holds.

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
    void RealLine(double value, int P, int D) { Line(RealText(value, P, D)); }
    void TextLine(std::string_view utf8) { Line(TextForFile(utf8)); }
    // n intensities of the data line, each followed by two spaces; those past `available`
    // are 0.
    void Counts(const int32_t* values, int available, int n) {
        for (int j = 0; j < n; ++j)
            Int(j < available ? values[j] : 0, "  ");
    }

    void Flush() {
        if (used_ > 0 && !out_.Write(std::string_view(buffer_, used_)))
            throw EWorkFileWrite{out_.Error()};
        used_ = 0;
    }

    static std::string RealText(double value, int P, int D) {
        return FormatFixed(std::isfinite(value) ? value : 0.0, P, D);
    }

  private:
    TWorkFileOutput& out_;
    char buffer_[1 << 16];
    size_t used_ = 0;
};

// Hashes what BlockWriter would write without writing the numbers out. An integer goes in as
// its eight bytes: its decimal text and its value determine each other. A run of intensities
// goes in as its length and its raw values, so the cost is that of hashing the data. Every
// other line goes in as the very text BlockWriter writes (a real rounded to its format, a text
// in the file's encoding), ended by a byte no such text holds. Each item delimits itself and
// its kind follows from the items before it, as the file's lines do; so two states give the
// same digest exactly when they give the same file, but for the collisions of a 64-bit hash.
class DigestWriter {
  public:
    DigestWriter() { XXH3_64bits_reset(&hash_); }

    void Raw(std::string_view bytes) {
        if (bytes.size() > sizeof buffer_ - used_) Flush();
        if (bytes.size() > sizeof buffer_) {
            XXH3_64bits_update(&hash_, bytes.data(), bytes.size());
            return;
        }
        std::copy_n(bytes.data(), bytes.size(), buffer_ + used_);
        used_ += bytes.size();
    }
    void EndLine() { Raw(LineEnd); }
    void Line(std::string_view text) {
        Raw(text);
        EndLine();
    }
    void Int(int64_t value, std::string_view after) {
        Raw(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
        Raw(after);
    }
    void IntLine(int64_t value) { Int(value, LineEnd); }
    void BoolLine(bool value) { Line(value ? "TRUE" : "FALSE"); }
    void RealLine(double value, int P, int D) { Line(BlockWriter::RealText(value, P, D)); }
    void TextLine(std::string_view utf8) {
        // Plain ASCII without line breaks goes into the file as it is.
        const bool plain = std::all_of(utf8.begin(), utf8.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80 && c != '\r' && c != '\n';
        });
        if (plain)
            Line(utf8);
        else
            Line(TextForFile(utf8));
    }
    void Counts(const int32_t* values, int available, int n) {
        const int64_t length = n;
        Int(length, {});
        const int kept = std::clamp(available, 0, n);
        Flush();
        XXH3_64bits_update(&hash_, values, static_cast<size_t>(kept) * sizeof(int32_t));
        static constexpr int32_t Zeros[1024] = {};
        for (int left = n - kept; left > 0;) {
            const int part = std::min<int>(left, std::size(Zeros));
            XXH3_64bits_update(&hash_, Zeros, static_cast<size_t>(part) * sizeof(int32_t));
            left -= part;
        }
    }
    void Flush() {
        if (used_ > 0) XXH3_64bits_update(&hash_, buffer_, used_);
        used_ = 0;
    }
    uint64_t Digest() {
        Flush();
        return XXH3_64bits_digest(&hash_);
    }

  private:
    // No line of the file holds a line feed.
    static constexpr std::string_view LineEnd = "\n";
    XXH3_state_t hash_;
    char buffer_[4096];
    size_t used_ = 0;
};

bool Stored(const TDescription& d) {
    return !d.Hidden && d.Kind != okOrderingMark && d.Kind != okMeringMark;
}

template <class Sink> void FontLines(Sink& w, const TFont& font) {
    w.IntLine(font.Size);
    w.IntLine(font.Color);
    w.TextLine(font.Name);
    w.Line(font.Style.Bold ? StyleWords[0] : NoStyleWord);
    w.Line(font.Style.Italic ? StyleWords[1] : NoStyleWord);
    w.Line(font.Style.Underline ? StyleWords[2] : NoStyleWord);
    w.Line(font.Style.StrikeOut ? StyleWords[3] : NoStyleWord);
}

// lampWavelength: that of the lamp the file names. A description measured with another one
// carries its own after the kind, where a reader that knows nothing of it skips it.
template <class Sink> void WriteDescription(Sink& w, const TDescription& d, double lampWavelength) {
    if (ShowsD(d.Kind) && OtherWavelengthIn(d.Wavelength) && d.Wavelength != lampWavelength) {
        w.Int(d.Kind, " ");
        w.Line(ExactWavelengthText(d.Wavelength));
    } else {
        w.IntLine(d.Kind);
    }
    w.IntLine(d.RangeFirst);
    w.IntLine(d.RangeLast);
    w.IntLine(d.DiffractogramNo);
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
    FontLines(w, d.Font);
    if (d.Kind == okRefLine || d.Kind == okLegend) {
        w.IntLine(d.LineColor);
        w.IntLine(d.LineStyle);
    }
}

template <class Sink> void WriteGroups(const TProgramState& state, Sink& w) {
    const TChart& chart = state.Chart;
    const int n = std::clamp<int>(chart.PointCount, 0, MaxLongPoints);
    const int count = std::clamp<int>(state.DiffractogramCount, 0, MaxDiffractograms);

    w.Line("PLEASE DO NOT EDIT!");
    w.Line("1.0");
    w.IntLine(count);
    // The grid in full: rounded values would read back with another number of points.
    w.Line(FormatExactReal(chart.Start2Theta));
    w.Line(FormatExactReal(chart.End2Theta));
    // A view other than the linear one follows the top intensity on its line, where a reader
    // that knows nothing of views skips it.
    if (chart.IntensityView == TIntensityView::Linear) {
        w.IntLine(chart.FullMax);
    } else {
        w.Int(chart.FullMax, " ");
        w.Line(IntensityViewWord(chart.IntensityView));
    }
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
        const TDiffractogram& d = *state.Diffractograms[i];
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
        const TDiffractogram& d = *state.Diffractograms[i];
        w.Counts(d.Counts.data(), SlotCount(d), n);
    }
    w.EndLine();

    // Cu, Fe and Co as ever. Mo, Cr and Other add the wavelength on the same line, where a
    // reader that knows only the first three skips it (and takes the unknown index as Cu).
    const int lamp = state.TLampIndex;
    if (lamp == LampMo || lamp == LampCr) {
        w.Int(lamp, " ");
        w.Line(ExactWavelengthText(LampByIndex(lamp).Wavelength));
    } else if (lamp == LampOther && OtherWavelengthIn(state.OtherWavelength)) {
        w.Int(lamp, " ");
        w.Line(ExactWavelengthText(state.OtherWavelength));
    } else {
        w.IntLine(lamp == LampOther ? LampCu : lamp);
    }
    FontLines(w, state.ChartFont);

    int descriptions = 0;
    for (int i = 0; i < state.DescriptionCount; ++i)
        if (Stored(*state.Descriptions[i])) ++descriptions;
    w.IntLine(descriptions);
    const double lampWavelength = RadiationOk(state.TLampIndex, state.OtherWavelength).Wavelength;
    for (int i = 0; i < state.DescriptionCount; ++i)
        if (Stored(*state.Descriptions[i]))
            WriteDescription(w, *state.Descriptions[i], lampWavelength);

    const TDLines& lines = chart.DLines;
    const int series = std::clamp<int>(lines.Count, 0, MaxDLineCount);
    w.IntLine(series);
    for (int i = 1; i <= series; ++i) {
        w.RealLine(lines.BaseD[i], 5, 3);
        w.IntLine(lines.Color[i]);
        w.IntLine(lines.Style[i]);
    }

    // A phase whose mineral is not in this run's database has no name to store.
    const TPhases& phases = chart.Phases;
    const int slots = std::clamp<int>(phases.Count, 0, MaxPhaseCount);
    int named = 0;
    for (int i = 1; i <= slots; ++i)
        if (chart.MineralDatabase.MineralByNumber(phases.MineralNo[i])) ++named;
    w.IntLine(named);
    for (int i = 1; i <= slots; ++i) {
        const TMineralEntry* mineral = chart.MineralDatabase.MineralByNumber(phases.MineralNo[i]);
        if (!mineral) continue;
        w.TextLine(mineral->Name);
        w.IntLine(phases.Color[i]);
        w.IntLine(phases.Style[i]);
    }
    w.Flush();
}

} // namespace

void WriteWorkFile(const TProgramState& state, TWorkFileOutput& out) {
    BlockWriter w(out);
    WriteGroups(state, w);
}

uint64_t WorkFileDigest(const TProgramState& state) {
    DigestWriter w;
    WriteGroups(state, w);
    return w.Digest();
}

} // namespace dorvane
