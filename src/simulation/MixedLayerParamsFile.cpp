/*
 * Turns mixed-layer simulation parameters into a text of "key = value" lines and back, and runs a
 * simulation from such a file to curve files. One table, Keys, drives both directions: each entry
 * names a key, says how its value is spelled, and holds a getter and a setter that exchange it as
 * a double. Parsing sets the first pattern's values line by line but holds the second pattern's
 * back until the whole text is read, then lays them over the first's. The command at the end
 * reads, parses, simulates and checks before it writes, and every failure ends in an error text
 * for the caller.
 */
#include "simulation/MixedLayerParamsFile.h"

#include "core/DiffractogramText.h"
#include "core/Numbers.h"
#include "core/SafeFile.h"
#include "simulation/MixedLayerFit.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>

namespace dorvane {

namespace {

// Ten significant digits in general notation, so trailing zeros go and large or tiny values get an
// exponent: 12345.678901234 becomes 12345.6789. A parameter may therefore differ from the saved
// one beyond the tenth digit when read back. std::to_chars ignores the locale, which keeps the
// decimal point a point everywhere.
std::string Number(double v) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 10);
    return std::string(buffer, r.ptr);
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 are where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns a view into the caller's text, so that text must outlive the result. The carriage return
// counts as space, so lines ending in CR LF read the same as those ending in LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

using P = TMixedLayerParams;
using G = TGrid;
using K = TMixedLayerParamsKey;
using V = TParamsValue;

// Two words in four slots leave the last two null, and ParseValue stops at the first null. The
// position of a word is the value that the getters and setters exchange, so changing the order
// here changes the meaning of the files.
constexpr std::array<const char*, 4> Sheets{"di", "tri"};
constexpr std::array<const char*, 4> YesNo{"no", "yes"};

// Serves both directions: the getters pass the stored sheet, the setters the position of the word
// read. Anything but 1 counts as 0, "di", so the result is a valid position in Sheets.
int SheetOf(double v) {
    return v == 1.0 ? 1 : 0;
}

// Takes the position in the word list of the Lp key: 0 is Lp1, 2 is Lp3 and anything else Lp2. The
// getter of that key must stay its mirror image.
TLpOption LpOf(double v) {
    return v == 0.0 ? TLpOption::Lp1 : v == 2.0 ? TLpOption::Lp3 : TLpOption::Lp2;
}

// The mineral of a second pattern's layer B comes with its own d001 (SecondD001B, later in the
// table, may then change it).
void SetSecondMineral(P& p, double v) {
    // The mineral is used as an index on the next line, so it must be a valid position in
    // MineralItems. ParseValue gives only such positions.
    p.B.Mineral = static_cast<int>(v);
    p.B.D001 = MineralItems[p.B.Mineral].D001;
}

// The order matters twice: files are written in it, and SecondOf applies the second pattern's
// values in it. The first pattern's setters run in the order of the file's lines instead, so each
// of them touches one field only; LayerA, for instance, leaves D001A alone, and the two lines may
// come in either order. The flag after the name marks the second pattern's keys, whose getters and
// setters work on that pattern's own parameter set and use the same fields as the first's.
constexpr K Keys[] = {
    {"LayerA",
     false,
     V::Mineral,
     {},
     {},
     [](const P& p, const G&) { return double(p.A.Mineral); },
     [](P& p, G&, double v) { p.A.Mineral = int(v); }},
    {"SheetA",
     false,
     V::Word,
     Sheets,
     {},
     [](const P& p, const G&) { return double(SheetOf(p.A.OctSheet)); },
     [](P& p, G&, double v) { p.A.OctSheet = SheetOf(v); }},
    {"D001A",
     false,
     V::Real,
     {},
     D001Range,
     [](const P& p, const G&) { return p.A.D001; },
     [](P& p, G&, double v) { p.A.D001 = v; }},
    {"LayerB",
     false,
     V::Mineral,
     {},
     {},
     [](const P& p, const G&) { return double(p.B.Mineral); },
     [](P& p, G&, double v) { p.B.Mineral = int(v); }},
    {"SheetB",
     false,
     V::Word,
     Sheets,
     {},
     [](const P& p, const G&) { return double(SheetOf(p.B.OctSheet)); },
     [](P& p, G&, double v) { p.B.OctSheet = SheetOf(v); }},
    {"D001B",
     false,
     V::Real,
     {},
     D001Range,
     [](const P& p, const G&) { return p.B.D001; },
     [](P& p, G&, double v) { p.B.D001 = v; }},
    {"FractionA",
     false,
     V::Real,
     {},
     ProbabilityRange,
     [](const P& p, const G&) { return p.FractionA; },
     [](P& p, G&, double v) { p.FractionA = v; }},
    {"Reichweite",
     false,
     V::Word,
     {"R0", "R1", "R2", "R3"},
     {},
     [](const P& p, const G&) { return double(std::clamp(p.Reichweite, 0, 3)); },
     [](P& p, G&, double v) { p.Reichweite = int(v); }},
    {"JunctionBB",
     false,
     V::Real,
     {},
     ProbabilityRange,
     [](const P& p, const G&) { return p.JunctionBB; },
     [](P& p, G&, double v) { p.JunctionBB = v; }},
    {"Thickness",
     false,
     V::Word,
     {"log-normal", "range"},
     {},
     [](const P& p, const G&) { return p.Thickness.Mode == TThicknessMode::Range ? 1.0 : 0.0; },
     [](P& p, G&, double v) {
         // v is the position in the word list above, so "range" arrives as 1. The getter, the
         // setter and the list have to change together; the other two-word keys follow the same
         // pattern.
         p.Thickness.Mode = v == 1.0 ? TThicknessMode::Range : TThicknessMode::LogNormal;
     }},
    {"MeanLayers",
     false,
     V::Real,
     {},
     StackLayersRange,
     [](const P& p, const G&) { return p.Thickness.MeanLayers; },
     [](P& p, G&, double v) { p.Thickness.MeanLayers = v; }},
    {"Beta2",
     false,
     V::Real,
     {},
     Beta2Range,
     [](const P& p, const G&) { return p.Thickness.Beta2; },
     [](P& p, G&, double v) { p.Thickness.Beta2 = v; }},
    {"MinLayers",
     false,
     V::Integer,
     {},
     StackLayersRange,
     [](const P& p, const G&) { return double(p.Thickness.MinLayers); },
     [](P& p, G&, double v) { p.Thickness.MinLayers = int(v); }},
    {"MaxLayers",
     false,
     V::Integer,
     {},
     StackLayersRange,
     [](const P& p, const G&) { return double(p.Thickness.MaxLayers); },
     [](P& p, G&, double v) { p.Thickness.MaxLayers = int(v); }},
    {"LayerUnit",
     false,
     V::Word,
     {"whole", "split"},
     {},
     [](const P& p, const G&) { return p.Unit == TLayerUnit::SplitInterlayer ? 1.0 : 0.0; },
     [](P& p, G&, double v) {
         p.Unit = v == 1.0 ? TLayerUnit::SplitInterlayer : TLayerUnit::WholeInterlayer;
     }},
    {"Faces",
     false,
     V::Word,
     {"half-interlayers", "whole-above"},
     {},
     [](const P& p, const G&) { return p.Faces == TStackFaces::WholeAbove ? 1.0 : 0.0; },
     [](P& p, G&, double v) {
         p.Faces = v == 1.0 ? TStackFaces::WholeAbove : TStackFaces::HalfInterlayers;
     }},
    {"Lp",
     false,
     V::Word,
     {"Lp1", "Lp2", "Lp3"},
     {},
     [](const P& p, const G&) {
         // Positions in the list above: "Lp1" is 0, "Lp2" is 1 and "Lp3" is 2, the same numbers
         // LpOf takes back.
         return p.Lp == TLpOption::Lp1 ? 0.0 : p.Lp == TLpOption::Lp3 ? 2.0 : 1.0;
     },
     [](P& p, G&, double v) { p.Lp = LpOf(v); }},
    {"IrradiatedLength",
     false,
     V::Word,
     YesNo,
     {},
     [](const P& p, const G&) { return p.IrradiatedLength ? 1.0 : 0.0; },
     [](P& p, G&, double v) { p.IrradiatedLength = v == 1.0; }},
    {"GoniometerRadius",
     false,
     V::Real,
     {},
     PositiveRange,
     [](const P& p, const G&) { return p.Geometry.GoniometerRadius; },
     [](P& p, G&, double v) { p.Geometry.GoniometerRadius = v; }},
    {"Slit",
     false,
     V::Real,
     {},
     PositiveRange,
     [](const P& p, const G&) { return p.Geometry.Slit; },
     [](P& p, G&, double v) { p.Geometry.Slit = v; }},
    {"SampleLength",
     false,
     V::Real,
     {},
     PositiveRange,
     [](const P& p, const G&) { return p.Geometry.SampleLength; },
     [](P& p, G&, double v) { p.Geometry.SampleLength = v; }},
    {"Scale",
     false,
     V::Real,
     {},
     NotNegativeRange,
     [](const P& p, const G&) { return p.Scale; },
     [](P& p, G&, double v) { p.Scale = v; }},
    {"Background",
     false,
     V::Real,
     {},
     BackgroundRange,
     [](const P& p, const G&) { return p.Background; },
     [](P& p, G&, double v) { p.Background = v; }},
    {"Start2Theta",
     false,
     V::Real,
     {},
     AngleRange,
     [](const P&, const G& g) { return g.Start2Theta; },
     [](P&, G& g, double v) { g.Start2Theta = v; }},
    {"Step",
     false,
     V::Real,
     {},
     PositiveRange,
     [](const P&, const G& g) { return g.Step; },
     [](P&, G& g, double v) { g.Step = v; }},
    {"Points",
     false,
     V::Integer,
     {},
     PointsRange,
     [](const P&, const G& g) { return double(g.PointCount); },
     [](P&, G& g, double v) { g.PointCount = int(v); }},
    {"Wavelength",
     false,
     V::Real,
     {},
     WavelengthRange,
     [](const P&, const G& g) { return g.Wavelength; },
     [](P&, G& g, double v) { g.Wavelength = v; }},
    // The second pattern's own values, set over the first's in this order.
    {"SecondLayerB",
     true,
     V::Mineral,
     {},
     {},
     [](const P& p, const G&) { return double(p.B.Mineral); },
     [](P& p, G&, double v) { SetSecondMineral(p, v); }},
    {"SecondSheetB",
     true,
     V::Word,
     Sheets,
     {},
     [](const P& p, const G&) { return double(SheetOf(p.B.OctSheet)); },
     [](P& p, G&, double v) { p.B.OctSheet = SheetOf(v); }},
    {"SecondD001A",
     true,
     V::Real,
     {},
     D001Range,
     [](const P& p, const G&) { return p.A.D001; },
     [](P& p, G&, double v) { p.A.D001 = v; }},
    {"SecondD001B",
     true,
     V::Real,
     {},
     D001Range,
     [](const P& p, const G&) { return p.B.D001; },
     [](P& p, G&, double v) { p.B.D001 = v; }},
    {"SecondScale",
     true,
     V::Real,
     {},
     NotNegativeRange,
     [](const P& p, const G&) { return p.Scale; },
     [](P& p, G&, double v) { p.Scale = v; }},
    {"SecondBackground",
     true,
     V::Real,
     {},
     BackgroundRange,
     [](const P& p, const G&) { return p.Background; },
     [](P& p, G&, double v) { p.Background = v; }},
    {"SecondIrradiatedLength",
     true,
     V::Word,
     YesNo,
     {},
     [](const P& p, const G&) { return p.IrradiatedLength ? 1.0 : 0.0; },
     [](P& p, G&, double v) { p.IrradiatedLength = v == 1.0; }},
};
// Also the length of the second pattern's value array, which has one slot for each entry of Keys,
// though only the slots of the second's keys get filled.
constexpr size_t KeyCount = std::size(Keys);

// The inverse of ParseValue: v is what the key's getter returned. A word is looked up without a
// check, so a getter of a Word key must return the position of a word that is present; Reichweite
// clamps to 0 to 3 for that reason. A mineral number out of range is clamped here to the nearest
// item.
std::string FormatValue(const K& key, double v) {
    switch (key.Value) {
    case V::Real:
        return Number(v);
    case V::Integer:
        return std::to_string(static_cast<int>(v));
    case V::Word:
        return key.Words[static_cast<size_t>(v)];
    case V::Mineral:
        return MineralItems[std::clamp(static_cast<int>(v), 0, MineralItemCount - 1)].Caption;
    }
    return {};
}

// Checks only the form of the value and applies no range; ParseMixedLayerParams hands the finished
// parameters to CheckParams for that. Words and minerals match in any case and come back as their
// position, so "R2" and "r2" both give 2 for Reichweite. Text that fits no form gives nullopt,
// which the caller reports with the line number.
std::optional<double> ParseValue(const K& key, std::string_view text) {
    switch (key.Value) {
    case V::Real:
        return ParseRealField(text);
    case V::Integer:
        if (const auto v = ParseIntegerToken(text)) return double(*v);
        return std::nullopt;
    case V::Word:
        // The null test ends the search in lists with fewer words than slots; without it Lower
        // would be given a null pointer.
        for (size_t i = 0; i < key.Words.size() && key.Words[i]; ++i)
            if (Lower(key.Words[i]) == Lower(text)) return double(i);
        return std::nullopt;
    case V::Mineral: {
        // The structure table's caption keeps its old spelling "Mg-vermiculate"; the mineral's
        // name reads as well.
        const std::string name = Lower(text) == "mg-vermiculite" ? "mg-vermiculate" : Lower(text);
        for (int i = 0; i < MineralItemCount; ++i)
            if (Lower(MineralItems[i].Caption) == name) return double(i);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

// The name must already be in lower case, as only the table's side is lowered here. The pointer
// returned points into Keys itself, which lets the parser work out the key's position from it.
const K* FindKey(const std::string& lowerName) {
    for (const K& key : Keys)
        if (Lower(key.Name) == lowerName) return &key;
    return nullptr;
}

} // namespace

// The span refers to the static table, so it stays valid for as long as the program runs.
std::span<const TMixedLayerParamsKey> MixedLayerParamsKeys() {
    return Keys;
}

// Writes each key of the first pattern, and those of the second only when second is not null. Both
// share the grid g, since no key of the second pattern reads it. The second's values are written
// in full, even where they equal the first's, so reading the text back does not depend on what
// would be inherited.
std::string FormatMixedLayerParams(const TMixedLayerParams& p, const TGrid& g,
                                   const TMixedLayerParams* second) {
    std::string out = std::string(MixedLayerParamsHeader) + "\n";
    const auto write = [&](const K& key, const TMixedLayerParams& of) {
        out += std::string(key.Name) + " = " + FormatValue(key, key.Get(of, g)) + "\n";
    };
    for (const K& key : Keys)
        if (!key.Second) write(key, p);
    if (second) {
        out += "# The second pattern of the sample\n";
        for (const K& key : Keys)
            if (key.Second) write(key, *second);
    }
    return out;
}

namespace {

// The values of the second pattern's keys in the file, set over the first pattern's at the end.
using TSecondValues = std::array<std::optional<double>, KeyCount>;

struct TLine {
    std::string_view Key, Value; // trimmed; Key empty on a line to skip
    bool Valid = true;           // has a "="
};

// Splits off the first line of text.
TLine NextLine(std::string_view& text) {
    // Without a further newline, find returns npos: substr then takes all that is left and the
    // whole text is consumed. Otherwise the newline goes too, so each call on a text that is not
    // empty shortens it and the parser's loop ends.
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // A "#" opens a comment only as the first character after any spaces. Further along the line
    // it stays part of the value.
    if (line.empty() || line.front() == '#') return {};
    // The split is at the first "=", so a value may contain more of them: "a = b = c" gives the
    // key "a" and the value "b = c".
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {{}, {}, false};
    return {Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

// The second pattern's parameters: the first's, with the second's keys of the file over them.
TMixedLayerParams SecondOf(const TParsedMixedLayerParams& r, const TSecondValues& values) {
    TMixedLayerParams own = r.Params;
    // The setters need a grid to write to, but the second pattern's keys leave it alone, so this
    // copy is dropped.
    TGrid grid = r.Grid;
    // Goes through the table, not the file, so the order of the lines does not matter. If a file
    // gives SecondD001B = 16.5 before SecondLayerB, the mineral is still set first, bringing its
    // own d001, and 16.5 then replaces it.
    for (size_t k = 0; k < KeyCount; ++k)
        if (values[k]) Keys[k].Set(own, grid, *values[k]);
    return JointDiffractogramParams(r.Params, own);
}

} // namespace

// Stops at the first bad line. The result is usable only when Error is empty: after a failure it
// still holds whatever the lines before the bad one had set. Keys not in the file keep the
// defaults of the parameters and the grid.
TParsedMixedLayerParams ParseMixedLayerParams(std::string_view text) {
    TParsedMixedLayerParams r;
    r.Grid = TGrid{};
    // The number of points for a file without a Points line.
    r.Grid.PointCount = 1401;
    std::set<std::string> seen;
    TSecondValues second;
    bool anySecond = false;
    int lineNumber = 0;
    // Lines are counted from 1 and include blank lines and comments, so the number matches what an
    // editor shows. Returns a copy of r for the caller to return at once.
    const auto fail = [&](const std::string& what) {
        r.Error = "line " + std::to_string(lineNumber) + ": " + what;
        return r;
    };
    while (!text.empty()) {
        ++lineNumber;
        const TLine line = NextLine(text);
        if (!line.Valid) return fail("expected key = value");
        if (line.Key.empty()) continue;
        const std::string name = Lower(line.Key);
        // Names are compared in lower case, so "Scale" and "scale" count as the same key given
        // twice. Refusing the second one avoids a silent choice between two values.
        if (!seen.insert(name).second) return fail("\"" + std::string(line.Key) + "\" given twice");
        const K* key = FindKey(name);
        if (!key) return fail("unknown key \"" + std::string(line.Key) + "\"");
        const std::optional<double> v = ParseValue(*key, line.Value);
        if (!v)
            return fail("\"" + std::string(line.Value) + "\" is not a value of " +
                        std::string(line.Key));
        if (key->Second) {
            // FindKey returned a pointer into Keys, so the difference is the key's position. The
            // value waits here because lines of the first pattern may still follow, and the second
            // has to start from the finished first.
            second[key - Keys] = v;
            anySecond = true;
        } else
            key->Set(r.Params, r.Grid, *v);
    }
    // Tested only after the last line, so the message has no line number. This return comes before
    // the second pattern is put together, so Second stays empty even if the file has keys for it.
    if (r.Grid.PointCount > MaxSimulatedPoints) {
        r.Error = "Points must not exceed 100000";
        return r;
    }
    r.Error = CheckParams(r.Params, r.Grid);
    // One key of the second pattern is enough to create it. It is built even when the first
    // pattern has an error, but its own problem is reported only if the first has none, so the
    // first's message is not overwritten.
    if (anySecond) {
        r.Second = SecondOf(r, second);
        if (r.Error.empty())
            if (const std::string problem = CheckParams(*r.Second, r.Grid); !problem.empty())
                r.Error = "second pattern: " + problem;
    }
    return r;
}

namespace {

// Appends v with the given decimals. The buffer holds the longest double in fixed notation;
// a value that would not fit (none does once CheckCurve passed) is written in the shortest form.
void AppendFixed(std::string& out, double v, int decimals) {
    char buffer[400];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) r = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, r.ec == std::errc() ? r.ptr : buffer);
}

// The number of lines comes from counts, not from the grid's PointCount. out arrives holding any
// heading, and the lines are appended to it.
std::string CurveLines(const TGrid& grid, const std::vector<double>& counts, char separator,
                       std::string out = {}) {
    out.reserve(out.size() + counts.size() * 24);
    for (size_t i = 0; i < counts.size(); ++i) {
        AppendFixed(out, grid.Start2Theta + i * grid.Step, 4);
        out += separator;
        // The shortest text that reads back as the same double: fixed decimals would lose the
        // relative precision of the small counts far from the peaks. CheckCurve has refused
        // anything that is no finite number. A count below the smallest normal double is 0:
        // a reader takes such a number as out of range, and no counter measures it.
        const double count =
            std::fabs(counts[i]) < std::numeric_limits<double>::min() ? 0.0 : counts[i];
        out += ShortestRoundTrip(count);
        out += '\n';
    }
    return out;
}

// The length test comes first because size() - 4 would wrap round to a huge position for a shorter
// path. Upper case counts as well, so "curve.CSV" gets the comma format.
bool EndsInCsv(const std::string& path) {
    return path.size() >= 4 && Lower(std::string_view(path).substr(path.size() - 4)) == ".csv";
}

} // namespace

std::string FormatXy(const TGrid& grid, const std::vector<double>& counts) {
    return CurveLines(grid, counts, ' ');
}

std::string FormatCsv(const TGrid& grid, const std::vector<double>& counts) {
    return CurveLines(grid, counts, ',', "2theta,counts\n");
}

namespace {

// The ending of the path chooses the format: .csv gives commas and a heading, anything else the
// plain .xy lines. error is set only when the result is false.
bool WriteCurve(const std::string& path, const TGrid& grid, const std::vector<double>& curve,
                std::string& error) {
    if (path == "-") {
        // Standard output: the .xy lines, for a pipe into a plotting program.
        const std::string text = FormatXy(grid, curve);
        // fwrite may only have filled the stream's buffer, so a full disk or a closed pipe can
        // show up as late as the flush. Both must succeed before the curve counts as written.
        if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
            std::fflush(stdout) == 0)
            return true;
        error = "Cannot write to standard output";
        return false;
    }
    std::string reason;
    if (SaveWholeFile(path, EndsInCsv(path) ? FormatCsv(grid, curve) : FormatXy(grid, curve),
                      reason))
        return true;
    error = "Cannot write " + path + ": " + reason;
    return false;
}

} // namespace

// Gives the file's text, or nullopt with the reason in error. The contents are not looked at here;
// ParseMixedLayerParams does that.
std::optional<std::string> ReadParamsFile(const std::string& path, std::string& error) {
    std::string text;
    switch (ReadRegularFile(path, MaxParamsFileBytes, text)) {
    case TFileRead::Read:
        return text;
    case TFileRead::TooLarge:
        // The shift by 10 divides by 1024 to turn bytes into KiB, so 65536 would read as 64.
        error = path + " is not a parameter file: it is larger than " +
                std::to_string(MaxParamsFileBytes >> 10) + " KiB";
        break;
    case TFileRead::NotRegular:
        error = "Cannot read " + path + ": it is not a regular file (a named pipe or a device)";
        break;
    case TFileRead::Unavailable:
    case TFileRead::ReadError:
        error = "Cannot read " + path;
        break;
    }
    return std::nullopt;
}

// Returns 0 on success and 1 on failure with error set, as a process exit code. An empty
// secondOutPath means the second pattern's curve is not wanted: it is then not simulated, though a
// fault in its parameters still fails the command because the parser checks them.
int RunSimulateCommand(const std::string& paramsPath, const std::string& outPath,
                       std::string& error, const std::string& secondOutPath) {
    const std::optional<std::string> text = ReadParamsFile(paramsPath, error);
    if (!text) return 1;
    const TParsedMixedLayerParams parsed = ParseMixedLayerParams(*text);
    if (!parsed.Error.empty()) {
        error = paramsPath + ": " + parsed.Error;
        return 1;
    }
    // Keeps the later use of parsed.Second valid: past this point a second path implies that the
    // file described a second pattern.
    if (!secondOutPath.empty() && !parsed.Second) {
        error = paramsPath + ": no second pattern to write to " + secondOutPath;
        return 1;
    }
    // Both curves are made and checked before either file is written.
    TMixedLayerSimulator sim;
    std::vector<double> curve, secondCurve;
    sim.Simulate(parsed.Params, parsed.Grid, curve);
    std::string problem = CheckCurve(curve);
    if (problem.empty() && !secondOutPath.empty()) {
        sim.Simulate(*parsed.Second, parsed.Grid, secondCurve);
        if (const std::string second = CheckCurve(secondCurve); !second.empty())
            problem = "second pattern: " + second;
    }
    if (!problem.empty()) {
        error = paramsPath + ": " + problem;
        return 1;
    }
    // The files are written one after the other, so if the second write fails the first file is
    // already in place and stays there.
    if (!WriteCurve(outPath, parsed.Grid, curve, error)) return 1;
    if (!secondOutPath.empty() && !WriteCurve(secondOutPath, parsed.Grid, secondCurve, error))
        return 1;
    return 0;
}

} // namespace dorvane
