#include "methods/qt/MeringWindow.h"
#include "methods/ResultTips.h"

#include "output/qt/WindowPicture.h"
#include "platform/qt/WindowKeys.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace dorvane {

namespace {

QLabel* AddFramedLabel(QWidget* parent, const char* name, int x, int y, int w) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setGeometry(x, y, w, 20);
    return label;
}

} // namespace

MeringWindow::MeringWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      host_(host) {
    setObjectName("MeringForm");
    setWindowTitle(MeringCaption);
    CloseOnEscape(this);
    setFixedSize(583, 351);

    MeringPaintBox = new PaintBoxWidget(this);
    MeringPaintBox->setObjectName("MeringPaintBox");
    MeringPaintBox->setGeometry(8, 16, MeringBoxWidth, MeringBoxHeight);
    MeringPaintBox->OnPaint = [this](TCanvas& c, int w, int h) {
        logic_.MeringPaintBoxPaint(c, w, h, MeringList(state_));
    };

    proc_S_Bar = new QScrollBar(Qt::Vertical, this);
    proc_S_Bar->setObjectName("proc_S_Bar");
    proc_S_Bar->setGeometry(8 + MeringBoxWidth + 4, 8, 17, 329);
    proc_S_Bar->setRange(0, 100);
    proc_S_Bar->setPageStep(10);
    proc_S_Bar->setValue(logic_.proc_S_Bar);
    // Reached with Tab and moved with the arrow keys too, not by the mouse only.
    proc_S_Bar->setFocusPolicy(Qt::StrongFocus);
    connect(proc_S_Bar, &QScrollBar::valueChanged, this, [this](int position) {
        logic_.proc_S_BarChange(position);
        SyncControls();
        MeringPaintBox->update();
    });

    const int right = 400;
    Comp_A_Label = AddFramedLabel(this, "Comp_A_Label", right, 16, 110);

    R_RadioGroup = new QGroupBox("Ordering", this);
    R_RadioGroup->setObjectName("R_RadioGroup");
    R_RadioGroup->setGeometry(right, 48, 110, 112);
    auto* column = new QVBoxLayout(R_RadioGroup);
    R_RadioItems = new QButtonGroup(R_RadioGroup);
    const char* items[] = {"R0", "R1", "R2", "R3"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(items[i], R_RadioGroup);
        column->addWidget(b);
        R_RadioItems->addButton(b, i);
    }
    R_RadioItems->button(0)->setChecked(true);
    connect(R_RadioItems, &QButtonGroup::idClicked, this, [this](int item) {
        logic_.R_RadioGroupClick(item);
        SyncControls();
        MeringPaintBox->update();
    });

    auto* percent = new QLabel("%S:", this);
    percent->setGeometry(right, 180, 28, 18);
    dLabel = AddFramedLabel(this, "dLabel", right + 30, 178, 60);

    OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(right, 240, 90, 28);
    OKBtn->installEventFilter(this);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });

    Comp_B_Label = AddFramedLabel(this, "Comp_B_Label", right, 313, 110);
    for (const TResultTip& t : MeringResultTips)
        if (auto* label = this->findChild<QLabel*>(t.Label))
            label->setToolTip(QString::fromUtf8(t.Tip));
}

void MeringWindow::Open() {
    logic_.Open(host_);
    SyncControls();
    MeringPaintBox->update();
    show();
    raise();
    activateWindow();
}

void MeringWindow::OKBtnClick() {
    logic_.OKBtnClick(host_);
    hide();
}

void MeringWindow::SyncControls() {
    {
        const QSignalBlocker block(proc_S_Bar);
        proc_S_Bar->setValue(logic_.proc_S_Bar);
    }
    {
        const QSignalBlocker block(R_RadioItems);
        if (QAbstractButton* b = R_RadioItems->button(logic_.R_RadioGroup)) b->setChecked(true);
    }
    Comp_A_Label->setText(QString::fromStdString(logic_.Comp_A_Label));
    Comp_B_Label->setText(QString::fromStdString(logic_.Comp_B_Label));
    dLabel->setText(QString::fromStdString(logic_.dLabel));
}

void MeringWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) logic_.OKBtnClick(host_);
    event->accept();
}

bool MeringWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == OKBtn && event->type() == QEvent::KeyPress &&
        IsWindowPictureShortcut(*static_cast<QKeyEvent*>(event))) {
        OKBtnKeyDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MeringWindow::OKBtnKeyDown() {
    SaveWindowClientPicture(*this, host_);
}

} // namespace dorvane
