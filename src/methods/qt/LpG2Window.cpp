/*
 * Runs a tabbed dialog as a view over logic_, which holds the texts, enabled flags and active page
 * that the controls show. Typically a control's signal stores the new value in logic_ and calls
 * one of its handlers, and SyncControls then copies the model back into the widgets. Both opening
 * modes prepare the model before ShowOpened syncs and shows the window. SyncControls dereferences
 * the page controls and buttons, so it may run only once the constructor has built them. state_
 * and host_ are held by reference and must outlive the window.
 */
#include "methods/qt/LpG2Window.h"

#include "methods/qt/ResultButtons.h"
#include "output/qt/WindowPicture.h"
#include "platform/qt/WindowFit.h"
#include "platform/qt/WindowKeys.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace dorvane {

namespace {

// Signals are blocked so that a refresh from the model is not reported as a change. When the user
// has typed "12", Edited has already stored "12", so the texts match and setText is skipped; a
// text the model changed itself is written.
void ShowEdit(QLineEdit* edit, const TEditState& state) {
    const QSignalBlocker block(edit);
    const QString text = QString::fromStdString(state.Text);
    // Leave the cursor alone while the user's own text is shown.
    if (edit->text() != text) edit->setText(text);
    edit->setEnabled(state.Enabled);
}

// An item without a button, such as -1, leaves the present choice standing. Checking one button
// makes the exclusive group uncheck the other.
void ShowGroup(QGroupBox* box, QButtonGroup* group, int item, bool enabled) {
    const QSignalBlocker block(group);
    if (QAbstractButton* b = group->button(item)) b->setChecked(true);
    box->setEnabled(enabled);
}

} // namespace

LpG2Window::LpG2Window(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      host_(host) {
    setObjectName("LpG2Form");
    setWindowTitle(LpG2Caption);
    CloseOnEscape(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    const char* names[] = {"LBSheet", "LpSheet", "G2Sheet", "BWA_Sheet", "R_Sheet"};
    const char* captions[] = {"LB", "Lp factor", "Structure factor", "BWA", "Reichweite"};
    // The tab index doubles as the page number in Sheets, TabVisible and ActivePage, so names and
    // captions must stay in the order of the page constants.
    for (int i = 0; i < LpG2PageCount; ++i) {
        Sheets[i] = new QWidget;
        Sheets[i]->setObjectName(names[i]);
        PageControl1->addTab(Sheets[i], captions[i]);
    }
    // The tabs as designed (120 pixels each), wider where a larger font needs it; every tab in
    // sight, the window growing with them rather than scrolling them.
    PageControl1->setStyleSheet("QTabBar::tab { min-height: 20px; min-width: 104px; }");
    PageControl1->tabBar()->setUsesScrollButtons(false);
    BuildLBSheet(Sheets[LBSheet]);
    BuildLpSheet(Sheets[LpSheet]);
    BuildG2Sheet(Sheets[G2Sheet]);
    BuildBwaSheet(Sheets[BWA_Sheet]);
    BuildRSheet(Sheets[R_Sheet]);
    // Connected only after the tabs are added: the first addTab already changes the current page,
    // and SyncControls would then meet buttons that are still null.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        logic_.PageChange(page, state_, host_);
        SyncControls();
    });

    CloseBtn = new QPushButton("&Close", this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setMinimumSize(85, 28);
    CloseBtn->installEventFilter(this);
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });

    // The numbers of the page shown.
    CopyBtn = AddCopyButton(this, [this] { return logic_.PageTables(state_); });
    SaveCsvBtn = AddSaveCsvButton(
        this, host_, [this] { return logic_.PageTables(state_); },
        [this] { return logic_.PageTableName(); });

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(7, 7, 7, 8);
    window->setSpacing(11);
    window->addWidget(PageControl1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CopyBtn);
    buttons->addWidget(SaveCsvBtn);
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    buttons->addStretch();
    // Blank space as wide as the two buttons on the left keeps Close near the middle: with hints
    // of 80 and 90 pixels, 170 are reserved on the right.
    buttons->addSpacing(CopyBtn->sizeHint().width() + SaveCsvBtn->sizeHint().width());
    window->addLayout(buttons);
    FitWindow(this, QSize(655, 383));
}

void LpG2Window::Open() {
    if (state_.Interaction.LpG2Opening == TLpG2Opening::Reichweite)
        OpenInReichweiteMode();
    else
        OpenInBwaMode();
}

void LpG2Window::OpenInBwaMode() {
    logic_.OpenInBwaMode(state_, host_);
    ShowOpened();
}

void LpG2Window::OpenInReichweiteMode() {
    logic_.OpenInReichweiteMode(state_, host_);
    ShowOpened();
    // A list collected again while the window stayed open.
    R_PaintBox->update();
}

// show() does nothing for a window already visible, so raise and activateWindow bring it forward
// when it is opened a second time.
void LpG2Window::ShowOpened() {
    SyncControls();
    show();
    raise();
    activateWindow();
}

void LpG2Window::CloseBtnClick() {
    logic_.CloseBtnClick(state_, host_);
    hide();
}

// Shared path for typed text. The text is stored first because the handler takes no argument and
// can find it only in the model; the sync comes last to show what the handler changed. Typing "25"
// in R0 sets logic_.R0.Text, runs LBEdited, then SyncControls.
void LpG2Window::Edited(TEditState& state, const QString& text, void (LpG2Window::*handler)()) {
    state.Text = text.toStdString();
    (this->*handler)();
    SyncControls();
}

void LpG2Window::SyncControls() {
    CopyBtn->setEnabled(logic_.PageHasTable());
    SaveCsvBtn->setEnabled(logic_.PageHasTable());
    {
        // Without the block, switching pages here would call PageChange and enter SyncControls
        // again.
        const QSignalBlocker block(PageControl1);
        // A hidden page is disabled too, or Ctrl+Tab would still turn to it.
        for (int i = 0; i < LpG2PageCount; ++i) {
            PageControl1->setTabVisible(i, logic_.TabVisible[i]);
            PageControl1->setTabEnabled(i, logic_.TabVisible[i]);
        }
        // Set after the loop, because hiding the current tab makes Qt select another one.
        PageControl1->setCurrentIndex(logic_.ActivePage);
    }

    ShowEdit(R0, logic_.R0);
    ShowEdit(slit, logic_.slit);
    ShowEdit(sample_length, logic_.sample_length);
    CorrectLBBtn->setEnabled(logic_.CorrectLBBtnEnabled);

    {
        // Indexed by the option's numeric value; the null at 0 means that value leaves the radio
        // buttons as they are.
        QRadioButton* options[] = {nullptr, Lp1, Lp2, Lp3};
        if (QRadioButton* b = options[static_cast<int>(logic_.LpOption)]) {
            const QSignalBlocker block(b);
            b->setChecked(true);
        }
    }

    TG2Tab& g2 = logic_.G2;
    ShowGroup(Minerals, MineralsItems, g2.Minerals, true);
    ShowGroup(Oct_sheet, OctSheetItems, g2.OctSheet, g2.OctSheetEnabled);
    ShowGroup(cation_type, CationItems, g2.cation_type, g2.CationTypeEnabled);
    ShowEdit(oct_Fe_cont, g2.oct_Fe_cont);
    ShowEdit(K_cont, g2.K_cont);
    ShowEdit(Na_exch_cont, g2.Na_exch_cont);
    ShowEdit(chlorite_Fe_cont, g2.chlorite_Fe_cont);
    RefineBtn->setEnabled(g2.RefineEnabled);
    // A one-shot request: the flag is cleared as it is served, so later syncs do not redraw the
    // curve until the model asks again.
    if (g2.G2CurveRequested) {
        g2.G2CurveRequested = false;
        PaintBoxG2->update();
    }

    TBwaTab& bwa = *logic_.Bwa;
    ShowEdit(DistributionLimit, bwa.DistributionLimit);
    ShowEdit(BackgrRem, bwa.BackgrRem);
    ShowEdit(AddToLpG2, bwa.AddToLpG2);
    RecalculateBtn->setEnabled(bwa.RecalculateEnabled);
    MeanLabel->setText(QString::fromStdString(bwa.MeanLabel));
    BestMeanLabel->setText(QString::fromStdString(bwa.BestMeanLabel));
    L_distribution->setText(QString::fromStdString(bwa.L_distribution));
    L_beta_i->setText(QString::fromStdString(bwa.L_beta_i));
    AlfaLabel->setText(QString::fromStdString(bwa.AlfaLabel));
    Beta2Label->setText(QString::fromStdString(bwa.Beta2Label));
    LimitWarningLabel->setText(QString::fromStdString(bwa.LimitWarning));
    SimpleChart1->update();
    SimpleChart2->update();
    SimpleChart3->update();

    ShowEdit(Comp_A, logic_.Reichweite.Comp_A);
    ShowEdit(Comp_B, logic_.Reichweite.Comp_B);
    SyncReichweiteLabels();
}

// Kept apart from SyncControls so that a mouse move over the plot refreshes two labels and not the
// whole window with its charts.
void LpG2Window::SyncReichweiteLabels() {
    const auto show = [](QLabel* label, const std::string& text) {
        const QString t = QString::fromStdString(text);
        if (label->text() != t) label->setText(t);
    };
    show(ABAB_Label, logic_.Reichweite.ABAB_Label);
    show(StructureLabel, logic_.Reichweite.StructureLabel);
}

// Qt sends a close event to a hidden window too; the visibility test keeps the model from being
// closed again after CloseBtnClick has hidden the window.
void LpG2Window::closeEvent(QCloseEvent* event) {
    if (isVisible()) logic_.CloseBtnClick(state_, host_);
    event->accept();
}

void LpG2Window::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A focused button takes Enter itself; elsewhere the page's default button does.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
            focused->click();
            return;
        }
        // Enter typed in K_cont is left unhandled by the line edit and arrives here; on G2Sheet it
        // clicks RefineBtn, taking the same path as the mouse. Pages without a default button, or
        // with a disabled one, pass the key on.
        QPushButton* byPage = logic_.ActivePage == G2Sheet     ? RefineBtn
                              : logic_.ActivePage == BWA_Sheet ? RecalculateBtn
                                                               : nullptr;
        if (byPage && byPage->isEnabled()) {
            byPage->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool LpG2Window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == R_PaintBox && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        logic_.R_PaintBoxMouseMove(move->position().toPoint().x(), R_PaintBox->width(), state_);
        SyncReichweiteLabels();
        // False lets the paint box handle the move as well.
        return false;
    }
    if (watched == CloseBtn && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsWindowPictureShortcut(*key)) {
            CloseBtnKeyDown(*key);
            // True consumes the shortcut, so the button does not see the key press.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LpG2Window::CloseBtnKeyDown(QKeyEvent& /*event*/) {
    SaveWindowClientPicture(*this, host_);
}

} // namespace dorvane
