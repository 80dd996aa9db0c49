#pragma once
// The "Structure factor" page: the choice of mineral and octahedral sheet, the four content
// edits with their validation, Refine, and the G² curve.

#include "chart/Chart.h"
#include "methods/CurvePlot.h"
#include "physics/StructureTables.h"
#include "platform/Canvas.h"
#include "platform/EditState.h"

#include <array>

namespace dorvane {

// What started a run of MineralsClick.
enum class TG2Sender { Minerals, OctSheet, Window };

constexpr int CationNa = 0;
constexpr int CationCa = 1;
constexpr int CationSr = 2;

struct TG2Tab {
    // The structures in use for the rest of the run: Refine writes into them.
    std::array<TLayerStructure, LayerStructureCount> Structures = BuiltInLayerStructures;

    int Minerals = 0; // selected item
    int OctSheet = 0; // 0 "di-", 1 "tri-"
    bool OctSheetEnabled = false;
    TEditState oct_Fe_cont{"0"};
    TEditState K_cont{"0.89"};
    TEditState Na_exch_cont{"0"};
    TEditState chlorite_Fe_cont{"0"};
    int cation_type = CationNa;
    bool CationTypeEnabled = true;
    bool RefineEnabled = true;

    int StructureIndex = 0;
    double D001 = 7.16;

    // The last validated contents.
    double OctFeTwice = 0.0; // twice the entered octahedral Fe
    double OctFeMax = 2.0;   // 2 for "di-", 3 for "tri-"
    double KContent = 0.89;
    double ChloriteFe = 0.0;
    double CationContent = 0.0; // after the conversion to Na-equivalents

    // Set when the G² curve has to be computed and drawn again; the window clears it.
    bool G2CurveRequested = false;

    const TLayerStructure& StructureInUse() const { return Structures[StructureIndex]; }
};

// Sets the structure, D001 and the edits from the selected mineral. The group "Oct. sheet" is
// set here for the minerals with a fixed sheet; in the window that would start a nested run from
// the group, which must not compute the curve a second time: such a run (sender OctSheet with a
// fixed-sheet mineral) requests no curve.
void MineralsClick(TG2Tab& tab, TG2Sender sender);

// The change handler of the four edits and the click handler of cation_type: validates the
// enabled edits, stores their values and enables Refine exactly when all are valid.
void oct_Fe_contChange(TG2Tab& tab);

// Writes the enabled edits' values into the structure in use (illite's K into the illite
// structure) and requests the curve.
void RefineBtnClick(TG2Tab& tab);

// G² of the structure in use at Bragg angle theta (degrees).
double StructureFactorSquared(const TG2Tab& tab, double theta, double wavelength);

// CurveBuffer[i] := G² at point i, CurveMax := a third of the largest value.
void ComputeG2Curve(const TG2Tab& tab, const TChart& chart, TCurveBuffer& curve);

// PaintBoxG2Paint: "Please wait", the computation, the curve.
void PaintBoxG2Paint(TCanvas& canvas, int width, int height, const TG2Tab& tab, const TChart& chart,
                     TCurveBuffer& curve);

} // namespace dorvane
