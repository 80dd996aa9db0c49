#include "simulation/qt/MixedLayerWindow.h"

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

constexpr int FractionSteps = 1000;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QComboBox* MineralCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    for (const TMineralItem& item : MineralItems)
        combo->addItem(item.Caption);
    return combo;
}

QComboBox* SheetCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems({"di-", "tri-"});
    return combo;
}

} // namespace

MixedLayerWindow::MixedLayerWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog), state_(state), host_(host) {
    setObjectName("MixedLayersForm");
    setWindowTitle(MixedLayerCaption);

    const char* editNames[MixedLayerEditCount] = {
        "D001A",        "D001B",       "FractionA",   "JunctionBB",  "MeanLayers",       "Beta2",
        "MinLayers",    "MaxLayers",   "Scale",       "Background",  "GoniometerRadius", "Slit",
        "SampleLength", "SecondD001A", "SecondD001B", "SecondScale", "SecondBackground"};
    for (int e = 0; e < MixedLayerEditCount; ++e) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(editNames[e]);
        edit->setMaxLength(16);
        edit->setFixedWidth(80);
        const auto which = static_cast<TMixedLayerEdit>(e);
        connect(edit, &QLineEdit::textEdited, this, [this, which](const QString& text) {
            logic_.EditChange(state_, host_, which, text.toStdString());
            SyncControls();
        });
        Edits[e] = edit;
    }
    const auto edit = [this](TMixedLayerEdit e) { return Edits[static_cast<int>(e)]; };

    // Layers.
    auto* layers = new QGroupBox("Layers", this);
    auto* layersGrid = new QGridLayout(layers);
    LayerA = MineralCombo(layers, "LayerA");
    LayerB = MineralCombo(layers, "LayerB");
    SheetA = SheetCombo(layers, "SheetA");
    SheetB = SheetCombo(layers, "SheetB");
    layersGrid->addWidget(new QLabel("A:", layers), 0, 0);
    layersGrid->addWidget(LayerA, 0, 1);
    layersGrid->addWidget(SheetA, 0, 2);
    layersGrid->addWidget(new QLabel("d001 [A]:", layers), 0, 3);
    layersGrid->addWidget(edit(TMixedLayerEdit::D001A), 0, 4);
    layersGrid->addWidget(new QLabel("B:", layers), 1, 0);
    layersGrid->addWidget(LayerB, 1, 1);
    layersGrid->addWidget(SheetB, 1, 2);
    layersGrid->addWidget(new QLabel("d001 [A]:", layers), 1, 3);
    layersGrid->addWidget(edit(TMixedLayerEdit::D001B), 1, 4);
    LayerUnit = new QComboBox(layers);
    LayerUnit->setObjectName("LayerUnit");
    LayerUnit->addItems({"Sheets with whole interlayers", "Layers with split interlayers"});
    layersGrid->addWidget(new QLabel("Stacking unit:", layers), 2, 0, 1, 2);
    layersGrid->addWidget(LayerUnit, 2, 2, 1, 3);
    const auto layerChanged = [this](bool a) {
        return [this, a](int item) {
            logic_.LayerChange(state_, host_, a, item);
            SyncControls();
        };
    };
    connect(LayerA, &QComboBox::activated, this, layerChanged(true));
    connect(LayerB, &QComboBox::activated, this, layerChanged(false));
    connect(SheetA, &QComboBox::activated, this, [this](int item) {
        logic_.SheetChange(state_, host_, true, item);
        SyncControls();
    });
    connect(SheetB, &QComboBox::activated, this, [this](int item) {
        logic_.SheetChange(state_, host_, false, item);
        SyncControls();
    });
    connect(LayerUnit, &QComboBox::activated, this, [this](int item) {
        logic_.LayerUnitChange(
            state_, host_, item == 1 ? TLayerUnit::SplitInterlayer : TLayerUnit::WholeInterlayer);
        SyncControls();
    });

    // Stacking.
    auto* stacking = new QGroupBox("Stacking", this);
    auto* stackingGrid = new QGridLayout(stacking);
    FractionBar = new QSlider(Qt::Horizontal, stacking);
    FractionBar->setObjectName("FractionBar");
    FractionBar->setRange(0, FractionSteps);
    FractionBar->setPageStep(50);
    stackingGrid->addWidget(new QLabel("Fraction of A:", stacking), 0, 0);
    stackingGrid->addWidget(FractionBar, 0, 1, 1, 3);
    stackingGrid->addWidget(edit(TMixedLayerEdit::FractionA), 0, 4);
    connect(FractionBar, &QSlider::valueChanged, this, [this](int v) {
        const std::string text = QString::number(double(v) / FractionSteps, 'g', 4).toStdString();
        logic_.EditChange(state_, host_, TMixedLayerEdit::FractionA, text);
        SyncControls();
    });
    Ordering = new QButtonGroup(stacking);
    auto* r0 = new QRadioButton("R0 (random)", stacking);
    auto* r1 = new QRadioButton("R1", stacking);
    auto* r2 = new QRadioButton("R2 (AAB)", stacking);
    r0->setObjectName("R0");
    r1->setObjectName("R1");
    r2->setObjectName("R2");
    r2->setToolTip("Every B followed by at least two A (IIS ordering); fraction of A from 2/3");
    auto* r3 = new QRadioButton("R3 (AAAB)", stacking);
    r3->setObjectName("R3");
    r3->setToolTip("Every B followed by at least three A (IIIS ordering); fraction of A from 3/4");
    Ordering->addButton(r0, 0);
    Ordering->addButton(r1, 1);
    Ordering->addButton(r2, 2);
    Ordering->addButton(r3, 3);
    stackingGrid->addWidget(r0, 1, 0);
    stackingGrid->addWidget(r1, 1, 1);
    stackingGrid->addWidget(r2, 1, 2);
    stackingGrid->addWidget(r3, 1, 3);
    stackingGrid->addWidget(new QLabel("P(BB) with R1:", stacking), 2, 0, 1, 4, Qt::AlignRight);
    stackingGrid->addWidget(edit(TMixedLayerEdit::JunctionBB), 2, 4);
    connect(Ordering, &QButtonGroup::idClicked, this, [this](int r) {
        logic_.ReichweiteChange(state_, host_, r);
        SyncControls();
    });

    // Thickness.
    auto* thickness = new QGroupBox("Layers per stack", this);
    auto* thicknessGrid = new QGridLayout(thickness);
    ThicknessMode = new QButtonGroup(thickness);
    auto* logNormal = new QRadioButton("Log-normal", thickness);
    auto* range = new QRadioButton("Range", thickness);
    logNormal->setObjectName("LogNormal");
    range->setObjectName("Range");
    ThicknessMode->addButton(logNormal, 0);
    ThicknessMode->addButton(range, 1);
    thicknessGrid->addWidget(logNormal, 0, 0);
    thicknessGrid->addWidget(new QLabel("Mean:", thickness), 0, 1, Qt::AlignRight);
    thicknessGrid->addWidget(edit(TMixedLayerEdit::MeanLayers), 0, 2);
    thicknessGrid->addWidget(new QLabel("Beta^2:", thickness), 0, 3, Qt::AlignRight);
    thicknessGrid->addWidget(edit(TMixedLayerEdit::Beta2), 0, 4);
    thicknessGrid->addWidget(range, 1, 0);
    thicknessGrid->addWidget(new QLabel("From:", thickness), 1, 1, Qt::AlignRight);
    thicknessGrid->addWidget(edit(TMixedLayerEdit::MinLayers), 1, 2);
    thicknessGrid->addWidget(new QLabel("to:", thickness), 1, 3, Qt::AlignRight);
    thicknessGrid->addWidget(edit(TMixedLayerEdit::MaxLayers), 1, 4);
    connect(ThicknessMode, &QButtonGroup::idClicked, this, [this](int mode) {
        logic_.ThicknessModeChange(state_, host_,
                                   mode == 1 ? TThicknessMode::Range : TThicknessMode::LogNormal);
        SyncControls();
    });

    // Instrument.
    auto* instrument = new QGroupBox("Instrument", this);
    auto* instrumentGrid = new QGridLayout(instrument);
    LpOption = new QComboBox(instrument);
    LpOption->setObjectName("LpOption");
    LpOption->addItems({"Lp1", "Lp2", "Lp3"});
    instrumentGrid->addWidget(new QLabel("Lp factor:", instrument), 0, 0);
    instrumentGrid->addWidget(LpOption, 0, 1);
    IrradiatedLength = new QCheckBox("Irradiated length (pattern not LB-corrected)", instrument);
    IrradiatedLength->setObjectName("IrradiatedLength");
    instrumentGrid->addWidget(IrradiatedLength, 0, 2, 1, 4);
    instrumentGrid->addWidget(new QLabel("Goniometer radius [cm]:", instrument), 1, 0);
    instrumentGrid->addWidget(edit(TMixedLayerEdit::GoniometerRadius), 1, 1);
    instrumentGrid->addWidget(new QLabel("Slit [deg]:", instrument), 1, 2, Qt::AlignRight);
    instrumentGrid->addWidget(edit(TMixedLayerEdit::Slit), 1, 3);
    instrumentGrid->addWidget(new QLabel("Sample length [cm]:", instrument), 1, 4, Qt::AlignRight);
    instrumentGrid->addWidget(edit(TMixedLayerEdit::SampleLength), 1, 5);
    instrumentGrid->addWidget(new QLabel("Scale:", instrument), 2, 0);
    instrumentGrid->addWidget(edit(TMixedLayerEdit::Scale), 2, 1);
    instrumentGrid->addWidget(new QLabel("Background:", instrument), 2, 2, Qt::AlignRight);
    instrumentGrid->addWidget(edit(TMixedLayerEdit::Background), 2, 3);
    connect(LpOption, &QComboBox::activated, this, [this](int item) {
        logic_.LpChange(state_, host_,
                        item == 0   ? TLpOption::Lp1
                        : item == 2 ? TLpOption::Lp3
                                    : TLpOption::Lp2);
        SyncControls();
    });
    connect(IrradiatedLength, &QCheckBox::clicked, this, [this](bool on) {
        logic_.IrradiatedLengthChange(state_, host_, on);
        SyncControls();
    });

    // The second pattern.
    SecondGroup = new QGroupBox("Second pattern of the sample, fitted together", this);
    SecondGroup->setObjectName("SecondGroup");
    SecondGroup->setCheckable(true);
    SecondGroup->setChecked(false);
    SecondGroup->setToolTip("The same sample in its other state (air-dried or glycolated): the "
                            "stacking is shared, layer B, scale and background are its own");
    auto* secondGrid = new QGridLayout(SecondGroup);
    SecondDiffractogram = new QComboBox(SecondGroup);
    SecondDiffractogram->setObjectName("SecondPattern");
    SecondDiffractogram->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SecondLayerB = MineralCombo(SecondGroup, "SecondLayerB");
    SecondSheetB = SheetCombo(SecondGroup, "SecondSheetB");
    secondGrid->addWidget(new QLabel("Pattern:", SecondGroup), 0, 0);
    secondGrid->addWidget(SecondDiffractogram, 0, 1, 1, 5);
    secondGrid->addWidget(new QLabel("B:", SecondGroup), 1, 0);
    secondGrid->addWidget(SecondLayerB, 1, 1);
    secondGrid->addWidget(SecondSheetB, 1, 2);
    secondGrid->addWidget(new QLabel("d001 [A]:", SecondGroup), 1, 3, Qt::AlignRight);
    secondGrid->addWidget(edit(TMixedLayerEdit::SecondD001B), 1, 4);
    secondGrid->addWidget(new QLabel("d001 of A [A]:", SecondGroup), 2, 3, Qt::AlignRight);
    secondGrid->addWidget(edit(TMixedLayerEdit::SecondD001A), 2, 4);
    secondGrid->addWidget(new QLabel("Scale:", SecondGroup), 2, 0);
    auto* secondLevels = new QHBoxLayout;
    secondLevels->addWidget(edit(TMixedLayerEdit::SecondScale));
    secondLevels->addWidget(new QLabel("Background:", SecondGroup));
    secondLevels->addWidget(edit(TMixedLayerEdit::SecondBackground));
    secondLevels->addStretch();
    secondGrid->addLayout(secondLevels, 2, 1, 1, 2);
    connect(SecondGroup, &QGroupBox::clicked, this, [this](bool on) {
        logic_.SecondDiffractogramChange(state_, host_, on);
        SyncControls();
    });
    connect(SecondDiffractogram, &QComboBox::activated, this, [this](int item) {
        logic_.SecondDiffractogramChoose(state_, host_,
                                         SecondDiffractogram->itemData(item).toInt());
        SyncControls();
    });
    connect(SecondLayerB, &QComboBox::activated, this, [this](int item) {
        logic_.SecondLayerChange(state_, host_, item);
        SyncControls();
    });
    connect(SecondSheetB, &QComboBox::activated, this, [this](int item) {
        logic_.SecondSheetChange(state_, host_, item);
        SyncControls();
    });

    // Fit and results.
    auto* fit = new QGroupBox("Fit over the zoomed range", this);
    auto* fitColumn = new QVBoxLayout(fit);
    RefineD001 = new QCheckBox("Refine d001 too", fit);
    RefineD001->setObjectName("RefineD001");
    connect(RefineD001, &QCheckBox::clicked, this,
            [this](bool on) { logic_.RefineD001Change(on); });
    ResultLabel = new QLabel(fit);
    ResultLabel->setObjectName("ResultLabel");
    ResultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ResultLabel->setMinimumHeight(100);
    ResultLabel->setMinimumWidth(360);
    ResultLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    fitColumn->addWidget(RefineD001);
    fitColumn->addWidget(ResultLabel);

    ProblemLabel = new QLabel(this);
    ProblemLabel->setObjectName("ProblemLabel");
    ProblemLabel->setStyleSheet("color: #b00000");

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
        setCursor(Qt::WaitCursor);
        logic_.FitBtnClick(state_, host_);
        unsetCursor();
        SyncControls();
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

    auto* column = new QVBoxLayout(this);
    column->addWidget(layers);
    column->addWidget(stacking);
    column->addWidget(thickness);
    column->addWidget(instrument);
    column->addWidget(SecondGroup);
    column->addWidget(fit);
    column->addWidget(ProblemLabel);
    column->addLayout(buttons);
    SyncControls();
}

void MixedLayerWindow::Open() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    if (!logic_.Open(state_, host_)) return;
    SyncControls();
    show();
}

void MixedLayerWindow::CloseBtnClick() {
    logic_.CloseBtnClick(state_, host_);
    hide();
}

void MixedLayerWindow::SaveBtnClick() {
    logic_.SaveBtnClick(state_, host_);
}

void MixedLayerWindow::LoadBtnClick() {
    logic_.LoadBtnClick(state_, host_);
    SyncControls();
}

void MixedLayerWindow::closeEvent(QCloseEvent* event) {
    // The window manager's close box takes the curve away like Close.
    logic_.CloseBtnClick(state_, host_);
    event->accept();
}

void MixedLayerWindow::SyncControls() {
    const TMixedLayerParams& p = logic_.Params;
    for (int e = 0; e < MixedLayerEditCount; ++e) {
        const QString text = Q(logic_.EditText(static_cast<TMixedLayerEdit>(e)));
        // The edit being typed into keeps its text and cursor.
        if (Edits[e]->text() != text && !Edits[e]->hasFocus()) Edits[e]->setText(text);
    }
    {
        const QSignalBlocker block(FractionBar);
        if (!FractionBar->isSliderDown())
            FractionBar->setValue(static_cast<int>(std::lround(p.FractionA * FractionSteps)));
    }
    LayerA->setCurrentIndex(p.A.Mineral);
    LayerB->setCurrentIndex(p.B.Mineral);
    const auto sheet = [](QComboBox* combo, const TLayerKind& kind) {
        const TMineralItem& item = MineralItems[kind.Mineral];
        const bool free = item.TriStructure >= 0;
        combo->setEnabled(free);
        combo->setCurrentIndex(free ? kind.OctSheet : std::max(item.FixedOctSheet, 0));
    };
    sheet(SheetA, p.A);
    sheet(SheetB, p.B);
    LayerUnit->setCurrentIndex(p.Unit == TLayerUnit::SplitInterlayer ? 1 : 0);
    Ordering->button(p.Reichweite)->setChecked(true);
    Edits[static_cast<int>(TMixedLayerEdit::JunctionBB)]->setEnabled(p.Reichweite == 1);
    const bool logNormal = p.Thickness.Mode == TThicknessMode::LogNormal;
    ThicknessMode->button(logNormal ? 0 : 1)->setChecked(true);
    Edits[static_cast<int>(TMixedLayerEdit::MeanLayers)]->setEnabled(logNormal);
    Edits[static_cast<int>(TMixedLayerEdit::Beta2)]->setEnabled(logNormal);
    LpOption->setCurrentIndex(p.Lp == TLpOption::Lp1 ? 0 : p.Lp == TLpOption::Lp3 ? 2 : 1);
    IrradiatedLength->setChecked(p.IrradiatedLength);
    for (TMixedLayerEdit e :
         {TMixedLayerEdit::GoniometerRadius, TMixedLayerEdit::Slit, TMixedLayerEdit::SampleLength})
        Edits[static_cast<int>(e)]->setEnabled(p.IrradiatedLength);
    RefineD001->setChecked(logic_.RefineD001);
    {
        // The patterns the second can be, as they are open now.
        const QSignalBlocker block(SecondDiffractogram);
        SecondDiffractogram->clear();
        for (int i : logic_.SecondCandidates(state_))
            SecondDiffractogram->addItem(
                QString::number(i + 1) + ": " + Q(state_.Diffractograms[i]->SampleName), i);
        SecondDiffractogram->setCurrentIndex(
            SecondDiffractogram->findData(logic_.SecondDiffractogramIndex));
        SecondGroup->setChecked(logic_.SecondOn);
        const TMixedLayerParams& q = logic_.SecondParams;
        SecondLayerB->setCurrentIndex(q.B.Mineral);
        sheet(SecondSheetB, q.B);
        if (!logic_.SecondOn) SecondSheetB->setEnabled(false); // the group's off
    }
    ProblemLabel->setText(Q(logic_.Problem));
    QStringList lines;
    for (const std::string& line : logic_.ResultLines)
        lines << Q(line);
    ResultLabel->setText(lines.join('\n'));
    // The result of a joint fit has more lines: the window grows to show them all.
    ResultLabel->setMinimumHeight(
        std::max(100, ResultLabel->fontMetrics().lineSpacing() * (int(lines.size()) + 1)));
    const bool valid = logic_.Problem.empty();
    FitBtn->setEnabled(valid);
    KeepBtn->setEnabled(valid);
    SaveBtn->setEnabled(valid);
}

} // namespace dorvane
