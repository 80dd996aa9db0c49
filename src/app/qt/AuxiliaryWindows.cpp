#include "app/qt/AuxiliaryWindows.h"

#include "app/MainWindowModel.h"
#include "app/qt/MainWindow.h"
#include "app/qt/RadiationWindow.h"
#include "app/qt/UserGuideWindow.h"
#include "interaction/qt/DetailsWindow.h"
#include "interaction/qt/RangeWindow.h"
#include "interaction/qt/SeriesOrderWindow.h"
#include "methods/qt/IlliteWindow.h"
#include "methods/qt/LpG2Window.h"
#include "methods/qt/MeringWindow.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "minerals/qt/LineStyleWindow.h"
#include "minerals/qt/UsedLinesWindow.h"
#include "output/qt/PageSetupWindow.h"
#include "processing/qt/BackgroundWindow.h"
#include "processing/qt/ResizeWindow.h"
#include "processing/qt/SmoothWindow.h"
#include "simulation/qt/MixedLayerWindow.h"
#include "state/WindowNames.h"

namespace dorvane {

namespace {

// A row for windows of type W, which most windows build from the state and the host.
template <class W>
AuxiliaryWindowRow Row(const std::string& name, Placing place, AdoptionRule adopt,
                       std::function<void(W&, const TProgramState&)> open,
                       std::function<std::unique_ptr<W>(MainWindow&)> build = {}) {
    if constexpr (std::is_constructible_v<W, TProgramState&, TUiHost&>) {
        if (!build)
            build = [](MainWindow& main) { return std::make_unique<W>(main.State(), main.Host()); };
    }
    return {&name,
            std::type_index(typeid(W)),
            [build](MainWindow& main) -> std::unique_ptr<QWidget> { return build(main); },
            place,
            std::move(adopt),
            [open](QWidget& window, const TProgramState& state) {
                open(static_cast<W&>(window), state);
            }};
}

// For the windows that have no opening of their own.
void ShowInFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

std::unique_ptr<RadiationWindow> BuildRadiation(MainWindow& main) {
    auto radiation = std::make_unique<RadiationWindow>();
    radiation->OnOk = [&main](int lamp, const std::string& otherText) {
        const bool applied = RadiationWindowOk(main.State(), main.Host(), lamp, otherText);
        // The d under the pointer follows the new wavelength at once.
        if (applied) main.RefreshReadOut();
        return applied;
    };
    radiation->OnAbandon = [&main] { ApplyRadiation(main.State(), main.Host()); };
    return radiation;
}

// The Reichweite page leaves the main window usable, so that more reflections can be chosen.
Adoption LpG2Adoption(const TProgramState& state) {
    return state.Interaction.LpG2Opening == TLpG2Opening::Reichweite ? Adoption::BeforeOpening
                                                                     : Adoption::AfterOpening;
}

std::vector<AuxiliaryWindowRow> Rows() {
    using enum Placing;
    using enum Adoption;
    return {
        Row<RadiationWindow>(
            RadiationWindowName, Centred, AfterOpening,
            [](RadiationWindow& w, const TProgramState& s) {
                w.SetItemIndex(s.TLampIndex);
                w.SetOtherText(RadiationWindowOtherText(s));
                ShowInFront(w);
            },
            BuildRadiation),
        Row<DetailsWindow>(DetailsWindowName, Centred, AfterOpening,
                           [](DetailsWindow& w, const TProgramState& s) {
                               w.SetOptions(s.Interaction.Options);
                               ShowInFront(w);
                           }),
        Row<SeriesOrderWindow>(SeriesOrderWindowName, Centred, AfterOpening,
                               [](SeriesOrderWindow& w, const TProgramState&) { ShowInFront(w); }),
        Row<RangeWindow>(RangeWindowName, Centred, AfterOpening,
                         [](RangeWindow& w, const TProgramState&) { w.Open(); }),
        Row<SmoothWindow>(SmoothWindowName, Centred, AfterOpening,
                          [](SmoothWindow& w, const TProgramState&) { w.ShowFromMenu(); }),
        Row<ResizeWindow>(ResizeWindowName, AsLeft, None,
                          [](ResizeWindow& w, const TProgramState&) { w.ShowFromMenu(); }),
        Row<LpG2Window>(LpG2WindowName, CentredWhenHidden, LpG2Adoption,
                        [](LpG2Window& w, const TProgramState&) { w.Open(); }),
        Row<IlliteWindow>(IlliteWindowName, Centred, AfterOpening,
                          [](IlliteWindow& w, const TProgramState&) { w.Open(); }),
        Row<MeringWindow>(MeringWindowName, Centred, AfterOpening,
                          [](MeringWindow& w, const TProgramState&) { w.Open(); }),
        Row<AssociatedMineralsWindow>(
            AssociatedMineralsWindowName, AsLeft, None,
            [](AssociatedMineralsWindow& w, const TProgramState&) { w.Open(); }),
        Row<PageSetupWindow>(PageSetupWindowName, Centred, AfterOpening,
                             [](PageSetupWindow& w, const TProgramState&) { w.ShowFromMenu(); }),
        Row<BackgroundWindow>(BackgroundWindowName, AsLeft, None,
                              [](BackgroundWindow& w, const TProgramState&) { w.ShowFromMenu(); }),
        Row<LineStyleWindow>(LineStyleWindowName, Centred, AfterOpening,
                             [](LineStyleWindow& w, const TProgramState&) { w.Open(); }),
        // Also opened from Associated minerals.
        Row<UsedLinesWindow>(UsedLinesWindowName, CentredWhenHidden, BeforeOpening,
                             [](UsedLinesWindow& w, const TProgramState&) { w.Open(); }),
        // It leaves the main window usable, so that the chart can be zoomed to the range to fit.
        Row<MixedLayerWindow>(MixedLayerWindowName, BesideWhenHidden, BeforeOpening,
                              [](MixedLayerWindow& w, const TProgramState&) { w.Open(); }),
        // Read beside the work: the main window stays usable.
        Row<UserGuideWindow>(UserGuideWindowName, CentredWhenHidden, None,
                             [](UserGuideWindow& w, const TProgramState&) { ShowInFront(w); }),
    };
}

} // namespace

const std::vector<AuxiliaryWindowRow>& AuxiliaryWindows() {
    static const std::vector<AuxiliaryWindowRow> rows = Rows();
    return rows;
}

const AuxiliaryWindowRow* FindAuxiliaryWindow(const std::string& name) {
    for (const AuxiliaryWindowRow& row : AuxiliaryWindows())
        if (*row.Name == name) return &row;
    return nullptr;
}

const AuxiliaryWindowRow* FindAuxiliaryWindow(std::type_index type) {
    for (const AuxiliaryWindowRow& row : AuxiliaryWindows())
        if (row.Type == type) return &row;
    return nullptr;
}

} // namespace dorvane
