// The controls of the LpG2 window's pages.

#include "methods/ResultTips.h"
#include "methods/qt/LpG2Window.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

namespace dorvane {

namespace {

QLabel* AddLabel(QWidget* parent, const char* text, int x, int y, int w = 160) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(x, y, w, 18);
    return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, const char* text, int maxLength, int x, int y,
                   int w = 60) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setObjectName(name);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    edit->setGeometry(x, y, w, 22);
    return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, const char* caption, int x, int y,
                       int w = 90) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setGeometry(x, y, w, 26);
    return button;
}

// A radio group: a titled box with one button per item, ids 0..n-1.
QGroupBox* AddRadioGroup(QWidget* parent, const char* name, const char* title,
                         std::initializer_list<const char*> items, QButtonGroup*& group, int x,
                         int y, int w, int h) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    box->setObjectName(name);
    box->setGeometry(x, y, w, h);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 4, 4, 4);
    column->setSpacing(0);
    group = new QButtonGroup(box);
    int id = 0;
    for (const char* item : items) {
        auto* b = new QRadioButton(QString::fromUtf8(item), box);
        column->addWidget(b);
        group->addButton(b, id++);
    }
    group->button(0)->setChecked(true);
    return box;
}

std::string FractionHtml(const char* denominator) {
    return std::string("<table cellspacing=0 cellpadding=0><tr><td rowspan=3 valign=middle>"
                       "Lp =&nbsp;</td><td align=center>1 + cos²2θ</td></tr>"
                       "<tr><td><hr></td></tr><tr><td align=center>") +
           denominator + "</td></tr></table>";
}

// A label in a raised frame.
QLabel* AddFramedLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setGeometry(x, y, w, 20);
    return label;
}

QLabel* AddResultLabel(QWidget* parent, const char* name, const char* caption, int x, int y) {
    AddLabel(parent, caption, x, y, 130);
    auto* value = new QLabel("?", parent);
    value->setObjectName(name);
    value->setGeometry(x + 132, y, 80, 18);
    return value;
}

} // namespace

void LpG2Window::BuildLBSheet(QWidget* page) {
    LBPaintBox = new PaintBoxWidget(page);
    LBPaintBox->setObjectName("LBPaintBox");
    LBPaintBox->setGeometry(8, 8, 449, 225);
    LBPaintBox->OnPaint = [this](TCanvas& c, int w, int h) { logic_.LBPaintBoxPaint(c, w, h); };

    AddLabel(page, "Goniometer radius [cm]:", 472, 16);
    R0 = AddEdit(page, "R0", "20", 2, 472, 36);
    AddLabel(page, "Primary slit [deg]:", 472, 68);
    slit = AddEdit(page, "slit", "1", 4, 472, 88);
    AddLabel(page, "Sample length [cm]:", 472, 120);
    sample_length = AddEdit(page, "sample_length", "4", 2, 472, 140);
    CorrectLBBtn = AddButton(page, "CorrectLBBtn", "Correct", 472, 200);

    connect(R0, &QLineEdit::textEdited, this,
            [this](const QString& t) { Edited(logic_.R0, t, &LpG2Window::LBEdited); });
    connect(slit, &QLineEdit::textEdited, this,
            [this](const QString& t) { Edited(logic_.slit, t, &LpG2Window::LBEdited); });
    connect(sample_length, &QLineEdit::textEdited, this,
            [this](const QString& t) { Edited(logic_.sample_length, t, &LpG2Window::LBEdited); });
    connect(CorrectLBBtn, &QPushButton::clicked, this, [this] {
        logic_.CorrectLBBtnClick(state_, host_);
        SyncControls();
    });
}

void LpG2Window::BuildLpSheet(QWidget* page) {
    PaintBoxLp = new PaintBoxWidget(page);
    PaintBoxLp->setObjectName("PaintBoxLp");
    PaintBoxLp->setGeometry(8, 8, 385, 257);
    PaintBoxLp->OnPaint = [this](TCanvas& c, int w, int h) {
        logic_.PaintBoxLpPaint(c, w, h, state_.Chart);
    };

    struct Option {
        QRadioButton*& Button;
        const char* Name;
        const char* Image;
        const char* Formula;
        TLpOption Value;
    };
    // The formulas as the pictures beside the options show them: Lp equals a fraction.
    const Option options[] = {
        {Lp1, "Lp1", "ImageLp1", "sin θ · sin 2θ", TLpOption::Lp1},
        {Lp2, "Lp2", "ImageLp2", "sin²θ · sin<sup>0.8</sup> θ", TLpOption::Lp2},
        {Lp3, "Lp3", "ImageLp3", "sin θ", TLpOption::Lp3},
    };
    int y = 40;
    for (const Option& o : options) {
        o.Button = new QRadioButton(page);
        o.Button->setObjectName(o.Name);
        o.Button->setGeometry(408, y, 20, 20);
        auto* image = new QLabel(QString::fromUtf8(FractionHtml(o.Formula)), page);
        image->setObjectName(o.Image);
        image->setTextFormat(Qt::RichText);
        image->setGeometry(432, y - 16, 196, 52);
        const TLpOption value = o.Value;
        connect(o.Button, &QRadioButton::clicked, this, [this, value] {
            logic_.SetLpOption(value);
            PaintBoxLp->update();
        });
        y += 70;
    }
    Lp2->setChecked(true);
}

void LpG2Window::BuildG2Sheet(QWidget* page) {
    PaintBoxG2 = new PaintBoxWidget(page);
    PaintBoxG2->setObjectName("PaintBoxG2");
    PaintBoxG2->setGeometry(8, 8, 241, 225);
    PaintBoxG2->OnPaint = [this](TCanvas& c, int w, int h) {
        logic_.PaintBoxG2Paint(c, w, h, state_.Chart);
    };

    Minerals =
        AddRadioGroup(page, "Minerals", "Mineral",
                      {MineralItems[0].Caption, MineralItems[1].Caption, MineralItems[2].Caption,
                       MineralItems[3].Caption, MineralItems[4].Caption, MineralItems[5].Caption,
                       MineralItems[6].Caption, MineralItems[7].Caption, MineralItems[8].Caption,
                       MineralItems[9].Caption},
                      MineralsItems, 256, 4, 128, 290);
    Oct_sheet = AddRadioGroup(page, "Oct_sheet", "Oct. sheet", {"di-", "tri-"}, OctSheetItems, 390,
                              4, 100, 62);

    auto* frame = new QFrame(page);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setGeometry(390, 72, 238, 222);
    AddLabel(frame, "All values per", 8, 4);
    AddLabel(frame, "half unit cell", 8, 20);
    AddLabel(frame, "Fe (oct. 2:1):", 8, 46, 110);
    oct_Fe_cont = AddEdit(frame, "oct_Fe_cont", "0", 4, 120, 44);
    AddLabel(frame, "K (illite):", 8, 72, 110);
    K_cont = AddEdit(frame, "K_cont", "0.89", 4, 120, 70);
    AddLabel(frame, "Excheng. cation:", 8, 98, 110);
    Na_exch_cont = AddEdit(frame, "Na_exch_cont", "0", 4, 120, 96);
    cation_type = AddRadioGroup(frame, "cation_type", "Cation type:", {"Na", "Ca", "Sr"},
                                CationItems, 8, 122, 100, 70);
    AddLabel(frame, "Fe (chlorite int.):", 8, 198, 110);
    chlorite_Fe_cont = AddEdit(frame, "chlorite_Fe_cont", "0", 0, 120, 196);
    RefineBtn = AddButton(frame, "RefineBtn", "Refine", 120, 130, 80);

    connect(MineralsItems, &QButtonGroup::idClicked, this, [this](int id) {
        logic_.G2.Minerals = id;
        logic_.MineralsClick(TG2Sender::Minerals);
        SyncControls();
    });
    connect(OctSheetItems, &QButtonGroup::idClicked, this, [this](int id) {
        logic_.G2.OctSheet = id;
        logic_.MineralsClick(TG2Sender::OctSheet);
        SyncControls();
    });
    connect(CationItems, &QButtonGroup::idClicked, this, [this](int id) {
        logic_.G2.cation_type = id;
        logic_.ContentsChange();
        SyncControls();
    });
    const std::pair<QLineEdit*, TEditState*> edits[] = {
        {oct_Fe_cont, &logic_.G2.oct_Fe_cont},
        {K_cont, &logic_.G2.K_cont},
        {Na_exch_cont, &logic_.G2.Na_exch_cont},
        {chlorite_Fe_cont, &logic_.G2.chlorite_Fe_cont}};
    for (const auto& [edit, state] : edits) {
        TEditState* s = state;
        connect(edit, &QLineEdit::textEdited, this,
                [this, s](const QString& t) { Edited(*s, t, &LpG2Window::ContentsEdited); });
    }
    connect(RefineBtn, &QPushButton::clicked, this, [this] {
        logic_.RefineBtnClick();
        SyncControls();
    });
}

void LpG2Window::BuildBwaSheet(QWidget* page) {
    const auto chart = [&](const char* name, int x, int y, int w, int h) {
        auto* c = new PaintBoxWidget(page);
        c->setObjectName(name);
        c->setGeometry(x, y, w, h);
        return c;
    };
    SimpleChart1 = chart("ProstyWykres1", 8, 8, 329, 161);
    // The small charts leave a row under them for the warning about the limit.
    SimpleChart2 = chart("ProstyWykres2", 8, 176, 161, 97);
    SimpleChart3 = chart("ProstyWykres3", 176, 176, 161, 97);
    const std::pair<PaintBoxWidget*, int> charts[] = {
        {SimpleChart1, 1}, {SimpleChart2, 2}, {SimpleChart3, 3}};
    for (const auto& [c, number] : charts) {
        const int n = number;
        c->OnPaint = [this, n](TCanvas& canvas, int w, int h) {
            logic_.SimpleChart1Paint(canvas, w, h, n);
        };
    }

    auto* frame = new QFrame(page);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setGeometry(346, 8, 280, 140);
    MeanLabel = AddResultLabel(frame, "MeanLabel", "Mean (distribution):", 8, 8);
    BestMeanLabel = AddResultLabel(frame, "BestMeanLabel", "Best mean (slope):", 8, 30);
    L_distribution = AddResultLabel(frame, "L_distribution", "L (distr.):", 8, 52);
    L_beta_i = AddResultLabel(frame, "L_beta_i", "L (int. width):", 8, 74);
    AlfaLabel = AddResultLabel(frame, "AlfaLabel", "Alpha:", 8, 96);
    Beta2Label = AddResultLabel(frame, "Beta2Label", "Beta^2:", 8, 118);
    for (const TResultTip& t : BwaResultTips)
        if (auto* label = frame->findChild<QLabel*>(t.Label))
            label->setToolTip(QString::fromUtf8(t.Tip));

    AddLabel(page, "Distribution limit:", 346, 160, 130);
    DistributionLimit = AddEdit(page, "DistributionLimit", "", 2, 480, 158);
    AddLabel(page, "Bkgr. remove[%]:", 346, 188, 130);
    BackgrRem = AddEdit(page, "BackgrRem", "0", 0, 480, 186);
    AddLabel(page, "Add to LpG^2[%]:", 346, 216, 130);
    AddToLpG2 = AddEdit(page, "AddToLpG2", "0", 0, 480, 214);
    RecalculateBtn = AddButton(page, "RecalculateBtn", "Recalculate", 480, 250);
    LimitWarningLabel = new QLabel(page);
    LimitWarningLabel->setObjectName("LimitWarningLabel");
    LimitWarningLabel->setGeometry(8, 279, 618, 20);
    LimitWarningLabel->setStyleSheet("color: #b00000;");

    const std::pair<QLineEdit*, TEditState*> edits[] = {
        {DistributionLimit, &logic_.Bwa->DistributionLimit},
        {BackgrRem, &logic_.Bwa->BackgrRem},
        {AddToLpG2, &logic_.Bwa->AddToLpG2}};
    for (const auto& [edit, state] : edits) {
        TEditState* s = state;
        connect(edit, &QLineEdit::textEdited, this,
                [this, s](const QString& t) { Edited(*s, t, &LpG2Window::BwaEdited); });
    }
    connect(RecalculateBtn, &QPushButton::clicked, this, [this] {
        logic_.RecalculateBtnClick(state_, host_);
        SyncControls();
    });
}

void LpG2Window::BuildRSheet(QWidget* page) {
    R_PaintBox = new PaintBoxWidget(page);
    R_PaintBox->setObjectName("R_PaintBox");
    R_PaintBox->setGeometry(8, 8, 441, 225);
    R_PaintBox->setCursor(Qt::CrossCursor);
    R_PaintBox->setMouseTracking(true);
    R_PaintBox->installEventFilter(this);
    R_PaintBox->OnPaint = [this](TCanvas& c, int w, int h) {
        logic_.R_PaintBoxPaint(c, w, h, state_);
    };
    Caution_Label = new QLabel(CautionText, page);
    Caution_Label->setObjectName("Caution_Label");
    Caution_Label->setGeometry(8, 240, 441, 18);

    AddLabel(page, "Assuming comp. A to be:", 464, 8);
    Comp_A = AddEdit(page, "Comp_A", "10.00", 5, 464, 28);
    AddLabel(page, "and component B:", 464, 60);
    Comp_B = AddEdit(page, "Comp_B", "16.90", 5, 464, 80);
    AddLabel(page, "d:", 464, 124, 20);
    ABAB_Label = AddFramedLabel(page, "ABAB_Label", "?", 486, 122, 70);
    AddLabel(page, "the cursor points at:", 464, 156);
    StructureLabel = AddFramedLabel(page, "StructureLabel", "?", 464, 176, 70);
    AddLabel(page, "structure.", 540, 178, 80);
    for (const TResultTip& t : ReichweiteResultTips)
        if (auto* label = page->findChild<QLabel*>(t.Label))
            label->setToolTip(QString::fromUtf8(t.Tip));

    const std::pair<QLineEdit*, TEditState*> edits[] = {{Comp_A, &logic_.Reichweite.Comp_A},
                                                        {Comp_B, &logic_.Reichweite.Comp_B}};
    for (const auto& [edit, state] : edits) {
        TEditState* s = state;
        connect(edit, &QLineEdit::textEdited, this,
                [this, s](const QString& t) { Edited(*s, t, &LpG2Window::ComponentsEdited); });
    }
}

} // namespace dorvane
