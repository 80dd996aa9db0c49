/*
 * Shows the Illite calculation as a dialog whose state lives in logic_, not in the widgets. User
 * input goes to logic_ first, and SyncControls then copies the outcome back to the labels, edit
 * and radio buttons. Open loads the thickness and treatment from the program state before the
 * window appears. Copy and Save as CSV build their table from logic_ too, so they don't depend on
 * the text of the result labels.
 */
#include "methods/qt/IlliteWindow.h"
#include "methods/ResultTips.h"
#include "methods/qt/ResultButtons.h"

#include "output/qt/WindowPicture.h"
#include "platform/qt/WindowFit.h"
#include "platform/qt/WindowKeys.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace dorvane {

namespace {

// The object name is also the key by which the tooltips are attached later, so it must match the
// Label in IlliteResultTips.
QLabel* AddFramedLabel(QWidget* parent, const char* name, const char* spoken) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(spoken);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setMinimumSize(64, 20);
    return label;
}

} // namespace

// CustomizeWindowHint with only the title hint leaves out the usual title bar buttons. The widgets
// are children of the window, directly or through the group box, and Qt deletes them with it.
IlliteWindow::IlliteWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      host_(host) {
    setObjectName("IlliteForm");
    setWindowTitle(IlliteCaption);
    CloseOnEscape(this);

    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(4);
    figures->setVerticalSpacing(18);
    // The buddy makes a caption's & shortcut move the focus to its value, which is how Alt+E
    // reaches the edit. A null unit leaves the third column empty.
    const auto row = [&](int r, const char* caption, QWidget* value, const char* unit) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(value);
        figures->addWidget(label, r, 0);
        figures->addWidget(value, r, 1);
        if (unit) figures->addWidget(new QLabel(unit, this), r, 2);
    };
    TLabel = AddFramedLabel(this, "TLabel", "Measured mean crystallite thickness in nm");
    row(0, "Measured mean crystallite thickness of I/S:", TLabel, "[nm]");

    perc_S_Edit = new QLineEdit(this);
    perc_S_Edit->setObjectName("perc_S_Edit");
    perc_S_Edit->setAccessibleName("Expandability measured by XRD in percent smectite");
    perc_S_Edit->setMaxLength(2);
    perc_S_Edit->setFixedWidth(40);
    // textEdited fires for typing but not for setText, so SyncControls can write to the edit
    // without calling this handler again.
    connect(perc_S_Edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.perc_S_EditChange(text.toStdString());
        SyncControls();
    });
    row(1, "&Expandability measured by XRD (%S)", perc_S_Edit, nullptr);

    I_S_Group = new QGroupBox("Illite/smectite", this);
    I_S_Group->setObjectName("I_S_Group");
    auto* column = new QVBoxLayout(I_S_Group);
    KBtn = new QRadioButton("&K-exchanged, heated", I_S_Group);
    KBtn->setObjectName("KBtn");
    GlyBtn = new QRadioButton("Ethylene-&glycol saturated", I_S_Group);
    GlyBtn->setObjectName("GlyBtn");
    column->addWidget(KBtn);
    column->addWidget(GlyBtn);
    KBtn->setChecked(true);
    // clicked, unlike toggled, isn't emitted by setChecked, so only a user's choice reaches
    // TreatmentClick.
    connect(KBtn, &QRadioButton::clicked, this, [this] {
        logic_.TreatmentClick(false);
        SyncControls();
    });
    connect(GlyBtn, &QRadioButton::clicked, this, [this] {
        logic_.TreatmentClick(true);
        SyncControls();
    });

    auto* results = new QGridLayout;
    results->setHorizontalSpacing(4);
    results->setVerticalSpacing(16);
    Tn_Label = AddFramedLabel(this, "Tn_Label", "Mean number of layers in the mixed-layer crystal");
    N_Label = AddFramedLabel(this, "N_Label", "Mean number of layers in the fundamental particle");
    results->addWidget(new QLabel("Mean number of layers in the mixed-layer crystal (Tn):", this),
                       0, 0);
    results->addWidget(Tn_Label, 0, 1);
    results->addWidget(new QLabel("Mean number of layers in fundamental particle (N):", this), 1,
                       0);
    results->addWidget(N_Label, 1, 1);
    results->setColumnStretch(2, 1);
    // The lookup goes by object name and must come after the labels are created; a name without a
    // label is passed over.
    for (const TResultTip& t : IlliteResultTips)
        if (auto* label = this->findChild<QLabel*>(t.Label))
            label->setToolTip(QString::fromUtf8(t.Tip));

    OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "&OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->installEventFilter(this);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    PressOnReturn(this, OKBtn);

    // The figures as numbers.
    const auto tables = [this] { return std::vector<TResultTable>{IlliteTable(logic_)}; };
    // The tables function captures the window and not a finished table, so each call gives the
    // figures logic_ holds at that moment.
    CopyBtn = AddCopyButton(this, tables);
    SaveCsvBtn = AddSaveCsvButton(this, host_, tables, [] { return std::string("illite.csv"); });

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(16, 22, 16, 18);
    window->setSpacing(20);
    // The empty fourth column takes up the spare width and keeps captions, values and units
    // together at the left.
    figures->setColumnStretch(3, 1);
    window->addLayout(figures);
    auto* treatment = new QHBoxLayout;
    treatment->addWidget(I_S_Group);
    treatment->addStretch();
    window->addLayout(treatment);
    window->addLayout(results);
    window->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CopyBtn);
    buttons->addWidget(SaveCsvBtn);
    buttons->addWidget(OKBtn);
    buttons->addStretch();
    window->addLayout(buttons);
    FitWindow(this, QSize(487, 343));
}

// SyncControls comes last so that it shows what logic_.Open has set, and a requested focus goes to
// a window that is already up and active.
void IlliteWindow::Open() {
    logic_.TLabel = state_.Interaction.IlliteThickness;
    logic_.Open(host_, state_.Interaction.IlliteHeated);
    show();
    raise();
    activateWindow();
    SyncControls();
}

// The window is hidden, not destroyed, so the same object serves the next Open.
void IlliteWindow::OKBtnClick() {
    logic_.OKBtnClick(host_);
    hide();
}

void IlliteWindow::SyncControls() {
    TLabel->setText(QString::fromStdString(logic_.TLabel));
    const QString percent = QString::fromStdString(logic_.perc_S_Edit.Text);
    // setText moves the text cursor to the end, so the edit is written only when it differs;
    // otherwise typing in the middle would lose its place.
    if (perc_S_Edit->text() != percent) perc_S_Edit->setText(percent);
    {
        // Checking one button unchecks the other in the same group box, so the signals of both are
        // held back during the change.
        const QSignalBlocker blockK(KBtn);
        const QSignalBlocker blockGly(GlyBtn);
        (logic_.GlyBtn ? GlyBtn : KBtn)->setChecked(true);
    }
    GlyBtn->setEnabled(logic_.GlyBtnEnabled);
    Tn_Label->setText(QString::fromStdString(logic_.Tn_Label));
    N_Label->setText(QString::fromStdString(logic_.N_Label));
    // The request is used up before the focus moves, otherwise each later sync would pull the
    // focus back to the edit.
    if (logic_.FocusPercS) {
        logic_.FocusPercS = false;
        perc_S_Edit->setFocus();
    }
}

// Closing counts as OK. The visibility test keeps the OK step from running a second time when the
// window is closed after OKBtnClick has hidden it.
void IlliteWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) logic_.OKBtnClick(host_);
    event->accept();
}

// The type is tested before the cast, which is valid only for key events. Returning true keeps the
// shortcut from the button itself; everything else takes the normal route. The filter sits on
// OKBtn, so the shortcut is caught here only while that button has the focus.
bool IlliteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == OKBtn && event->type() == QEvent::KeyPress &&
        IsWindowPictureShortcut(*static_cast<QKeyEvent*>(event))) {
        OKBtnKeyDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void IlliteWindow::OKBtnKeyDown() {
    SaveWindowClientPicture(*this, host_);
}

} // namespace dorvane
