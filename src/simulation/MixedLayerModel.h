#pragma once
// The rules of the "Simulate mixed layers" window without widgets: the parameters as the
// user edits them, the curve that follows every change, the fit over the zoomed range, keeping
// the curve as a pattern and the parameters as a text file. The Qt window (qt/MixedLayerWindow.h)
// shows this state and forwards its events here.

#include "chart/Chart.h"
#include "core/Diffractogram.h"
#include "platform/UiHost.h"
#include "simulation/MixedLayerFit.h"
#include "simulation/MixedLayerSimulation.h"
#include "state/ProgramState.h"

#include <string>
#include <utility>
#include <vector>

namespace dorvane {

inline constexpr const char* MixedLayerCaption = "Dorvane - Simulate mixed layers";
inline constexpr const char* NoDiffractogramForSimulation = "Open a diffractogram first";
inline constexpr const char* SimulatedDiffractogramClosed =
    "The pattern simulated has been closed: choose Methods › Simulate mixed layers… again";
inline constexpr const char* NoSecondDiffractogram = "Open the sample's other pattern first";
inline constexpr const char* ParamsFileFilter =
    "Simulation parameters (*.txt)|*.txt|All files (*)|*";

// Asked before Save writes over a parameter file in place, where the folder allows no new file.
std::string NoSafeParamsSaveQuestion(const std::string& fileName);

// The numeric edits of the window, in this order; the last four are the second pattern's.
enum class TMixedLayerEdit {
    D001A,
    D001B,
    FractionA,
    JunctionBB,
    MeanLayers,
    Beta2,
    MinLayers,
    MaxLayers,
    Scale,
    Background,
    GoniometerRadius,
    Slit,
    SampleLength,
    SecondD001A,
    SecondD001B,
    SecondScale,
    SecondBackground
};
constexpr int MixedLayerEditCount = 17;

// The three sheet choices of the window.
enum class TMixedLayerSheet { A, B, SecondB };

// The fraction-of-A slider: its positions 0 … FractionSteps.
constexpr int FractionSteps = 1000;

class TMixedLayerModel {
  public:
    // Shows the window on the current pattern: starts from the last parameters with the scale
    // and background fitted to the zoomed range. False (and a message) without a pattern.
    bool Open(TProgramState& state, TUiHost& host);
    // Takes the curve away and hides the window.
    void CloseBtnClick(TProgramState& state, TUiHost& host);

    // A numeric edit's change: the curve follows when every edit holds a valid value.
    void EditChange(TProgramState& state, TUiHost& host, TMixedLayerEdit edit,
                    const std::string& text);
    // The layer kinds: choosing a mineral sets its d001 edit to the mineral's.
    void LayerChange(TProgramState& state, TUiHost& host, bool a, int mineral);
    void SheetChange(TProgramState& state, TUiHost& host, bool a, int sheet);
    void ReichweiteChange(TProgramState& state, TUiHost& host, int reichweite);
    void ThicknessModeChange(TProgramState& state, TUiHost& host, TThicknessMode mode);
    void LayerUnitChange(TProgramState& state, TUiHost& host, TLayerUnit unit);
    void FacesChange(TProgramState& state, TUiHost& host, TStackFaces faces);
    void LpChange(TProgramState& state, TUiHost& host, TLpOption lp);
    void IrradiatedLengthChange(TProgramState& state, TUiHost& host, bool on);
    void RefineD001Change(bool on) { RefineD001 = on; }

    // The second pattern of the sample (the air-dried beside the glycolated, or the other way
    // round), simulated with its own layer B, scale and background and fitted together with
    // the first. Turning it on starts its layer B as the other state of the first's smectite
    // and its scale and background matched to the view; false (and nothing changes) when no
    // other pattern is open.
    bool SecondDiffractogramChange(TProgramState& state, TUiHost& host, bool on);
    // The open pattern (0-based) to take as the second; not the first pattern.
    void SecondDiffractogramChoose(TProgramState& state, TUiHost& host, int index);
    void SecondLayerChange(TProgramState& state, TUiHost& host, int mineral);
    void SecondSheetChange(TProgramState& state, TUiHost& host, int sheet);
    // The open patterns the second can be, in order.
    std::vector<int> SecondCandidates(const TProgramState& state) const;
    // The parameters the second pattern is simulated with.
    TMixedLayerParams SecondFullParams() const {
        return JointDiffractogramParams(Params, SecondParams);
    }

    // Refines the parameters over the zoomed range and shows the result.
    void FitBtnClick(TProgramState& state, TUiHost& host);
    // Adds the curve as a new pattern drawn over the one simulated.
    void KeepBtnClick(TProgramState& state, TUiHost& host);

    // Save… and Load…: the file dialogs of the host, then the parameter file (a file over 64 kB
    // is no parameter file and is refused).
    void SaveBtnClick(TProgramState& state, TUiHost& host);
    void LoadBtnClick(TProgramState& state, TUiHost& host);

    std::string ParamsText(const TProgramState& state) const;
    // Takes the parameters of a file's text; a refused text leaves everything as it was and
    // names the problem in a message.
    bool LoadParamsText(TProgramState& state, TUiHost& host, const std::string& text);

    const std::string& EditText(TMixedLayerEdit edit) const {
        return edits_[static_cast<int>(edit)];
    }

    // What the window lets the user change. P(BB) counts only with R1, the mean and β² only
    // with a log-normal thickness, the geometry only with the irradiated length, and the second
    // pattern's values only while it is on.
    bool EditEnabled(TMixedLayerEdit edit) const;
    // A sheet can be chosen for a mineral that has both (and for the second pattern while it is
    // on); the item shown is the kind's sheet, or the mineral's own when it has one only.
    bool SheetEnabled(TMixedLayerSheet sheet) const;
    int SheetShown(TMixedLayerSheet sheet) const;
    // Fit, Keep as pattern and Save… need every edit to hold a valid value.
    bool ActionsEnabled() const { return Problem.empty(); }
    // The slider's position for the fraction of A, and the edit's text for a position.
    int FractionPosition() const;
    static std::string FractionTextAt(int position);
    // The Lp choice's items: Lp1, Lp2, Lp3.
    static TLpOption LpOfItem(int item) {
        return item == 0 ? TLpOption::Lp1 : item == 2 ? TLpOption::Lp3 : TLpOption::Lp2;
    }
    static int ItemOfLp(TLpOption lp) {
        return lp == TLpOption::Lp1 ? 0 : lp == TLpOption::Lp3 ? 2 : 1;
    }
    // The open patterns the second can be, as the window lists them: index and "N: name".
    std::vector<std::pair<int, std::string>> SecondChoices(const TProgramState& state) const;

    bool Visible = false;
    TMixedLayerParams Params; // the last valid parameters
    bool RefineD001 = false;
    std::string Problem;                  // why the edits are not taken, or empty
    std::vector<std::string> ResultLines; // of the last fit
    std::vector<double> Curve;            // the curve of Params on the grid
    int DiffractogramIndex = -1;          // the pattern simulated and fitted

    bool SecondOn = false;
    int SecondDiffractogramIndex = -1;
    // The second pattern's own values (layer kinds, scale, background, irradiated length).
    TMixedLayerParams SecondParams;
    std::vector<double> SecondCurve;

    // The pattern's grid from the chart.
    static TGrid GridOf(const TChart& chart);

  private:
    void SetEditsFromParams();
    // Reads every edit into a copy of Params; empty or the first problem.
    std::string ReadEdits(TMixedLayerParams& into, TMixedLayerParams& second) const;
    void Update(TProgramState& state, TUiHost& host);
    bool DiffractogramValid(const TProgramState& state) const;
    // Forgets the patterns whose curves a close of patterns took off the chart.
    void LetGoOfClosedDiffractograms(const TProgramState& state);
    // Why there is nothing to fit or keep: no pattern open, or the one simulated closed.
    void NoDiffractogramMessage(const TProgramState& state, TUiHost& host) const;
    bool SecondValid(const TProgramState& state) const;
    std::vector<double> Observed(const TProgramState& state, int index) const;
    // The scale and background matched to the view of pattern index.
    void MatchToView(const TProgramState& state, TMixedLayerParams& params, int index);
    // Adds curve as a pattern drawn like pattern `like`; false when it was refused.
    bool Keep(TProgramState& state, TUiHost& host, const std::vector<double>& curve,
              const TMixedLayerParams& params, int like);
    void JointFit(TProgramState& state, TUiHost& host, const TGrid& grid, int first, int count);

    std::string edits_[MixedLayerEditCount];
    std::string fileName_;       // of the last Save or Load
    bool secondKindSet_ = false; // the second pattern's layers chosen (or loaded) already
    TMixedLayerSimulator sim_, secondSim_;
    // The state's counts of closes that took the curves away, as this window last saw them.
    int closesSeen_ = 0;
    int secondClosesSeen_ = 0;
};

} // namespace dorvane
