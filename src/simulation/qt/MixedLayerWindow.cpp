/*
 * Shows and edits the parameters of a mixed-layer simulation in a dialog, while the parameters,
 * problem texts and results themselves live in logic_. A user's change goes from a widget's signal
 * to a method of logic_, together with the program state and the host, and SyncControls then reads
 * the model back into the widgets. The widgets hold no state of their own that counts: what they
 * show is overwritten at the next sync. Construction has a fixed order: the edits first, then the
 * groups that place them, then the access keys and spoken names, and last the first sync.
 */
#include "simulation/qt/MixedLayerWindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace dorvane {

namespace {

// Takes the bytes as UTF-8, as QString::fromStdString does, so texts from the model must be in
// that encoding.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The items follow the order of MineralItems, so a combo index is directly the value of
// TLayerKind::Mineral; sorting or filtering the list here would make SyncControls select the wrong
// mineral. The name is what NameControls later finds the combo by.
QComboBox* MineralCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    for (const TMineralItem& item : MineralItems)
        combo->addItem(item.Caption);
    return combo;
}

// Item 0 is "di-" and item 1 "tri-", the coding of TLayerKind::OctSheet, so the index needs no
// translation in either direction.
QComboBox* SheetCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems({"di-", "tri-"});
    return combo;
}

} // namespace

// Keeps references to the state and the host, so both must outlive the window. With Qt::Dialog it
// is a window of its own even when it has a parent, which still owns it.
MixedLayerWindow::MixedLayerWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog), state_(state), host_(host) {
    setObjectName("MixedLayersForm");
    setWindowTitle(MixedLayerCaption);
    // Must come before the Build calls below: they take the edits from the array by Edit() and
    // only place them in their layouts.
    BuildEdits();
    auto* column = new QVBoxLayout(this);
    column->addWidget(BuildLayers());
    column->addWidget(BuildStacking());
    column->addWidget(BuildThickness());
    column->addWidget(BuildInstrument());
    column->addWidget(BuildSecondDiffractogram());
    column->addWidget(BuildFit());
    ProblemLabel = new QLabel(this);
    ProblemLabel->setObjectName("ProblemLabel");
    ProblemLabel->setStyleSheet("color: #b00000");
    column->addWidget(ProblemLabel);
    column->addLayout(BuildButtons());
    // Looks the controls up by object name, so it can run only once all groups and buttons exist.
    NameControls();
    // Fills the controls from the model's initial values; it touches widgets of each group, so it
    // stays last.
    SyncControls();
}

// Replaces the plain captions given at construction by ones with access keys, and sets the names
// for assistive tools. The lookup goes by object name through all levels of children, and a name
// that matches nothing is skipped silently, so a renamed control loses its key or spoken name
// without an error.
void MixedLayerWindow::NameControls() {
    // The access keys, each letter once in the window.
    const std::pair<const char*, const char*> keys[] = {
        {"FitBtn", "&Fit"},
        {"KeepBtn", "&Keep as pattern"},
        {"SaveBtn", "&Save..."},
        {"LoadBtn", "&Load..."},
        {"CloseBtn", "&Close"},
        {"R0", "R&0 (random)"},
        {"R1", "R&1"},
        {"R2", "R&2 (AAB)"},
        {"R3", "R&3 (AAAB)"},
        {"LogNormal", "Log-&normal"},
        {"Range", "&Range"},
        {"IrradiatedLength", "&Irradiated length (pattern not LB-corrected)"},
        {"RefineD001", "Refin&e d001 too"},
    };
    for (const auto& [name, caption] : keys)
        if (auto* b = findChild<QAbstractButton*>(name)) b->setText(caption);
    // A QGroupBox is not a QAbstractButton, so the lookup above would not find it and its title is
    // set here.
    SecondGroup->setTitle("Second &pattern of the sample, fitted together");
    // What a screen reader says of each field: its own name, not the group's.
    const std::pair<const char*, const char*> spoken[] = {
        {"LayerA", "Layer A"},
        {"SheetA", "Octahedral sheet of A"},
        {"D001A", "d001 of A in angstrom"},
        {"LayerB", "Layer B"},
        {"SheetB", "Octahedral sheet of B"},
        {"D001B", "d001 of B in angstrom"},
        {"LayerUnit", "Stacking unit"},
        {"Faces", "Stack faces"},
        {"FractionBar", "Fraction of A"},
        {"FractionA", "Fraction of A"},
        {"JunctionBB", "Probability of B after B with R1"},
        {"MeanLayers", "Mean number of layers per stack"},
        {"Beta2", "Beta squared of the log-normal number of layers"},
        {"MinLayers", "Least number of layers per stack"},
        {"MaxLayers", "Most number of layers per stack"},
        {"LpOption", "Lp factor"},
        {"GoniometerRadius", "Goniometer radius in cm"},
        {"Slit", "Slit in degrees"},
        {"SampleLength", "Sample length in cm"},
        {"Scale", "Scale"},
        {"Background", "Background"},
        {"SecondPattern", "Second pattern"},
        {"SecondLayerB", "Layer B of the second pattern"},
        {"SecondSheetB", "Octahedral sheet of B of the second pattern"},
        {"SecondD001B", "d001 of B of the second pattern in angstrom"},
        {"SecondD001A", "d001 of A of the second pattern in angstrom"},
        {"SecondScale", "Scale of the second pattern"},
        {"SecondBackground", "Background of the second pattern"},
    };
    for (const auto& [name, text] : spoken)
        if (auto* w = findChild<QWidget*>(name)) w->setAccessibleName(text);
}

// Null until BuildEdits has run.
QLineEdit* MixedLayerWindow::Edit(TMixedLayerEdit e) const {
    return Edits[static_cast<int>(e)];
}

// The common path of a user's change: the model first, then the whole window from the model, since
// one change can alter other fields, what is enabled and the problem text. The action runs before
// this returns, so the callers' lambdas may capture their locals by reference.
void MixedLayerWindow::Forward(const std::function<void()>& action) {
    action();
    SyncControls();
}

// Creates the number fields in one array indexed by TMixedLayerEdit, with the window as first
// parent; the group layouts that take them in later make the group their parent.
void MixedLayerWindow::BuildEdits() {
    // The position in this list is cast to TMixedLayerEdit below, so the names must stay in the
    // order of that enum. Swapping two would not fail to build, but the spoken names would go to
    // the wrong fields.
    const char* names[MixedLayerEditCount] = {
        "D001A",        "D001B",       "FractionA",   "JunctionBB",  "MeanLayers",       "Beta2",
        "MinLayers",    "MaxLayers",   "Scale",       "Background",  "GoniometerRadius", "Slit",
        "SampleLength", "SecondD001A", "SecondD001B", "SecondScale", "SecondBackground"};
    for (int e = 0; e < MixedLayerEditCount; ++e) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(names[e]);
        // The limit also cuts text set by the program, so a model text of more than 16 characters
        // would not be shown whole.
        edit->setMaxLength(16);
        edit->setFixedWidth(80);
        const auto which = static_cast<TMixedLayerEdit>(e);
        // textEdited comes only from the user's typing and not from setText, so SyncControls can
        // write the fields without calling back into the model. The lambda copies which, as the
        // loop variable is gone when the signal arrives.
        connect(edit, &QLineEdit::textEdited, this, [this, which](const QString& text) {
            Forward([&] { logic_.EditChange(state_, host_, which, text.toStdString()); });
        });
        Edits[e] = edit;
    }
}

QGroupBox* MixedLayerWindow::BuildLayers() {
    auto* layers = new QGroupBox("Layers", this);
    auto* grid = new QGridLayout(layers);
    LayerA = MineralCombo(layers, "LayerA");
    LayerB = MineralCombo(layers, "LayerB");
    SheetA = SheetCombo(layers, "SheetA");
    SheetB = SheetCombo(layers, "SheetB");
    grid->addWidget(new QLabel("A:", layers), 0, 0);
    grid->addWidget(LayerA, 0, 1);
    grid->addWidget(SheetA, 0, 2);
    grid->addWidget(new QLabel("d001 [A]:", layers), 0, 3);
    grid->addWidget(Edit(TMixedLayerEdit::D001A), 0, 4);
    grid->addWidget(new QLabel("B:", layers), 1, 0);
    grid->addWidget(LayerB, 1, 1);
    grid->addWidget(SheetB, 1, 2);
    grid->addWidget(new QLabel("d001 [A]:", layers), 1, 3);
    grid->addWidget(Edit(TMixedLayerEdit::D001B), 1, 4);
    LayerUnit = new QComboBox(layers);
    LayerUnit->setObjectName("LayerUnit");
    // The order is the reverse of TLayerUnit, where SplitInterlayer is 0: item 0 here is
    // WholeInterlayer and item 1 SplitInterlayer. Both the handler below and SyncControls
    // translate by hand, and a cast of the index would exchange the two.
    LayerUnit->addItems({"Sheets with whole interlayers", "Layers with split interlayers"});
    grid->addWidget(new QLabel("Stacking unit:", layers), 2, 0, 1, 2);
    grid->addWidget(LayerUnit, 2, 2, 1, 3);
    Faces = new QComboBox(layers);
    Faces->setObjectName("Faces");
    Faces->addItems({"Half an interlayer on each face", "Bare bottom, whole interlayer on top"});
    Faces->setToolTip("What the outer faces of a stack carry: half an interlayer each "
                      "(centrosymmetric), or each layer with its whole interlayer above it");
    grid->addWidget(new QLabel("Stack faces:", layers), 3, 0, 1, 2);
    grid->addWidget(Faces, 3, 2, 1, 3);
    // One pair of handlers serves both layers: a is true for A and false for B, and is captured by
    // value because it ends with the loop. activated is sent only for a user's choice, so
    // setCurrentIndex in SyncControls does not come back here.
    for (const bool a : {true, false}) {
        connect(a ? LayerA : LayerB, &QComboBox::activated, this, [this, a](int item) {
            Forward([&] { logic_.LayerChange(state_, host_, a, item); });
        });
        connect(a ? SheetA : SheetB, &QComboBox::activated, this, [this, a](int item) {
            Forward([&] { logic_.SheetChange(state_, host_, a, item); });
        });
    }
    // Item 1 gives SplitInterlayer and any other index WholeInterlayer, the inverse of the test in
    // SyncControls; a third item would need both places changed.
    connect(LayerUnit, &QComboBox::activated, this, [this](int item) {
        Forward([&] {
            logic_.LayerUnitChange(state_, host_,
                                   item == 1 ? TLayerUnit::SplitInterlayer
                                             : TLayerUnit::WholeInterlayer);
        });
    });
    connect(Faces, &QComboBox::activated, this, [this](int item) {
        Forward([&] {
            logic_.FacesChange(state_, host_,
                               item == 1 ? TStackFaces::WholeAbove : TStackFaces::HalfInterlayers);
        });
    });
    return layers;
}

// The fraction of A has two controls, the bar and the edit, that write the same parameter; the
// ordering buttons carry the Reichweite as their id.
QGroupBox* MixedLayerWindow::BuildStacking() {
    auto* stacking = new QGroupBox("Stacking", this);
    auto* grid = new QGridLayout(stacking);
    FractionBar = new QSlider(Qt::Horizontal, stacking);
    FractionBar->setObjectName("FractionBar");
    FractionBar->setRange(0, FractionSteps);
    // A click beside the handle or a page key moves the bar by 50 of its FractionSteps positions.
    FractionBar->setPageStep(50);
    grid->addWidget(new QLabel("Fraction of A:", stacking), 0, 0);
    grid->addWidget(FractionBar, 0, 1, 1, 3);
    grid->addWidget(Edit(TMixedLayerEdit::FractionA), 0, 4);
    // The position is turned into text and sent as if typed into the FractionA field, so bar and
    // field share one path through the model. Unlike textEdited, valueChanged also fires when the
    // program moves the bar, which is why SyncControls blocks it.
    connect(FractionBar, &QSlider::valueChanged, this, [this](int v) {
        Forward([&] {
            logic_.EditChange(state_, host_, TMixedLayerEdit::FractionA,
                              TMixedLayerModel::FractionTextAt(v));
        });
    });
    Ordering = new QButtonGroup(stacking);
    const struct {
        const char* Caption;
        const char* Name;
        const char* Tip;
    } orders[] = {
        {"R0 (random)", "R0", nullptr},
        {"R1", "R1", nullptr},
        {"R2 (AAB)", "R2",
         "Every B followed by at least two A (IIS ordering); fraction of A from 2/3"},
        {"R3 (AAAB)", "R3",
         "Every B followed by at least three A (IIIS ordering); fraction of A from 3/4"},
    };
    for (int r = 0; r < 4; ++r) {
        auto* button = new QRadioButton(orders[r].Caption, stacking);
        button->setObjectName(orders[r].Name);
        if (orders[r].Tip) button->setToolTip(orders[r].Tip);
        // The id r is the Reichweite itself, 0 to 3: idClicked hands it to the model and
        // SyncControls finds the button by it. The order of the table above is therefore fixed.
        Ordering->addButton(button, r);
        grid->addWidget(button, 1, r);
    }
    grid->addWidget(new QLabel("P(BB) with R1:", stacking), 2, 0, 1, 4, Qt::AlignRight);
    grid->addWidget(Edit(TMixedLayerEdit::JunctionBB), 2, 4);
    connect(Ordering, &QButtonGroup::idClicked, this,
            [this](int r) { Forward([&] { logic_.ReichweiteChange(state_, host_, r); }); });
    return stacking;
}

// The two modes are exclusive through the button group, with id 0 for the log-normal and 1 for the
// range. From and to sit in the row of the range, but the log-normal is cut off at the same two
// limits.
QGroupBox* MixedLayerWindow::BuildThickness() {
    auto* thickness = new QGroupBox("Layers per stack", this);
    auto* grid = new QGridLayout(thickness);
    ThicknessMode = new QButtonGroup(thickness);
    auto* logNormal = new QRadioButton("Log-normal", thickness);
    auto* range = new QRadioButton("Range", thickness);
    logNormal->setObjectName("LogNormal");
    range->setObjectName("Range");
    ThicknessMode->addButton(logNormal, 0);
    ThicknessMode->addButton(range, 1);
    grid->addWidget(logNormal, 0, 0);
    grid->addWidget(new QLabel("Mean:", thickness), 0, 1, Qt::AlignRight);
    grid->addWidget(Edit(TMixedLayerEdit::MeanLayers), 0, 2);
    grid->addWidget(new QLabel("Beta^2:", thickness), 0, 3, Qt::AlignRight);
    grid->addWidget(Edit(TMixedLayerEdit::Beta2), 0, 4);
    grid->addWidget(range, 1, 0);
    grid->addWidget(new QLabel("From:", thickness), 1, 1, Qt::AlignRight);
    grid->addWidget(Edit(TMixedLayerEdit::MinLayers), 1, 2);
    grid->addWidget(new QLabel("to:", thickness), 1, 3, Qt::AlignRight);
    grid->addWidget(Edit(TMixedLayerEdit::MaxLayers), 1, 4);
    connect(ThicknessMode, &QButtonGroup::idClicked, this, [this](int mode) {
        Forward([&] {
            logic_.ThicknessModeChange(
                state_, host_, mode == 1 ? TThicknessMode::Range : TThicknessMode::LogNormal);
        });
    });
    return thickness;
}

QGroupBox* MixedLayerWindow::BuildInstrument() {
    auto* instrument = new QGroupBox("Instrument", this);
    auto* grid = new QGridLayout(instrument);
    // Items are translated by LpOfItem and ItemOfLp and not by a cast, because TLpOption also has
    // LpNone, which this list does not offer.
    LpOption = new QComboBox(instrument);
    LpOption->setObjectName("LpOption");
    LpOption->addItems({"Lp1", "Lp2", "Lp3"});
    grid->addWidget(new QLabel("Lp factor:", instrument), 0, 0);
    grid->addWidget(LpOption, 0, 1);
    IrradiatedLength = new QCheckBox("Irradiated length (pattern not LB-corrected)", instrument);
    IrradiatedLength->setObjectName("IrradiatedLength");
    grid->addWidget(IrradiatedLength, 0, 2, 1, 4);
    grid->addWidget(new QLabel("Goniometer radius [cm]:", instrument), 1, 0);
    grid->addWidget(Edit(TMixedLayerEdit::GoniometerRadius), 1, 1);
    grid->addWidget(new QLabel("Slit [deg]:", instrument), 1, 2, Qt::AlignRight);
    grid->addWidget(Edit(TMixedLayerEdit::Slit), 1, 3);
    grid->addWidget(new QLabel("Sample length [cm]:", instrument), 1, 4, Qt::AlignRight);
    grid->addWidget(Edit(TMixedLayerEdit::SampleLength), 1, 5);
    grid->addWidget(new QLabel("Scale:", instrument), 2, 0);
    grid->addWidget(Edit(TMixedLayerEdit::Scale), 2, 1);
    grid->addWidget(new QLabel("Background:", instrument), 2, 2, Qt::AlignRight);
    grid->addWidget(Edit(TMixedLayerEdit::Background), 2, 3);
    connect(LpOption, &QComboBox::activated, this, [this](int item) {
        Forward([&] { logic_.LpChange(state_, host_, TMixedLayerModel::LpOfItem(item)); });
    });
    // clicked rather than toggled: it is not sent when SyncControls calls setChecked, so showing
    // the model's value does not count as a change.
    connect(IrradiatedLength, &QCheckBox::clicked, this, [this](bool on) {
        Forward([&] { logic_.IrradiatedLengthChange(state_, host_, on); });
    });
    return instrument;
}

// The check box in the group's title switches the joint fit's second pattern on and off. The group
// starts unchecked, and Qt disables the children of an unchecked checkable group, so the fields
// cannot be used until it is on.
QGroupBox* MixedLayerWindow::BuildSecondDiffractogram() {
    SecondGroup = new QGroupBox("Second pattern of the sample, fitted together", this);
    SecondGroup->setObjectName("SecondGroup");
    SecondGroup->setCheckable(true);
    SecondGroup->setChecked(false);
    SecondGroup->setToolTip("The same sample in its other state (air-dried or glycolated): the "
                            "stacking is shared, layer B, scale and background are its own");
    auto* grid = new QGridLayout(SecondGroup);
    SecondDiffractogram = new QComboBox(SecondGroup);
    SecondDiffractogram->setObjectName("SecondPattern");
    SecondDiffractogram->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SecondLayerB = MineralCombo(SecondGroup, "SecondLayerB");
    SecondSheetB = SheetCombo(SecondGroup, "SecondSheetB");
    grid->addWidget(new QLabel("Pattern:", SecondGroup), 0, 0);
    grid->addWidget(SecondDiffractogram, 0, 1, 1, 5);
    grid->addWidget(new QLabel("B:", SecondGroup), 1, 0);
    grid->addWidget(SecondLayerB, 1, 1);
    grid->addWidget(SecondSheetB, 1, 2);
    grid->addWidget(new QLabel("d001 [A]:", SecondGroup), 1, 3, Qt::AlignRight);
    grid->addWidget(Edit(TMixedLayerEdit::SecondD001B), 1, 4);
    grid->addWidget(new QLabel("d001 of A [A]:", SecondGroup), 2, 3, Qt::AlignRight);
    grid->addWidget(Edit(TMixedLayerEdit::SecondD001A), 2, 4);
    grid->addWidget(new QLabel("Scale:", SecondGroup), 2, 0);
    // A layout without a parent: its fields get SecondGroup as parent when addLayout puts it into
    // the grid.
    auto* levels = new QHBoxLayout;
    levels->addWidget(Edit(TMixedLayerEdit::SecondScale));
    levels->addWidget(new QLabel("Background:", SecondGroup));
    levels->addWidget(Edit(TMixedLayerEdit::SecondBackground));
    levels->addStretch();
    grid->addLayout(levels, 2, 1, 1, 2);
    connect(SecondGroup, &QGroupBox::clicked, this, [this](bool on) {
        Forward([&] { logic_.SecondDiffractogramChange(state_, host_, on); });
    });
    connect(SecondDiffractogram, &QComboBox::activated, this, [this](int item) {
        Forward([&] {
            // The pattern's index is stored as the item's data, because the position in the list
            // need not equal it: if the choices were patterns 0 and 2, item 1 would stand for
            // pattern 2.
            logic_.SecondDiffractogramChoose(state_, host_,
                                             SecondDiffractogram->itemData(item).toInt());
        });
    });
    connect(SecondLayerB, &QComboBox::activated, this,
            [this](int item) { Forward([&] { logic_.SecondLayerChange(state_, host_, item); }); });
    connect(SecondSheetB, &QComboBox::activated, this,
            [this](int item) { Forward([&] { logic_.SecondSheetChange(state_, host_, item); }); });
    return SecondGroup;
}

QGroupBox* MixedLayerWindow::BuildFit() {
    auto* fit = new QGroupBox("Fit over the zoomed range", this);
    auto* column = new QVBoxLayout(fit);
    RefineD001 = new QCheckBox("Refine d001 too", fit);
    RefineD001->setObjectName("RefineD001");
    // Calls the model without Forward, so the window is not synced after this click; the check box
    // already shows its new state.
    connect(RefineD001, &QCheckBox::clicked, this,
            [this](bool on) { logic_.RefineD001Change(on); });
    ResultLabel = new QLabel(fit);
    ResultLabel->setObjectName("ResultLabel");
    ResultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The least height for short results; SyncControls raises it when the result has more lines
    // than fit.
    ResultLabel->setMinimumHeight(100);
    ResultLabel->setMinimumWidth(360);
    ResultLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    column->addWidget(RefineD001);
    column->addWidget(ResultLabel);
    return fit;
}

// Fit changes parameters and results and so goes through Forward, while Keep calls the model
// alone. Save, Load and Close have methods of their own.
QHBoxLayout* MixedLayerWindow::BuildButtons() {
    const auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    FitBtn = button("Fit", "FitBtn");
    KeepBtn = button("Keep as pattern", "KeepBtn");
    SaveBtn = button("Save...", "SaveBtn");
    LoadBtn = button("Load...", "LoadBtn");
    CloseBtn = button("Close", "CloseBtn");
    connect(FitBtn, &QPushButton::clicked, this, [this] {
        // The cursor stays until the fit has returned and the window has been synced with its
        // result, since both happen inside Forward.
        setCursor(Qt::WaitCursor);
        Forward([&] { logic_.FitBtnClick(state_, host_); });
        unsetCursor();
    });
    connect(KeepBtn, &QPushButton::clicked, this, [this] { logic_.KeepBtnClick(state_, host_); });
    connect(SaveBtn, &QPushButton::clicked, this, &MixedLayerWindow::SaveBtnClick);
    connect(LoadBtn, &QPushButton::clicked, this, &MixedLayerWindow::LoadBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &MixedLayerWindow::CloseBtnClick);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {FitBtn, KeepBtn, SaveBtn, LoadBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    return buttons;
}

// A second call while the window is visible only brings it to the front, without opening the model
// again or touching the fields.
void MixedLayerWindow::Open() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // When the model refuses to open, the window stays hidden and the controls are left as they
    // were.
    if (!logic_.Open(state_, host_)) return;
    // Before show, so the window appears with the current values; the open patterns and parameters
    // may have changed while it was hidden.
    SyncControls();
    show();
}

// Only hides: the window and logic_ live on, so the parameters are still there at the next Open.
// hide() sends no close event, so the model is told once and not a second time by closeEvent.
void MixedLayerWindow::CloseBtnClick() {
    logic_.CloseBtnClick(state_, host_);
    hide();
}

void MixedLayerWindow::SaveBtnClick() {
    logic_.SaveBtnClick(state_, host_);
}

// A load can replace the parameters, so the controls are read back from the model as Forward would
// do; saving needs no such step.
void MixedLayerWindow::LoadBtnClick() {
    logic_.LoadBtnClick(state_, host_);
    SyncControls();
}

void MixedLayerWindow::closeEvent(QCloseEvent* event) {
    // The window manager's close box takes the curve away like Close.
    logic_.CloseBtnClick(state_, host_);
    // Accepting lets Qt hide the window; the object is kept unless it has been set to delete
    // itself on close.
    event->accept();
}

// Writes the model into the controls and never the other way. It runs after each forwarded change,
// so setting a control here must not send a change back: most signals used are sent for user
// actions only, and the one that is not, the bar's, is blocked.
void MixedLayerWindow::SyncControls() {
    const TMixedLayerModel& m = logic_;
    const TMixedLayerParams& p = m.Params;
    for (int e = 0; e < MixedLayerEditCount; ++e) {
        const auto edit = static_cast<TMixedLayerEdit>(e);
        // The comparison avoids setting equal text again, which would move the cursor and clear
        // the undo history. A field with the focus may differ from the model, as with a half-typed
        // number, and is brought into line by the first sync after it loses the focus.
        const QString text = Q(m.EditText(edit));
        // The edit being typed into keeps its text and cursor.
        if (Edits[e]->text() != text && !Edits[e]->hasFocus()) Edits[e]->setText(text);
        Edits[e]->setEnabled(m.EditEnabled(edit));
    }
    {
        // Without the block, setValue would send valueChanged, and the handler would write the
        // bar's position back as the fraction: a value typed finer than the bar's steps would be
        // replaced by the nearest step, and the sync would call itself.
        const QSignalBlocker block(FractionBar);
        // While the user drags the handle the bar leads, and moving it from the model would pull
        // it from under the mouse.
        if (!FractionBar->isSliderDown()) FractionBar->setValue(m.FractionPosition());
    }
    LayerA->setCurrentIndex(p.A.Mineral);
    LayerB->setCurrentIndex(p.B.Mineral);
    // Enables the combo and shows the sheet as the model gives them, not from OctSheet directly,
    // since a mineral with a fixed sheet ignores that field.
    const auto sheet = [&m](QComboBox* combo, TMixedLayerSheet which) {
        combo->setEnabled(m.SheetEnabled(which));
        combo->setCurrentIndex(m.SheetShown(which));
    };
    sheet(SheetA, TMixedLayerSheet::A);
    sheet(SheetB, TMixedLayerSheet::B);
    LayerUnit->setCurrentIndex(p.Unit == TLayerUnit::SplitInterlayer ? 1 : 0);
    Faces->setCurrentIndex(p.Faces == TStackFaces::WholeAbove ? 1 : 0);
    // button() returns null for an id it does not know, so the Reichweite in the model must be 0
    // to 3.
    Ordering->button(p.Reichweite)->setChecked(true);
    ThicknessMode->button(p.Thickness.Mode == TThicknessMode::LogNormal ? 0 : 1)->setChecked(true);
    LpOption->setCurrentIndex(TMixedLayerModel::ItemOfLp(p.Lp));
    IrradiatedLength->setChecked(p.IrradiatedLength);
    RefineD001->setChecked(m.RefineD001);
    {
        // The patterns the second can be, as they are open now.
        const QSignalBlocker block(SecondDiffractogram);
        // The list is rebuilt at each sync because patterns can be opened or closed between two of
        // them; the selection is lost with it and restored below from the stored index.
        SecondDiffractogram->clear();
        for (const auto& [index, label] : m.SecondChoices(state_))
            SecondDiffractogram->addItem(Q(label), index);
        // findData gives −1 when the chosen pattern is not among the choices, and the combo then
        // shows no selection.
        SecondDiffractogram->setCurrentIndex(
            SecondDiffractogram->findData(m.SecondDiffractogramIndex));
        SecondGroup->setChecked(m.SecondOn);
        SecondLayerB->setCurrentIndex(m.SecondParams.B.Mineral);
        // After the group's setChecked, which itself enables or disables the children, so that the
        // model has the last word on this combo.
        sheet(SecondSheetB, TMixedLayerSheet::SecondB);
    }
    // An empty problem clears the label but leaves it in the layout.
    ProblemLabel->setText(Q(m.Problem));
    QStringList lines;
    for (const std::string& line : m.ResultLines)
        lines << Q(line);
    ResultLabel->setText(lines.join('\n'));
    // The result of a joint fit has more lines: the window grows to show them all.
    ResultLabel->setMinimumHeight(
        std::max(100, ResultLabel->fontMetrics().lineSpacing() * (int(lines.size()) + 1)));
    // Load and Close are left out and stay usable when the model does not allow the other actions.
    for (QPushButton* b : {FitBtn, KeepBtn, SaveBtn})
        b->setEnabled(m.ActionsEnabled());
}

} // namespace dorvane
