#include "methods/G2Tab.h"

#include "core/DiffractogramText.h"
#include "core/Numbers.h"
#include "physics/LpFactor.h"
#include "physics/StructureFactor.h"

#include <algorithm>
#include <optional>

namespace dorvane {

namespace {

// Positions are numbered from 1 in the tables.
TLayerPosition& Position(TLayerStructure& s, int number) {
    return s.Positions[number - 1];
}
const TLayerPosition& Position(const TLayerStructure& s, int number) {
    return s.Positions[number - 1];
}

std::string ContentText(double v) {
    return FormatFixed(v, 4, 2);
}

// Validates an enabled edit against [0, max]; a text that does not convert stores nothing.
bool CheckContent(const TEditState& edit, double max, double& stored, double factor = 1.0) {
    if (!edit.Enabled) return true;
    const std::optional<double> v = ParseRealField(edit.Text);
    if (!v) return false;
    stored = *v * factor;
    return *v >= 0.0 && *v <= max;
}

} // namespace

void MineralsClick(TG2Tab& tab, TG2Sender sender) {
    const int item = std::clamp(tab.Minerals, 0, MineralItemCount - 1);
    const TMineralItem& m = MineralItems[item];
    tab.D001 = m.D001;
    const bool fixedSheet = m.FixedOctSheet >= 0;
    if (fixedSheet) {
        tab.OctSheet = m.FixedOctSheet;
        tab.OctSheetEnabled = false;
        tab.StructureIndex = m.DiStructure;
    } else {
        tab.OctSheetEnabled = true;
        tab.StructureIndex = tab.OctSheet == 0 ? m.DiStructure : m.TriStructure;
    }
    const TLayerStructure& s = tab.StructureInUse();

    tab.oct_Fe_cont.Enabled = m.OctahedralPosition > 0;
    if (tab.oct_Fe_cont.Enabled)
        tab.oct_Fe_cont.Text =
            ContentText(Position(s, m.OctahedralPosition).Slots[1].Occupancy / 2.0);

    tab.K_cont.Enabled = item == MineralIllite;
    if (tab.K_cont.Enabled)
        tab.K_cont.Text =
            ContentText(Position(tab.Structures[IlliteStructure], 1).Slots[0].Occupancy);

    tab.chlorite_Fe_cont.Enabled = item == MineralChlorite;
    if (tab.chlorite_Fe_cont.Enabled)
        tab.chlorite_Fe_cont.Text = ContentText(Position(s, 1).Slots[1].Occupancy);

    const bool cation = item == MineralOneWaterSmectite || item == MineralTwoWaterSmectite;
    tab.Na_exch_cont.Enabled = cation;
    tab.CationTypeEnabled = cation;
    if (cation) {
        tab.Na_exch_cont.Text = ContentText(Position(s, 1).Slots[0].Occupancy);
        tab.cation_type = CationNa;
    }

    oct_Fe_contChange(tab);
    if (!(sender == TG2Sender::OctSheet && fixedSheet)) tab.G2CurveRequested = true;
}

void oct_Fe_contChange(TG2Tab& tab) {
    bool valid = true;
    if (tab.oct_Fe_cont.Enabled) {
        const double max = tab.OctSheet == 0 ? 2.0 : 3.0;
        const std::optional<double> v = ParseRealField(tab.oct_Fe_cont.Text);
        if (v) {
            tab.OctFeTwice = 2.0 * *v;
            tab.OctFeMax = max;
            valid = *v >= 0.0 && *v <= max;
        } else {
            valid = false;
        }
    }
    valid = CheckContent(tab.K_cont, 1.0, tab.KContent) && valid;
    valid = CheckContent(tab.chlorite_Fe_cont, 3.0, tab.ChloriteFe) && valid;
    const double limit = tab.cation_type == CationNa ? 0.6 : 0.3;
    const double factor = tab.cation_type == CationCa   ? 1.0 / 0.91
                          : tab.cation_type == CationSr ? 1.0 / 1.73
                                                        : 1.0;
    valid = CheckContent(tab.Na_exch_cont, limit, tab.CationContent, factor) && valid;
    tab.RefineEnabled = valid;
}

void RefineBtnClick(TG2Tab& tab) {
    const int item = std::clamp(tab.Minerals, 0, MineralItemCount - 1);
    const TMineralItem& m = MineralItems[item];
    TLayerStructure& s = tab.Structures[tab.StructureIndex];
    if (tab.oct_Fe_cont.Enabled && m.OctahedralPosition > 0) {
        TLayerPosition& p = Position(s, m.OctahedralPosition);
        p.Slots[1].Occupancy = tab.OctFeTwice;
        p.Slots[0].Occupancy = 2.0 * tab.OctFeMax - tab.OctFeTwice;
    }
    if (tab.K_cont.Enabled) {
        TLayerStructure& illite = tab.Structures[IlliteStructure];
        Position(illite, 1).Slots[0].Occupancy = tab.KContent;
        Position(illite, 9).Slots[0].Occupancy = tab.KContent;
    }
    if (tab.chlorite_Fe_cont.Enabled) {
        for (int number : {1, 11}) {
            Position(s, number).Slots[1].Occupancy = tab.ChloriteFe;
            Position(s, number).Slots[0].Occupancy = 3.0 - tab.ChloriteFe;
        }
    }
    if (tab.Na_exch_cont.Enabled) {
        Position(s, 1).Slots[0].Occupancy = tab.CationContent;
        if (item == MineralOneWaterSmectite) Position(s, 9).Slots[0].Occupancy = tab.CationContent;
        if (item == MineralTwoWaterSmectite) Position(s, 15).Slots[0].Occupancy = tab.CationContent;
    }
    tab.G2CurveRequested = true;
}

double StructureFactorSquared(const TG2Tab& tab, double theta, double wavelength) {
    return StructureFactorSquared(tab.StructureInUse(), theta, wavelength);
}

void ComputeG2Curve(const TG2Tab& tab, const TChart& chart, TCurveBuffer& curve) {
    const int n = SizeCurveBuffer(curve, chart.PointCount);
    curve.CurveMax = 0.0;
    for (int i = 0; i < n; ++i) {
        curve.CurveBuffer[i] =
            StructureFactorSquared(tab, PointTwoTheta(chart, i) / 2.0, chart.Wavelength);
        if (curve.CurveBuffer[i] > curve.CurveMax) curve.CurveMax = curve.CurveBuffer[i];
    }
    // Drawn three times magnified: the weak higher orders matter, the first may run off the top.
    curve.CurveMax /= 3.0;
}

void PaintBoxG2Paint(TCanvas& canvas, int width, int height, const TG2Tab& tab, const TChart& chart,
                     TCurveBuffer& curve) {
    ShowCentredMessage(canvas, width, height, "Please wait");
    ComputeG2Curve(tab, chart, curve);
    PlotCurveBuffer(canvas, width, height, curve, chart.PointCount);
}

} // namespace dorvane
