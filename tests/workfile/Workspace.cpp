#include "Workspace.h"

#include "core/Radiation.h"
#include "minerals/BuiltInMinerals.h"
#include "processing/Smoothing.h"
#include "workfile/WorkFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace dorvane::test {

namespace fs = std::filesystem;

TDiffractogram& AddPattern(TProgramState& state, int n, double start, double step,
                           const std::string& name) {
    TChart& w = state.Chart;
    if (state.DiffractogramCount == 0) {
        w.PointCount = n;
        w.Start2Theta = start;
        w.Step = step;
        w.End2Theta = (n - 1) * step + start;
    }
    auto d = std::make_unique<TDiffractogram>();
    ResizeCounts(*d, n);
    d->SampleName = name;
    d->Scale = 1.0;
    d->MultiplyFactor = 1.0;
    for (int i = 0; i < n; ++i)
        d->Counts[static_cast<size_t>(i)] = 100 + 10 * i;
    d->MaxCount = 100 + 10 * (n - 1);
    d->Offset = 20 * state.DiffractogramCount;
    ApplySmoothing(*d, state.SmoothHalfWidth, w.PointCount);
    TDiffractogram& added = *d;
    state.Diffractograms[state.DiffractogramCount++] = std::move(d);
    w.FullMax = std::max(w.FullMax, added.MaxCount + added.Offset);
    return added;
}

namespace {

class Draw {
  public:
    explicit Draw(uint32_t seed) : rng_(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    int64_t Long(int64_t lo, int64_t hi) {
        return std::uniform_int_distribution<int64_t>(lo, hi)(rng_);
    }
    bool Coin() { return Int(0, 1) == 1; }
    int32_t AnyInt() {
        switch (Int(0, 3)) {
        case 0:
            return Int(-100, 100);
        case 1:
            return Int(0, 70000);
        case 2:
            return std::numeric_limits<int32_t>::min() + Int(0, 2);
        default:
            return Int(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        }
    }
    TColor Color() { return Int(0, 0xFFFFFF); }
    // k / 10^decimals with at most `digits` significant digits, as the file's real(P, D) keeps it.
    double OnGrid(int digits, int decimals) {
        int64_t top = 1;
        for (int i = 0; i < digits; ++i)
            top *= 10;
        double scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        const double v = static_cast<double>(Long(0, top - 1)) / scale;
        return Coin() ? v : -v;
    }
    // Text of up to `chars` characters: ASCII, Latin-1 letters, Greek, and Latin-1 pairs that
    // look like UTF-8.
    std::string Text(int chars) {
        static const std::array<const char*, 16> pieces = {
            "a", "Z",      "q",      " ",      "7",      ".",      "-",
            "(", "\u00E9", "\u00FC", "\u00B0", "\u00C5", "\u03B8", "\u00C3\u00A9",
            "/", "x"};
        std::string s;
        const int n = Int(0, chars);
        for (int count = 0; count < n;) {
            const std::string piece =
                pieces[static_cast<size_t>(Int(0, static_cast<int>(pieces.size()) - 1))];
            const int len = piece == "\u00C3\u00A9" ? 2 : 1;
            if (count + len > n) break;
            s += piece;
            count += len;
        }
        return s;
    }
    TFont Font() {
        static const std::array<const char*, 4> names = {"Arial", "Liberation Serif",
                                                         "DejaVu Sans Mono", "\u00DCbung Sans"};
        TFont f;
        f.Name = names[static_cast<size_t>(Int(0, 3))];
        f.Size = Int(6, 36);
        f.Color = Color();
        f.Style = {Coin(), Coin(), Coin(), Coin()};
        return f;
    }
    double Step() {
        static const std::array<double, 5> steps = {0.02, 0.005, 0.01, 0.0125, 0.05};
        if (Coin()) return steps[static_cast<size_t>(Int(0, 4))];
        return std::uniform_real_distribution<double>(0.001, 0.1)(rng_);
    }
    double Start() { return std::uniform_real_distribution<double>(0.5, 20.0)(rng_); }

  private:
    std::mt19937 rng_;
};

} // namespace

void RandomWorkspace(TProgramState& state, uint32_t seed) {
    Draw draw(seed);
    LoadBuiltInMinerals(state.Chart.MineralDatabase);
    TChart& w = state.Chart;
    // Now and then a few long patterns, as the instrument formats give them.
    const bool longPatterns = draw.Int(0, 7) == 0;
    const int count = longPatterns ? draw.Int(1, 3) : draw.Int(1, MaxDiffractograms);
    const int n = longPatterns  ? draw.Int(CountSlots + 1, MaxLongPoints)
                  : draw.Coin() ? draw.Int(2, 40)
                                : draw.Int(2, CountSlots);
    w.PointCount = n;
    w.Step = draw.Step();
    w.Start2Theta = draw.Start();
    // A long pattern of a coarse step would end beyond any diffractometer's 180°.
    w.Step = std::min(w.Step, (179.0 - w.Start2Theta) / (n - 1));
    w.End2Theta = (n - 1) * w.Step + w.Start2Theta;
    w.FullMax = draw.AnyInt();
    w.IntensityView = static_cast<TIntensityView>(draw.Int(0, 2));
    state.SmoothHalfWidth = draw.Int(0, 4);
    state.WorkingAreaChecked = draw.Coin();
    state.WorkingArea = {draw.OnGrid(5, 3), draw.OnGrid(5, 3), draw.AnyInt()};
    state.IntensityScaleChecked = draw.Coin();
    for (int i = 0; i < count; ++i) {
        auto d = std::make_unique<TDiffractogram>();
        ResizeCounts(*d, n);
        d->SampleName = draw.Text(MaxSampleName);
        d->MaxCount = draw.AnyInt();
        d->Offset = draw.AnyInt();
        d->Scale = draw.OnGrid(10, 8);
        d->Reserved = draw.AnyInt();
        d->MultiplyFactor = draw.OnGrid(4, 1);
        d->MultiplyFrom = draw.Int(0, n - 1);
        d->PenColor = draw.Color();
        d->LBCorrected = draw.Coin();
        for (int j = 0; j < n; ++j)
            d->Counts[static_cast<size_t>(j)] = draw.AnyInt();
        ApplySmoothing(*d, state.SmoothHalfWidth, n);
        state.Diffractograms[i] = std::move(d);
    }
    state.DiffractogramCount = count;
    state.TLampIndex = draw.Int(0, LampCount - 1);
    if (state.TLampIndex == LampOther)
        state.OtherWavelength = MinOtherWavelength + draw.Int(0, 1 << 30) * 1e-8 / 3.0;
    state.Chart.Wavelength = RadiationOk(state.TLampIndex, state.OtherWavelength).Wavelength;
    state.ChartFont = draw.Font();

    const int descriptions = draw.Coin() ? draw.Int(0, 8) : draw.Int(0, MaxDescriptions);
    for (int i = 0; i < descriptions; ++i) {
        auto d = std::make_unique<TDescription>(static_cast<uint8_t>(draw.Int(okPeak, okLegend)));
        d->RangeFirst = draw.Int(0, n - 1);
        d->RangeLast = draw.Int(0, n - 1);
        d->DiffractogramNo = draw.Int(0, count);
        d->TextX = draw.OnGrid(4, 2);
        d->AnchorX = draw.OnGrid(4, 2);
        d->TextY = draw.AnyInt();
        d->AnchorY = draw.AnyInt();
        d->Alignment = static_cast<uint8_t>(draw.Int(0, 2));
        d->Moving = draw.Coin();
        d->Area = draw.AnyInt();
        const int lines = draw.Int(0, MaxLabelLines);
        for (int k = 0; k < lines; ++k)
            d->Lines.push_back(draw.Text(MaxLabelLineLength));
        d->Font = draw.Font();
        if (d->Kind == okRefLine || d->Kind == okLegend) {
            d->LineColor = draw.Color();
            d->LineStyle = draw.Int(1, 10);
        }
        // Its d measured with the present lamp, or with another one before a change.
        if (ShowsD(d->Kind))
            d->Wavelength = draw.Coin() ? state.Chart.Wavelength
                                        : LampByIndex(draw.Int(0, FixedLampCount - 1)).Wavelength;
        state.Descriptions[i] = std::move(d);
    }
    state.DescriptionCount = descriptions;

    const int series = draw.Int(0, MaxDLineCount);
    for (int i = 1; i <= series; ++i) {
        w.DLines.AddDLine(std::abs(draw.OnGrid(5, 3)));
        w.DLines.Color[i] = draw.Color();
        w.DLines.Style[i] = draw.Int(1, 10);
    }
    const int phases = draw.Int(0, MaxPhaseCount);
    for (int i = 1; i <= phases; ++i) {
        w.Phases.AddPhase(draw.Int(0, BuiltInMineralCount - 1));
        w.Phases.Color[i] = draw.Color();
        w.Phases.Style[i] = draw.Int(1, 10);
    }
}

void ExpectSameWork(const TProgramState& a, const TProgramState& b) {
    const TChart& wa = a.Chart;
    const TChart& wb = b.Chart;
    EXPECT_EQ(wa.Start2Theta, wb.Start2Theta);
    EXPECT_EQ(wa.End2Theta, wb.End2Theta);
    EXPECT_EQ(wa.Step, wb.Step);
    EXPECT_EQ(wa.PointCount, wb.PointCount);
    EXPECT_EQ(wa.FullMax, wb.FullMax);
    EXPECT_EQ(wa.IntensityView, wb.IntensityView);
    EXPECT_EQ(a.SmoothHalfWidth, b.SmoothHalfWidth);
    EXPECT_EQ(a.WorkingAreaChecked, b.WorkingAreaChecked);
    if (a.WorkingAreaChecked) {
        EXPECT_EQ(a.WorkingArea.Min2Theta, b.WorkingArea.Min2Theta);
        EXPECT_EQ(a.WorkingArea.Max2Theta, b.WorkingArea.Max2Theta);
        EXPECT_EQ(a.WorkingArea.MaxIntensity, b.WorkingArea.MaxIntensity);
    }
    EXPECT_EQ(a.IntensityScaleChecked, b.IntensityScaleChecked);
    EXPECT_EQ(a.TLampIndex, b.TLampIndex);
    if (a.TLampIndex == LampOther) {
        EXPECT_EQ(a.OtherWavelength, b.OtherWavelength);
    }
    EXPECT_EQ(a.Chart.Wavelength, b.Chart.Wavelength);
    EXPECT_EQ(a.ChartFont, b.ChartFont);

    ASSERT_EQ(a.DiffractogramCount, b.DiffractogramCount);
    const auto n = static_cast<size_t>(wa.PointCount);
    for (int i = 0; i < a.DiffractogramCount; ++i) {
        SCOPED_TRACE("pattern " + std::to_string(i + 1));
        const TDiffractogram& p = *a.Diffractograms[i];
        const TDiffractogram& q = *b.Diffractograms[i];
        EXPECT_EQ(p.SampleName, q.SampleName);
        EXPECT_EQ(p.MaxCount, q.MaxCount);
        EXPECT_EQ(p.Offset, q.Offset);
        EXPECT_EQ(p.Scale, q.Scale);
        EXPECT_EQ(p.Reserved, q.Reserved);
        EXPECT_EQ(p.MultiplyFactor, q.MultiplyFactor);
        EXPECT_EQ(p.MultiplyFrom, q.MultiplyFrom);
        EXPECT_EQ(p.PenColor, q.PenColor);
        EXPECT_EQ(p.LBCorrected, q.LBCorrected);
        EXPECT_TRUE(std::equal(p.Counts.begin(), p.Counts.begin() + n, q.Counts.begin()));
        EXPECT_TRUE(std::equal(p.SmoothedCounts.begin(), p.SmoothedCounts.begin() + n,
                               q.SmoothedCounts.begin()));
    }

    ASSERT_EQ(a.DescriptionCount, b.DescriptionCount);
    for (int i = 0; i < a.DescriptionCount; ++i) {
        SCOPED_TRACE("description " + std::to_string(i + 1));
        const TDescription& p = *a.Descriptions[i];
        const TDescription& q = *b.Descriptions[i];
        EXPECT_EQ(p.Kind, q.Kind);
        EXPECT_EQ(p.RangeFirst, q.RangeFirst);
        EXPECT_EQ(p.RangeLast, q.RangeLast);
        EXPECT_EQ(p.DiffractogramNo, q.DiffractogramNo);
        EXPECT_EQ(p.TextX, q.TextX);
        EXPECT_EQ(p.AnchorX, q.AnchorX);
        EXPECT_EQ(p.TextY, q.TextY);
        EXPECT_EQ(p.AnchorY, q.AnchorY);
        EXPECT_EQ(p.Alignment, q.Alignment);
        EXPECT_EQ(p.Moving, q.Moving);
        EXPECT_EQ(p.Area, q.Area);
        EXPECT_EQ(p.Lines, q.Lines);
        EXPECT_EQ(p.Font, q.Font);
        EXPECT_EQ(p.LineColor, q.LineColor);
        EXPECT_EQ(p.LineStyle, q.LineStyle);
        EXPECT_EQ(p.Wavelength, q.Wavelength);
        EXPECT_FALSE(q.Hidden);
    }

    ASSERT_EQ(wa.DLines.Count, wb.DLines.Count);
    for (int i = 1; i <= wa.DLines.Count; ++i) {
        EXPECT_EQ(wa.DLines.BaseD[i], wb.DLines.BaseD[i]);
        EXPECT_EQ(wa.DLines.Color[i], wb.DLines.Color[i]);
        EXPECT_EQ(wa.DLines.Style[i], wb.DLines.Style[i]);
    }
    ASSERT_EQ(wa.Phases.Count, wb.Phases.Count);
    for (int i = 1; i <= wa.Phases.Count; ++i) {
        EXPECT_EQ(wa.Phases.MineralNo[i], wb.Phases.MineralNo[i]);
        EXPECT_EQ(wa.Phases.Color[i], wb.Phases.Color[i]);
        EXPECT_EQ(wa.Phases.Style[i], wb.Phases.Style[i]);
    }
}

std::string WorkFileOf(const TProgramState& state) {
    MemoryOutput out;
    WriteWorkFile(state, out);
    return out.Bytes;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempFolder::TempFolder() {
    std::string templ = (fs::temp_directory_path() / "dorvane-workfile-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("no temporary folder");
    path_ = templ;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::vector<std::string> TempFolder::Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path_))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace dorvane::test
