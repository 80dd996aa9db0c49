#include "simulation/MixedLayerParamsFile.h"

#include "core/DiffractogramText.h"
#include "simulation/MixedLayerFit.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace dorvane {

namespace {

std::string Number(double v) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 10);
    return std::string(buffer, r.ptr);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

const char* LpName(TLpOption lp) {
    switch (lp) {
    case TLpOption::Lp1:
        return "Lp1";
    case TLpOption::Lp3:
        return "Lp3";
    default:
        return "Lp2";
    }
}

} // namespace

std::string FormatMixedLayerParams(const TMixedLayerParams& p, const TGrid& g,
                                   const TMixedLayerParams* second) {
    std::ostringstream out;
    const auto layer = [&](const char* name, const TLayerKind& k) {
        out << "Layer" << name << " = "
            << MineralItems[std::clamp(k.Mineral, 0, MineralItemCount - 1)].Caption << "\n";
        out << "Sheet" << name << " = " << (k.OctSheet == 1 ? "tri" : "di") << "\n";
        out << "D001" << name << " = " << Number(k.D001) << "\n";
    };
    out << MixedLayerParamsHeader << "\n";
    layer("A", p.A);
    layer("B", p.B);
    out << "FractionA = " << Number(p.FractionA) << "\n";
    out << "Reichweite = R" << p.Reichweite << "\n";
    out << "JunctionBB = " << Number(p.JunctionBB) << "\n";
    out << "Thickness = " << (p.Thickness.Mode == TThicknessMode::Range ? "range" : "log-normal")
        << "\n";
    out << "MeanLayers = " << Number(p.Thickness.MeanLayers) << "\n";
    out << "Beta2 = " << Number(p.Thickness.Beta2) << "\n";
    out << "MinLayers = " << p.Thickness.MinLayers << "\n";
    out << "MaxLayers = " << p.Thickness.MaxLayers << "\n";
    out << "LayerUnit = " << (p.Unit == TLayerUnit::SplitInterlayer ? "split" : "whole") << "\n";
    out << "Lp = " << LpName(p.Lp) << "\n";
    out << "IrradiatedLength = " << (p.IrradiatedLength ? "yes" : "no") << "\n";
    out << "GoniometerRadius = " << Number(p.Geometry.GoniometerRadius) << "\n";
    out << "Slit = " << Number(p.Geometry.Slit) << "\n";
    out << "SampleLength = " << Number(p.Geometry.SampleLength) << "\n";
    out << "Scale = " << Number(p.Scale) << "\n";
    out << "Background = " << Number(p.Background) << "\n";
    out << "Start2Theta = " << Number(g.Start2Theta) << "\n";
    out << "Step = " << Number(g.Step) << "\n";
    out << "Points = " << g.PointCount << "\n";
    out << "Wavelength = " << Number(g.Wavelength) << "\n";
    if (second) {
        const TLayerKind& b = second->B;
        out << "# The second pattern of the sample\n";
        out << "SecondLayerB = "
            << MineralItems[std::clamp(b.Mineral, 0, MineralItemCount - 1)].Caption << "\n";
        out << "SecondSheetB = " << (b.OctSheet == 1 ? "tri" : "di") << "\n";
        out << "SecondD001A = " << Number(second->A.D001) << "\n";
        out << "SecondD001B = " << Number(b.D001) << "\n";
        out << "SecondScale = " << Number(second->Scale) << "\n";
        out << "SecondBackground = " << Number(second->Background) << "\n";
        out << "SecondIrradiatedLength = " << (second->IrradiatedLength ? "yes" : "no") << "\n";
    }
    return out.str();
}

TParsedMixedLayerParams ParseMixedLayerParams(std::string_view text) {
    TParsedMixedLayerParams r;
    r.Grid = TGrid{};
    r.Grid.PointCount = 1401;
    std::set<std::string> seen;
    int lineNumber = 0;
    // The second pattern's keys, resolved against the first's values at the end.
    struct {
        bool Any = false;
        std::optional<TLayerKind> B; // mineral and sheet
        bool SheetGiven = false;
        std::optional<double> D001A, D001B, Scale, Background;
        std::optional<bool> IrradiatedLength;
    } second;
    const auto fail = [&](const std::string& what) {
        r.Error = "line " + std::to_string(lineNumber) + ": " + what;
        return r;
    };
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) return fail("expected key = value");
        const std::string key = Lower(Trim(line.substr(0, eq)));
        const std::string_view value = Trim(line.substr(eq + 1));
        if (!seen.insert(key).second)
            return fail("\"" + std::string(Trim(line.substr(0, eq))) + "\" given twice");
        const auto real = [&](double& into) {
            const auto v = ParseRealField(value);
            if (v) into = *v;
            return v.has_value();
        };
        const auto integer = [&](int& into) {
            const auto v = ParseIntegerToken(value);
            if (v) into = *v;
            return v.has_value();
        };
        const auto mineral = [&](TLayerKind& kind) {
            // The structure table's caption keeps its old spelling "Mg-vermiculate"; the
            // mineral's name reads as well.
            const std::string name =
                Lower(value) == "mg-vermiculite" ? "mg-vermiculate" : Lower(value);
            for (int i = 0; i < MineralItemCount; ++i)
                if (Lower(MineralItems[i].Caption) == name) {
                    kind.Mineral = i;
                    return true;
                }
            return false;
        };
        const auto sheet = [&](TLayerKind& kind) {
            const std::string v = Lower(value);
            if (v != "di" && v != "tri") return false;
            kind.OctSheet = v == "tri" ? 1 : 0;
            return true;
        };
        TMixedLayerParams& p = r.Params;
        bool ok = true;
        if (key == "layera")
            ok = mineral(p.A);
        else if (key == "layerb")
            ok = mineral(p.B);
        else if (key == "sheeta")
            ok = sheet(p.A);
        else if (key == "sheetb")
            ok = sheet(p.B);
        else if (key == "d001a")
            ok = real(p.A.D001);
        else if (key == "d001b")
            ok = real(p.B.D001);
        else if (key == "fractiona")
            ok = real(p.FractionA);
        else if (key == "reichweite") {
            const std::string v = Lower(value);
            ok = v == "r0" || v == "r1" || v == "r2" || v == "r3";
            if (ok) p.Reichweite = v[1] - '0';
        } else if (key == "junctionbb")
            ok = real(p.JunctionBB);
        else if (key == "thickness") {
            const std::string v = Lower(value);
            ok = v == "log-normal" || v == "range";
            if (ok)
                p.Thickness.Mode = v == "range" ? TThicknessMode::Range : TThicknessMode::LogNormal;
        } else if (key == "meanlayers")
            ok = real(p.Thickness.MeanLayers);
        else if (key == "beta2")
            ok = real(p.Thickness.Beta2);
        else if (key == "minlayers")
            ok = integer(p.Thickness.MinLayers);
        else if (key == "maxlayers")
            ok = integer(p.Thickness.MaxLayers);
        else if (key == "layerunit") {
            const std::string v = Lower(value);
            ok = v == "whole" || v == "split";
            if (ok)
                p.Unit = v == "split" ? TLayerUnit::SplitInterlayer : TLayerUnit::WholeInterlayer;
        } else if (key == "lp") {
            const std::string v = Lower(value);
            ok = v == "lp1" || v == "lp2" || v == "lp3";
            if (ok)
                p.Lp = v == "lp1" ? TLpOption::Lp1 : v == "lp3" ? TLpOption::Lp3 : TLpOption::Lp2;
        } else if (key == "irradiatedlength") {
            const std::string v = Lower(value);
            ok = v == "yes" || v == "no";
            if (ok) p.IrradiatedLength = v == "yes";
        } else if (key == "goniometerradius")
            ok = real(p.Geometry.GoniometerRadius);
        else if (key == "slit")
            ok = real(p.Geometry.Slit);
        else if (key == "samplelength")
            ok = real(p.Geometry.SampleLength);
        else if (key == "scale")
            ok = real(p.Scale);
        else if (key == "background")
            ok = real(p.Background);
        else if (key == "start2theta")
            ok = real(r.Grid.Start2Theta);
        else if (key == "step")
            ok = real(r.Grid.Step);
        else if (key == "points")
            ok = integer(r.Grid.PointCount);
        else if (key == "wavelength")
            ok = real(r.Grid.Wavelength);
        else if (key.starts_with("second")) {
            second.Any = true;
            double v = 0.0;
            if (key == "secondlayerb") {
                TLayerKind kind = second.B.value_or(TLayerKind{});
                ok = mineral(kind);
                second.B = kind;
            } else if (key == "secondsheetb") {
                TLayerKind kind = second.B.value_or(TLayerKind{});
                ok = sheet(kind);
                second.B = kind;
                second.SheetGiven = true;
            } else if (key == "secondd001a") {
                if ((ok = real(v))) second.D001A = v;
            } else if (key == "secondd001b") {
                if ((ok = real(v))) second.D001B = v;
            } else if (key == "secondscale") {
                if ((ok = real(v))) second.Scale = v;
            } else if (key == "secondbackground") {
                if ((ok = real(v))) second.Background = v;
            } else if (key == "secondirradiatedlength") {
                const std::string l = Lower(value);
                ok = l == "yes" || l == "no";
                if (ok) second.IrradiatedLength = l == "yes";
            } else
                return fail("unknown key \"" + std::string(Trim(line.substr(0, eq))) + "\"");
        } else
            return fail("unknown key \"" + std::string(Trim(line.substr(0, eq))) + "\"");
        if (!ok)
            return fail("\"" + std::string(value) + "\" is not a value of " +
                        std::string(Trim(line.substr(0, eq))));
    }
    if (r.Grid.PointCount > 100000) {
        r.Error = "Points must not exceed 100000";
        return r;
    }
    r.Error = CheckParams(r.Params, r.Grid);
    if (second.Any) {
        TMixedLayerParams own = r.Params;
        if (second.B) {
            // SecondLayerB names the mineral; a SecondSheetB alone changes only the sheet.
            const bool mineralGiven = seen.count("secondlayerb") > 0;
            if (mineralGiven) {
                own.B.Mineral = second.B->Mineral;
                own.B.D001 = MineralItems[own.B.Mineral].D001;
            }
            if (second.SheetGiven) own.B.OctSheet = second.B->OctSheet;
        }
        own.A.D001 = second.D001A.value_or(own.A.D001);
        own.B.D001 = second.D001B.value_or(own.B.D001);
        own.Scale = second.Scale.value_or(own.Scale);
        own.Background = second.Background.value_or(own.Background);
        own.IrradiatedLength = second.IrradiatedLength.value_or(own.IrradiatedLength);
        r.Second = JointDiffractogramParams(r.Params, own);
        if (r.Error.empty())
            if (const std::string problem = CheckParams(*r.Second, r.Grid); !problem.empty())
                r.Error = "second pattern: " + problem;
    }
    return r;
}

namespace {

std::string CurveLines(const TGrid& grid, const std::vector<double>& counts, char separator,
                       std::string out = {}) {
    out.reserve(out.size() + counts.size() * 24);
    char buffer[64];
    for (size_t i = 0; i < counts.size(); ++i) {
        auto r = std::to_chars(buffer, buffer + 32, grid.Start2Theta + i * grid.Step,
                               std::chars_format::fixed, 4);
        *r.ptr++ = separator;
        r = std::to_chars(r.ptr, buffer + sizeof buffer, counts[i], std::chars_format::fixed, 3);
        *r.ptr++ = '\n';
        out.append(buffer, r.ptr);
    }
    return out;
}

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

bool WriteCurve(const std::string& path, const TGrid& grid, const std::vector<double>& curve,
                std::string& error) {
    if (path == "-") {
        // Standard output: the .xy lines, for a pipe into a plotting program.
        const std::string text = FormatXy(grid, curve);
        if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
            std::fflush(stdout) == 0)
            return true;
        error = "Cannot write to standard output";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << (EndsInCsv(path) ? FormatCsv(grid, curve) : FormatXy(grid, curve));
    out.close();
    if (!out) {
        error = "Cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

int RunSimulateCommand(const std::string& paramsPath, const std::string& outPath,
                       std::string& error, const std::string& secondOutPath) {
    std::ifstream in(paramsPath, std::ios::binary);
    if (!in) {
        error = "Cannot read " + paramsPath;
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const TParsedMixedLayerParams parsed = ParseMixedLayerParams(text);
    if (!parsed.Error.empty()) {
        error = paramsPath + ": " + parsed.Error;
        return 1;
    }
    if (!secondOutPath.empty() && !parsed.Second) {
        error = paramsPath + ": no second pattern to write to " + secondOutPath;
        return 1;
    }
    TMixedLayerSimulator sim;
    std::vector<double> curve;
    sim.Simulate(parsed.Params, parsed.Grid, curve);
    if (!WriteCurve(outPath, parsed.Grid, curve, error)) return 1;
    if (!secondOutPath.empty()) {
        sim.Simulate(*parsed.Second, parsed.Grid, curve);
        if (!WriteCurve(secondOutPath, parsed.Grid, curve, error)) return 1;
    }
    return 0;
}

} // namespace dorvane
