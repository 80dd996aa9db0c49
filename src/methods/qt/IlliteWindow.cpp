#include "methods/qt/IlliteWindow.h"
#include "methods/ResultTips.h"

#include "output/qt/WindowPicture.h"
#include "platform/qt/WindowKeys.h"

#include <QCloseEvent>
#include <QGroupBox>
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

QLabel* AddLabel(QWidget* parent, const char* text, int x, int y, int w) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 18);
    return label;
}

QLabel* AddFramedLabel(QWidget* parent, const char* name, int x, int y) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setGeometry(x, y, 64, 20);
    return label;
}

} // namespace

IlliteWindow::IlliteWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      host_(host) {
    setObjectName("IlliteForm");
    setWindowTitle(IlliteCaption);
    CloseOnEscape(this);
    setFixedSize(487, 343);

    AddLabel(this, "Measured mean crystallite thickness of I/S:", 16, 24, 330);
    TLabel = AddFramedLabel(this, "TLabel", 350, 22);
    AddLabel(this, "[nm]", 420, 24, 40);

    AddLabel(this, "Expandability measured by XRD (%S)", 16, 64, 330);
    perc_S_Edit = new QLineEdit(this);
    perc_S_Edit->setObjectName("perc_S_Edit");
    perc_S_Edit->setMaxLength(2);
    perc_S_Edit->setGeometry(350, 62, 40, 22);
    connect(perc_S_Edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.perc_S_EditChange(text.toStdString());
        SyncControls();
    });

    I_S_Group = new QGroupBox("Illite/smectite", this);
    I_S_Group->setObjectName("I_S_Group");
    I_S_Group->setGeometry(16, 104, 260, 76);
    auto* column = new QVBoxLayout(I_S_Group);
    KBtn = new QRadioButton("K-exchanged, heated", I_S_Group);
    KBtn->setObjectName("KBtn");
    GlyBtn = new QRadioButton("Ethylene-glycol saturated", I_S_Group);
    GlyBtn->setObjectName("GlyBtn");
    column->addWidget(KBtn);
    column->addWidget(GlyBtn);
    KBtn->setChecked(true);
    connect(KBtn, &QRadioButton::clicked, this, [this] {
        logic_.TreatmentClick(false);
        SyncControls();
    });
    connect(GlyBtn, &QRadioButton::clicked, this, [this] {
        logic_.TreatmentClick(true);
        SyncControls();
    });

    AddLabel(this, "Mean number of layers in the mixed-layer crystal (Tn):", 16, 204, 330);
    Tn_Label = AddFramedLabel(this, "Tn_Label", 350, 202);
    AddLabel(this, "Mean number of layers in fundamental particle (N):", 16, 240, 330);
    N_Label = AddFramedLabel(this, "N_Label", 350, 238);
    for (const TResultTip& t : IlliteResultTips)
        if (auto* label = this->findChild<QLabel*>(t.Label))
            label->setToolTip(QString::fromUtf8(t.Tip));

    OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(198, 296, 90, 28);
    OKBtn->installEventFilter(this);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    PressOnReturn(this, OKBtn);
}

void IlliteWindow::Open() {
    logic_.TLabel = state_.Interaction.IlliteThickness;
    logic_.Open(host_, state_.Interaction.IlliteHeated);
    show();
    raise();
    activateWindow();
    SyncControls();
}

void IlliteWindow::OKBtnClick() {
    logic_.OKBtnClick(host_);
    hide();
}

void IlliteWindow::SyncControls() {
    TLabel->setText(QString::fromStdString(logic_.TLabel));
    const QString percent = QString::fromStdString(logic_.perc_S_Edit.Text);
    if (perc_S_Edit->text() != percent) perc_S_Edit->setText(percent);
    {
        const QSignalBlocker blockK(KBtn);
        const QSignalBlocker blockGly(GlyBtn);
        (logic_.GlyBtn ? GlyBtn : KBtn)->setChecked(true);
    }
    GlyBtn->setEnabled(logic_.GlyBtnEnabled);
    Tn_Label->setText(QString::fromStdString(logic_.Tn_Label));
    N_Label->setText(QString::fromStdString(logic_.N_Label));
    if (logic_.FocusPercS) {
        logic_.FocusPercS = false;
        perc_S_Edit->setFocus();
    }
}

void IlliteWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) logic_.OKBtnClick(host_);
    event->accept();
}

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
