// The controls of the LpG2 window's pages.

#include "methods/ResultTips.h"
#include "methods/qt/LpG2Window.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <string>

namespace dorvane {

namespace {

// With a buddy, the letter after "&" becomes an access key that moves the focus there. The buddy
// must therefore exist before its label, which is why the pages create their edits first.
QLabel* AddLabel(QWidget* parent, const char* text, QWidget* buddy = nullptr) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    if (buddy) label->setBuddy(buddy);
    return label;
}

// The text given here is a starting value: the first SyncControls replaces it with the model's.
// The spoken text is what a screen reader announces, as the edit itself carries no caption.
QLineEdit* AddEdit(QWidget* parent, const char* name, const char* text, int maxLength,
                   const char* spoken, int w = 60) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setObjectName(name);
    edit->setAccessibleName(QString::fromUtf8(spoken));
    // Zero stands for "no limit of our own" and keeps Qt's default; passed on to setMaxLength, it
    // would leave no room for any character. The limit also cuts texts set by code, so the model's
    // texts have to fit it.
    if (maxLength > 0) edit->setMaxLength(maxLength);
    edit->setFixedWidth(w);
    return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, const char* caption, int w = 90) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setMinimumSize(w, 26);
    return button;
}

// A radio group: a titled box with one button per item, ids 0..n-1.
QGroupBox* AddRadioGroup(QWidget* parent, const char* name, const char* title,
                         std::initializer_list<const char*> items, QButtonGroup*& group) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 4, 4, 4);
    column->setSpacing(0);
    // The box owns both the group and the buttons, so the pointer handed back through the
    // reference stays valid as long as the box does.
    group = new QButtonGroup(box);
    int id = 0;
    for (const char* item : items) {
        auto* b = new QRadioButton(QString::fromUtf8(item), box);
        column->addWidget(b);
        // The id is the item's position in the list, and the click handlers store it in the model
        // unchanged. Reordering the captions therefore changes what a stored number selects.
        group->addButton(b, id++);
    }
    // Needs at least one item, since button(0) is null for an empty list. The callers connect
    // their handlers later, so this first choice does not reach the model.
    group->button(0)->setChecked(true);
    return box;
}

// Builds a fraction from a three-row table: numerator, a rule as the fraction bar, denominator.
// The "Lp =" cell spans the three rows and so stands level with the bar. The denominator is
// inserted as raw HTML, which lets a caller pass tags such as <sup>; a literal "<" or "&" would
// have to be escaped. The bytes are UTF-8 and must be decoded as such.
std::string FractionHtml(const char* denominator) {
    return std::string("<table cellspacing=0 cellpadding=0><tr><td rowspan=3 valign=middle>"
                       "Lp =&nbsp;</td><td align=center>1 + cos²2θ</td></tr>"
                       "<tr><td><hr></td></tr><tr><td align=center>") +
           denominator + "</td></tr></table>";
}

// A label in a raised frame.
QLabel* AddFramedLabel(QWidget* parent, const char* name, const char* text, int w,
                       const char* spoken) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->setAccessibleName(QString::fromUtf8(spoken));
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setMinimumSize(w, 20);
    return label;
}

// Adds one caption and value pair as a grid row and returns the value label. It shows "?" until
// SyncControls writes the model's text. The object name matters beyond styling: the tooltips are
// assigned by looking it up.
QLabel* AddResultLabel(QWidget* parent, QGridLayout* grid, int row, const char* name,
                       const char* caption) {
    auto* value = new QLabel("?", parent);
    value->setObjectName(name);
    value->setAccessibleName(QString::fromUtf8(caption));
    value->setMinimumWidth(80);
    grid->addWidget(AddLabel(parent, caption), row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

// The size is fixed so that the layout cannot stretch the drawing. The box draws nothing of the
// page by itself; the caller must set OnPaint to forward to the model.
PaintBoxWidget* AddPaintBox(QWidget* parent, const char* name, int w, int h, const char* spoken) {
    auto* box = new PaintBoxWidget(parent);
    box->setObjectName(name);
    box->setAccessibleName(QString::fromUtf8(spoken));
    box->setFixedSize(w, h);
    return box;
}

} // namespace

// Sets up the sketch on the left and three inputs with a Correct button on the right. The inputs
// go through Edited to the same model handler, whichever of them was typed in, while the
// correction itself waits for the button.
void LpG2Window::BuildLBSheet(QWidget* page) {
    LBPaintBox =
        AddPaintBox(page, "LBPaintBox", 449, 225, "Sketch of the irradiated sample length");
    LBPaintBox->OnPaint = [this](TCanvas& c, int w, int h) { logic_.LBPaintBoxPaint(c, w, h); };

    // The length limits also bound the values: two characters allow a radius up to 99, while four
    // for the slit leave room for a decimal such as 0.25.
    R0 = AddEdit(page, "R0", "20", 2, "Goniometer radius in cm");
    slit = AddEdit(page, "slit", "1", 4, "Primary slit in degrees");
    sample_length = AddEdit(page, "sample_length", "4", 2, "Sample length in cm");
    CorrectLBBtn = AddButton(page, "CorrectLBBtn", "Co&rrect");

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(15);
    layout->addWidget(LBPaintBox, 0, Qt::AlignTop);
    auto* fields = new QVBoxLayout;
    fields->setSpacing(2);
    fields->addWidget(AddLabel(page, "&Goniometer radius [cm]:", R0));
    fields->addWidget(R0);
    fields->addSpacing(10);
    fields->addWidget(AddLabel(page, "&Primary slit [deg]:", slit));
    fields->addWidget(slit);
    fields->addSpacing(10);
    fields->addWidget(AddLabel(page, "&Sample length [cm]:", sample_length));
    fields->addWidget(sample_length);
    fields->addSpacing(36);
    fields->addWidget(CorrectLBBtn, 0, Qt::AlignLeft);
    fields->addStretch();
    layout->addLayout(fields);
    layout->addStretch();

    // textEdited reports the user's typing but not setText, so the SyncControls at the end of
    // Edited cannot trigger the handler again. The same signal is used for the edits on the other
    // pages.
    connect(R0, &QLineEdit::textEdited, this,
            [this](const QString& t) { Edited(logic_.R0, t, &LpG2Window::LBEdited); });
    connect(slit, &QLineEdit::textEdited, this,
            [this](const QString& t) { Edited(logic_.slit, t, &LpG2Window::LBEdited); });
    connect(sample_length, &QLineEdit::textEdited, this,
            [this](const QString& t) { Edited(logic_.sample_length, t, &LpG2Window::LBEdited); });
    // The sync afterwards is needed because the handler works on the model alone; the button's own
    // enabled state, for one, is read from there.
    connect(CorrectLBBtn, &QPushButton::clicked, this, [this] {
        logic_.CorrectLBBtnClick(state_, host_);
        SyncControls();
    });
}

// Creates the three options from one table, so that button, formula picture, spoken text and model
// value stay together in one row. The curve on the left is painted from the chart in state_ as it
// is at paint time.
void LpG2Window::BuildLpSheet(QWidget* page) {
    PaintBoxLp = AddPaintBox(page, "PaintBoxLp", 385, 257, "The Lp factor across 2theta");
    PaintBoxLp->OnPaint = [this](TCanvas& c, int w, int h) {
        logic_.PaintBoxLpPaint(c, w, h, state_.Chart);
    };

    struct Option {
        // A reference to the window's own pointer, so that assigning Button in the loop fills Lp1,
        // Lp2 or Lp3 even though the table is const.
        QRadioButton*& Button;
        const char* Name;
        const char* Caption;
        const char* Image;
        const char* Formula;
        const char* Spoken;
        TLpOption Value;
    };
    // The formulas as the pictures beside the options show them: Lp equals a fraction.
    const Option options[] = {
        {Lp1, "Lp1", "&1", "ImageLp1", "sin θ · sin 2θ", "Lp1: (1 + cos² 2θ) / (sin θ sin 2θ)",
         TLpOption::Lp1},
        {Lp2, "Lp2", "&2", "ImageLp2", "sin²θ · sin<sup>0.8</sup> θ",
         "Lp2: (1 + cos² 2θ) / (sin² θ sin^0.8 θ)", TLpOption::Lp2},
        {Lp3, "Lp3", "&3", "ImageLp3", "sin θ", "Lp3: (1 + cos² 2θ) / sin θ", TLpOption::Lp3},
    };
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(15);
    layout->addWidget(PaintBoxLp, 0, Qt::AlignTop);
    auto* formulas = new QGridLayout;
    formulas->setVerticalSpacing(18);
    int row = 0;
    for (const Option& o : options) {
        o.Button = new QRadioButton(QString::fromUtf8(o.Caption), page);
        o.Button->setObjectName(o.Name);
        o.Button->setAccessibleName(QString::fromUtf8(o.Spoken));
        auto* image = new QLabel(QString::fromUtf8(FractionHtml(o.Formula)), page);
        image->setObjectName(o.Image);
        image->setTextFormat(Qt::RichText);
        formulas->addWidget(o.Button, row, 0);
        formulas->addWidget(image, row, 1);
        ++row;
        // Copied because the lambda outlives the table, which is local to this function; capturing
        // the row by reference would leave it dangling.
        const TLpOption value = o.Value;
        // No SyncControls here: the click has already moved the radio mark, and only the curve
        // depends on the choice. The buttons need no group, as radio buttons with the same parent
        // exclude each other.
        connect(o.Button, &QRadioButton::clicked, this, [this, value] {
            logic_.SetLpOption(value);
            PaintBoxLp->update();
        });
    }
    // After the loop row is one past the last formula, here 3, so the empty row takes the spare
    // height and the formulas stay together at the top.
    formulas->setRowStretch(row, 1);
    layout->addLayout(formulas);
    layout->addStretch();
    // setChecked does not emit clicked, so this marks the button without telling the model. The
    // first SyncControls then marks the model's own option, if it has a button.
    Lp2->setChecked(true);
}

// Lays out the curve, the mineral list and the composition inputs. None of the handlers repaints
// PaintBoxG2 directly: each changes the model and calls SyncControls, which redraws the curve when
// G2CurveRequested is set.
void LpG2Window::BuildG2Sheet(QWidget* page) {
    PaintBoxG2 =
        AddPaintBox(page, "PaintBoxG2", 241, 225, "The structure factor G squared across 2theta");
    PaintBoxG2->OnPaint = [this](TCanvas& c, int w, int h) {
        logic_.PaintBoxG2Paint(c, w, h, state_.Chart);
    };

    // The minerals' captions with their access keys (the table keeps the names).
    static const std::array<const char*, MineralItemCount> mineralCaptions = {
        "&kaolinite",      "&serpentine",     "&pyrophyllite",   "&talc",         "&illite",
        "&Mg-vermiculate", "&1-wat smectite", "&2-wat smectite", "&gly-smectite", "c&hlorite"};
    // An initializer list cannot be made from an array, so the captions are spelled out one by
    // one. A further mineral needs an entry in the array and another here, or it gets no button.
    // The ids follow this order: kaolinite is 0, illite 4, chlorite 9.
    Minerals = AddRadioGroup(page, "Minerals", "Mineral",
                             {mineralCaptions[0], mineralCaptions[1], mineralCaptions[2],
                              mineralCaptions[3], mineralCaptions[4], mineralCaptions[5],
                              mineralCaptions[6], mineralCaptions[7], mineralCaptions[8],
                              mineralCaptions[9]},
                             MineralsItems);
    // Ids 0 for di- and 1 for tri-, stored as G2.OctSheet. SyncControls may disable this box, and
    // cation_type likewise, by flags in the model.
    Oct_sheet = AddRadioGroup(page, "Oct_sheet", "Oct. sheet", {"&di-", "t&ri-"}, OctSheetItems);

    auto* frame = new QFrame(page);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    oct_Fe_cont = AddEdit(frame, "oct_Fe_cont", "0", 4, "Fe in the octahedral sheet of 2:1");
    K_cont = AddEdit(frame, "K_cont", "0.89", 4, "K of illite");
    Na_exch_cont = AddEdit(frame, "Na_exch_cont", "0", 4, "Exchangeable cation");
    // Ids 0, 1 and 2 for Na, Ca and Sr. The group sits inside the frame with the contents, beside
    // the Refine button, because it qualifies the exchangeable cation typed above it.
    cation_type =
        AddRadioGroup(frame, "cation_type", "Cation type:", {"&Na", "C&a", "S&r"}, CationItems);
    chlorite_Fe_cont = AddEdit(frame, "chlorite_Fe_cont", "0", 0, "Fe in the chlorite interlayer");
    RefineBtn = AddButton(frame, "RefineBtn", "R&efine", 80);
    auto* contents = new QGridLayout(frame);
    contents->setContentsMargins(8, 4, 8, 6);
    contents->setVerticalSpacing(4);
    contents->addWidget(AddLabel(frame, "All values per\nhalf unit cell"), 0, 0, 1, 2);
    contents->addWidget(AddLabel(frame, "Fe (&oct. 2:1):", oct_Fe_cont), 1, 0);
    contents->addWidget(oct_Fe_cont, 1, 1);
    contents->addWidget(AddLabel(frame, "K (i&llite):", K_cont), 2, 0);
    contents->addWidget(K_cont, 2, 1);
    contents->addWidget(AddLabel(frame, "E&xcheng. cation:", Na_exch_cont), 3, 0);
    contents->addWidget(Na_exch_cont, 3, 1);
    contents->addWidget(cation_type, 4, 0);
    contents->addWidget(RefineBtn, 4, 1, Qt::AlignTop);
    contents->addWidget(AddLabel(frame, "&Fe (chlorite int.):", chlorite_Fe_cont), 5, 0);
    contents->addWidget(chlorite_Fe_cont, 5, 1);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(7);
    layout->addWidget(PaintBoxG2, 0, Qt::AlignTop);
    layout->addWidget(Minerals, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addWidget(Oct_sheet, 0, Qt::AlignLeft);
    right->addWidget(frame);
    right->addStretch();
    layout->addLayout(right);

    // The id is stored before the call so that the model works from the new mineral; the sender
    // argument tells it which of the two groups was clicked. idClicked is not emitted for changes
    // made in code, so ShowGroup does not come back through here.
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
    // Handled like a typed content rather than a change of mineral: ContentsChange is also what
    // the four edits below reach through ContentsEdited.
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
        // The plain pointer is copied into the lambda, as the pair array is gone once this
        // function returns. It points into logic_, a member of the window, so it remains valid
        // while the edits can send signals.
        TEditState* s = state;
        connect(edit, &QLineEdit::textEdited, this,
                [this, s](const QString& t) { Edited(*s, t, &LpG2Window::ContentsEdited); });
    }
    connect(RefineBtn, &QPushButton::clicked, this, [this] {
        logic_.RefineBtnClick();
        SyncControls();
    });
}

// Sets up three charts, a frame of result labels and the inputs for a recalculation. Results
// travel only through logic_.Bwa: SyncControls fills the labels from it and schedules a repaint of
// the charts.
void LpG2Window::BuildBwaSheet(QWidget* page) {
    // The object names of the three charts differ from the member names, so a lookup or a style
    // rule by object name has to use the names given here.
    SimpleChart1 =
        AddPaintBox(page, "ProstyWykres1", 329, 161, "Crystallite thickness distribution");
    // The small charts leave a row under them for the warning about the limit.
    SimpleChart2 = AddPaintBox(page, "ProstyWykres2", 161, 97, "Fourier coefficients");
    SimpleChart3 = AddPaintBox(page, "ProstyWykres3", 161, 97, "Corrected 001 profile");
    const std::pair<PaintBoxWidget*, int> charts[] = {
        {SimpleChart1, 1}, {SimpleChart2, 2}, {SimpleChart3, 3}};
    for (const auto& [c, number] : charts) {
        // One paint routine serves the three charts, and the captured number tells it which to
        // draw: SimpleChart2 passes 2. It is copied because the table of charts is local.
        const int n = number;
        c->OnPaint = [this, n](TCanvas& canvas, int w, int h) {
            logic_.SimpleChart1Paint(canvas, w, h, n);
        };
    }

    auto* frame = new QFrame(page);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    auto* results = new QGridLayout(frame);
    results->setContentsMargins(8, 6, 8, 6);
    results->setVerticalSpacing(4);
    MeanLabel = AddResultLabel(frame, results, 0, "MeanLabel", "Mean (distribution):");
    BestMeanLabel = AddResultLabel(frame, results, 1, "BestMeanLabel", "Best mean (slope):");
    L_distribution = AddResultLabel(frame, results, 2, "L_distribution", "L (distr.):");
    L_beta_i = AddResultLabel(frame, results, 3, "L_beta_i", "L (int. width):");
    AlfaLabel = AddResultLabel(frame, results, 4, "AlfaLabel", "Alpha:");
    Beta2Label = AddResultLabel(frame, results, 5, "Beta2Label", "Beta^2:");
    // Matches tips to labels by object name, so it has to follow the creation of the labels. A tip
    // whose label is not found in the frame is skipped without an error, which means a renamed
    // label silently loses its tip.
    for (const TResultTip& t : BwaResultTips)
        if (auto* label = frame->findChild<QLabel*>(t.Label))
            label->setToolTip(QString::fromUtf8(t.Tip));

    // Two characters keep the limit at 99 or below; the lower end named in the spoken text is not
    // enforced by the edit. The box is empty until the first sync brings the model's text.
    DistributionLimit =
        AddEdit(page, "DistributionLimit", "", 2, "Distribution limit in layers, 5 to 99");
    BackgrRem = AddEdit(page, "BackgrRem", "0", 0, "Background removed in percent");
    AddToLpG2 = AddEdit(page, "AddToLpG2", "0", 0, "Added to Lp times G squared in percent");
    RecalculateBtn = AddButton(page, "RecalculateBtn", "Rec&alculate");
    LimitWarningLabel = new QLabel(page);
    LimitWarningLabel->setObjectName("LimitWarningLabel");
    // Wrapping lets a long warning grow downward instead of forcing the window wider. An empty
    // LimitWarning in the model shows as no text.
    LimitWarningLabel->setWordWrap(true);
    LimitWarningLabel->setStyleSheet("color: #b00000;");

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(9);
    auto* charts_ = new QVBoxLayout;
    charts_->setSpacing(7);
    charts_->addWidget(SimpleChart1);
    auto* small = new QHBoxLayout;
    small->setSpacing(7);
    small->addWidget(SimpleChart2);
    small->addWidget(SimpleChart3);
    charts_->addLayout(small);
    top->addLayout(charts_);
    auto* right = new QVBoxLayout;
    right->addWidget(frame);
    auto* edits = new QGridLayout;
    edits->setVerticalSpacing(6);
    edits->addWidget(AddLabel(page, "&Distribution limit:", DistributionLimit), 0, 0);
    edits->addWidget(DistributionLimit, 0, 1);
    edits->addWidget(AddLabel(page, "&Bkgr. remove[%]:", BackgrRem), 1, 0);
    edits->addWidget(BackgrRem, 1, 1);
    edits->addWidget(AddLabel(page, "Add &to LpG^2[%]:", AddToLpG2), 2, 0);
    edits->addWidget(AddToLpG2, 2, 1);
    edits->addWidget(RecalculateBtn, 3, 1);
    right->addLayout(edits);
    right->addStretch();
    top->addLayout(right);
    layout->addLayout(top);
    // Added to the outer layout, below both columns, so that the warning can use the full width of
    // the page.
    layout->addWidget(LimitWarningLabel);

    // Takes addresses inside the object Bwa points to, and the lambdas keep them for the life of
    // the window. That object must therefore exist before the page is built and must not be
    // replaced afterwards; change its contents instead.
    const std::pair<QLineEdit*, TEditState*> editStates[] = {
        {DistributionLimit, &logic_.Bwa->DistributionLimit},
        {BackgrRem, &logic_.Bwa->BackgrRem},
        {AddToLpG2, &logic_.Bwa->AddToLpG2}};
    for (const auto& [edit, state] : editStates) {
        TEditState* s = state;
        connect(edit, &QLineEdit::textEdited, this,
                [this, s](const QString& t) { Edited(*s, t, &LpG2Window::BwaEdited); });
    }
    // Typing in the edits calls only DistributionLimitChange. The recalculation runs from this
    // button, or from Enter on this page, which clicks it.
    connect(RecalculateBtn, &QPushButton::clicked, this, [this] {
        logic_.RecalculateBtnClick(state_, host_);
        SyncControls();
    });
}

// Lays out the plot with its caution on the left, and on the right the two component spacings and
// the readout for the cursor. Moving the mouse over the plot updates the readout through
// eventFilter, without a click.
void LpG2Window::BuildRSheet(QWidget* page) {
    R_PaintBox = AddPaintBox(page, "R_PaintBox", 441, 225,
                             "Fourier synthesis of the reflections over 0 to 60 angstrom");
    R_PaintBox->setCursor(Qt::CrossCursor);
    // Without tracking, Qt sends mouse moves only while a button is held down, and the labels
    // would not follow the cursor.
    R_PaintBox->setMouseTracking(true);
    // The window watches the box from outside, since its moves are needed here: eventFilter passes
    // the x position and the box width to the model, then refreshes the two labels.
    R_PaintBox->installEventFilter(this);
    R_PaintBox->OnPaint = [this](TCanvas& c, int w, int h) {
        logic_.R_PaintBoxPaint(c, w, h, state_);
    };
    Caution_Label = new QLabel(CautionText, page);
    Caution_Label->setObjectName("Caution_Label");

    // Five characters fit a spacing with two decimals, such as 10.00 or 16.90.
    Comp_A = AddEdit(page, "Comp_A", "10.00", 5, "d-spacing of component A in angstrom");
    Comp_B = AddEdit(page, "Comp_B", "16.90", 5, "d-spacing of component B in angstrom");
    ABAB_Label = AddFramedLabel(page, "ABAB_Label", "?", 70, "Distance d the cursor points at");
    StructureLabel =
        AddFramedLabel(page, "StructureLabel", "?", 70, "Layer sequence the cursor points at");
    // The search covers the whole page and goes by object name, so both framed labels must have
    // been created and named by now.
    for (const TResultTip& t : ReichweiteResultTips)
        if (auto* label = page->findChild<QLabel*>(t.Label))
            label->setToolTip(QString::fromUtf8(t.Tip));

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(15);
    auto* left = new QVBoxLayout;
    left->addWidget(R_PaintBox);
    left->addWidget(Caution_Label);
    left->addStretch();
    layout->addLayout(left);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(AddLabel(page, "Assuming comp. &A to be:", Comp_A));
    right->addWidget(Comp_A);
    right->addSpacing(10);
    right->addWidget(AddLabel(page, "and component &B:", Comp_B));
    right->addWidget(Comp_B);
    right->addSpacing(20);
    auto* d = new QHBoxLayout;
    d->addWidget(AddLabel(page, "d:"));
    d->addWidget(ABAB_Label);
    d->addStretch();
    right->addLayout(d);
    right->addSpacing(10);
    right->addWidget(AddLabel(page, "the cursor points at:"));
    auto* structure = new QHBoxLayout;
    structure->addWidget(StructureLabel);
    structure->addWidget(AddLabel(page, "structure."));
    structure->addStretch();
    right->addLayout(structure);
    right->addStretch();
    layout->addLayout(right);

    // Both spacings share ComponentsEdited. The text is already in the model when Comp_AChange
    // runs, whichever of the two was edited, and the sync that follows refreshes the readout
    // labels.
    const std::pair<QLineEdit*, TEditState*> edits[] = {{Comp_A, &logic_.Reichweite.Comp_A},
                                                        {Comp_B, &logic_.Reichweite.Comp_B}};
    for (const auto& [edit, state] : edits) {
        TEditState* s = state;
        connect(edit, &QLineEdit::textEdited, this,
                [this, s](const QString& t) { Edited(*s, t, &LpG2Window::ComponentsEdited); });
    }
}

} // namespace dorvane
