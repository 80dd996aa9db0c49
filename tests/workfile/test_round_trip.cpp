// Save, load and save again: random workspaces come back exactly and the second file is the
// first byte for byte.

#include "WorkFileHost.h"
#include "Workspace.h"

#include "core/Radiation.h"
#include "minerals/BuiltInMinerals.h"
#include "processing/Smoothing.h"
#include "workfile/WorkFileReader.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

void ExpectRoundTrip(const TProgramState& saved) {
    const std::string first = test::WorkFileOf(saved);
    TProgramState loaded;
    LoadBuiltInMinerals(loaded.Chart.MineralDatabase);
    test::WorkFileHost host;
    ASSERT_TRUE(LoadWorkFileBytes(loaded, host, first, "work.dvw"));
    EXPECT_TRUE(host.Messages.empty());
    test::ExpectSameWork(saved, loaded);
    EXPECT_EQ(test::WorkFileOf(loaded), first);
}

TEST(RoundTrip, RandomWorkspacesComeBackExactly) {
    // Fixed seeds make a failure repeatable, and the trace names the one to rerun.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TProgramState state;
        test::RandomWorkspace(state, seed);
        ExpectRoundTrip(state);
    }
}

// Two decimals in the header would give these grids another number of points and shift every
// later pattern's data.
TEST(RoundTrip, GridsOffWholeHundredthsKeepTheirPoints) {
    // The file stores start, end and step but no point count. In the last case the points run from
    // 0.999 to 1.001; with two decimals both ends would read 1.00 and leave one point instead of
    // three.
    const struct {
        double start, step;
        int points;
    } cases[] = {{2.0, 0.005, 4001}, {3.0137, 0.0125, 1901}, {4.5, 0.033, 2}, {0.999, 0.001, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        TProgramState state;
        test::AddPattern(state, c.points, c.start, c.step, "first");
        test::AddPattern(state, c.points, c.start, c.step, "second");
        // Both patterns start out with equal counts, so this value marks where the second one's
        // data begin.
        state.Diffractograms[1]->Counts[0] = 77;
        // The file holds raw counts only, so the smoothed ones are brought into line with the
        // changed count before comparing.
        ApplySmoothing(*state.Diffractograms[1], 0, c.points);
        ExpectRoundTrip(state);
    }
}

// The longest patterns the instrument formats give: arrays of their own length, 4001 slots
// for the others, on saving and after loading.
TEST(RoundTrip, PatternsOf65536PointsComeBackExactly) {
    TProgramState state;
    TDiffractogram& d = test::AddPattern(state, MaxLongPoints, 4.6, 0.0025, "LaB6");
    d.Counts[MaxLongPoints - 1] = 123456;
    d.Counts[40000] = -5;
    ApplySmoothing(d, 0, MaxLongPoints);
    test::AddPattern(state, MaxLongPoints, 4.6, 0.0025, "second");
    state.TLampIndex = LampOther;
    state.OtherWavelength = 0.459744;
    state.Chart.Wavelength = 0.459744;
    ExpectRoundTrip(state);

    test::WorkFileHost host;
    TProgramState loaded;
    ASSERT_TRUE(LoadWorkFileBytes(loaded, host, test::WorkFileOf(state), "long.dvw"));
    EXPECT_EQ(SlotCount(*loaded.Diffractograms[0]), MaxLongPoints);
    EXPECT_EQ(loaded.Diffractograms[0]->Counts[MaxLongPoints - 1], 123456);
    EXPECT_EQ(loaded.Chart.Wavelength, 0.459744);

    TProgramState small, loadedSmall;
    test::AddPattern(small, 1901, 2.0, 0.02, "short");
    ASSERT_TRUE(LoadWorkFileBytes(loadedSmall, host, test::WorkFileOf(small), "s.dvw"));
    EXPECT_EQ(SlotCount(*loadedSmall.Diffractograms[0]), CountSlots);
}

TEST(RoundTrip, TwoPatternsOf1901PointsMakeOneDataLineOf3802Numbers) {
    TProgramState state;
    test::AddPattern(state, 1901, 2.0, 0.02, "a");
    test::AddPattern(state, 1901, 2.0, 0.02, "b");
    const std::string file = test::WorkFileOf(state);
    size_t start = 0;
    std::string dataLine;
    for (size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
        if (file.compare(start, 5, "100  ") == 0) dataLine = file.substr(start, end - start);
    size_t values = 0;
    // Counts a number at its last digit, the one followed by two spaces: "100  110  " gives 2.
    for (size_t i = 0; i + 2 <= dataLine.size(); ++i)
        if (dataLine[i] != ' ' && dataLine.compare(i + 1, 2, "  ") == 0) ++values;
    EXPECT_EQ(values, 3802u);
    // The last of 1901 counts is 100 + 10 * 1900 = 19100; with its two spaces that makes seven
    // characters.
    EXPECT_EQ(dataLine.substr(dataLine.size() - 7), "19100  ");
    ExpectRoundTrip(state);
}

// A label keeps the lamp its d was measured with: written only when that is not the lamp the
// file names (after the kind, where earlier versions skip it), so a work measured and saved
// with one lamp is written as ever; a file without it gives its labels the file's lamp.
TEST(RoundTrip, LabelsKeepTheLampTheirDWasMeasuredWith) {
    TProgramState state;
    test::AddPattern(state, 1901, 2.0, 0.02, "a");
    auto add = [&](uint8_t kind, std::vector<std::string> lines) {
        auto d = std::make_unique<TDescription>(kind);
        d->TextX = d->AnchorX = 5.2;
        d->TextY = 100;
        d->Lines = std::move(lines);
        if (ShowsD(kind)) d->Wavelength = state.Chart.Wavelength;
        state.Descriptions[state.DescriptionCount++] = std::move(d);
    };
    add(okPeak, {"d: 16.98"});
    add(okPoint, {"d: 16.98"});
    add(okLabel, {"free text"});
    const std::string withCu = test::WorkFileOf(state);
    EXPECT_EQ(withCu.find("\r\n0 "), std::string::npos);
    EXPECT_EQ(withCu.find("\r\n1 "), std::string::npos);

    state.TLampIndex = LampCo; // Options › Wavelength afterwards
    state.Chart.Wavelength = LampByIndex(LampCo).Wavelength;
    const std::string withCo = test::WorkFileOf(state);
    EXPECT_NE(withCo.find("\r\n0 1.5418\r\n"), std::string::npos);
    EXPECT_NE(withCo.find("\r\n1 1.5418\r\n"), std::string::npos);
    EXPECT_EQ(withCo.find("\r\n3 "), std::string::npos);
    ExpectRoundTrip(state);

    test::WorkFileHost host;
    TProgramState loaded;
    ASSERT_TRUE(LoadWorkFileBytes(loaded, host, withCo, "co.dvw"));
    EXPECT_EQ(loaded.Descriptions[0]->Wavelength, 1.5418);
    EXPECT_EQ(loaded.Descriptions[2]->Wavelength, 0.0); // no d in it
    // The same file with the wavelengths taken out, as an earlier version wrote it: the
    // labels are taken as measured with its lamp.
    std::string plain = withCo;
    for (const char* own : {"\r\n0 1.5418\r\n", "\r\n1 1.5418\r\n"}) {
        const size_t at = plain.find(own);
        plain.replace(at, std::string(own).size(), std::string("\r\n") + own[2] + "\r\n");
    }
    TProgramState old;
    ASSERT_TRUE(LoadWorkFileBytes(old, host, plain, "old.dvw"));
    EXPECT_EQ(old.Descriptions[0]->Wavelength, LampByIndex(LampCo).Wavelength);
    EXPECT_EQ(old.Descriptions[1]->Wavelength, LampByIndex(LampCo).Wavelength);
}

// The intensity view follows the top intensity on its line, which a reader that knows no views
// reads as the number alone; the linear view writes the line as ever.
TEST(RoundTrip, TheIntensityViewComesBackAndLinearIsWrittenAsEver) {
    TProgramState state;
    test::AddPattern(state, 1901, 2.0, 0.02, "a");
    state.Chart.FullMax = 1050;
    const std::string linear = test::WorkFileOf(state);
    EXPECT_NE(linear.find("\r\n1050\r\n"), std::string::npos);
    struct Case {
        TIntensityView view;
        const char* line;
    };
    for (const Case& t : {Case{TIntensityView::SquareRoot, "\r\n1050 sqrt\r\n"},
                          Case{TIntensityView::Logarithmic, "\r\n1050 log\r\n"}}) {
        state.Chart.IntensityView = t.view;
        const std::string file = test::WorkFileOf(state);
        EXPECT_NE(file.find(t.line), std::string::npos) << t.line;
        ExpectRoundTrip(state);
        // Without the word it is the linear file, byte for byte.
        std::string plain = file;
        plain.replace(plain.find(t.line), std::string(t.line).size(), "\r\n1050\r\n");
        EXPECT_EQ(plain, linear);
    }
    // A word this version does not know reads as linear.
    std::string unknown = linear;
    unknown.replace(unknown.find("\r\n1050\r\n"), 8, "\r\n1050 cube\r\n");
    test::WorkFileHost host;
    TProgramState loaded;
    ASSERT_TRUE(LoadWorkFileBytes(loaded, host, unknown, "u.dvw"));
    EXPECT_EQ(loaded.Chart.IntensityView, TIntensityView::Linear);
    EXPECT_EQ(loaded.Chart.FullMax, 1050);
}

} // namespace
} // namespace dorvane
