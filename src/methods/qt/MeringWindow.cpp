#include "methods/qt/MeringWindow.h"
#include "methods/ResultTips.h"
#include "methods/qt/ResultButtons.h"

#include "output/qt/WindowPicture.h"
#include "platform/qt/WindowFit.h"
#include "platform/qt/WindowKeys.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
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

QLabel* AddFramedLabel(QWidget* parent, const char* name, const char* spoken) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(spoken);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setMinimumSize(110, 20);
    return label;
}

} // namespace

MeringWindow::MeringWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      host_(host) {
    setObjectName("MeringForm");
    setWindowTitle(MeringCaption);
    CloseOnEscape(this);

    MeringPaintBox = new PaintBoxWidget(this);
    MeringPaintBox->setObjectName("MeringPaintBox");
    MeringPaintBox->setAccessibleName(
        "Mering's diagram: the reflections' 1/d against the smectite content");
    MeringPaintBox->setFixedSize(MeringBoxWidth, MeringBoxHeight);
    MeringPaintBox->OnPaint = [this](TCanvas& c, int w, int h) {
        logic_.MeringPaintBoxPaint(c, w, h, MeringList(state_));
    };

    proc_S_Bar = new QScrollBar(Qt::Vertical, this);
    proc_S_Bar->setObjectName("proc_S_Bar");
    proc_S_Bar->setAccessibleName("Row of the reflections: the share of smectite units");
    proc_S_Bar->setFixedSize(17, 329);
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

    Comp_A_Label = AddFramedLabel(this, "Comp_A_Label", "Illite percentage of the row");

    R_RadioGroup = new QGroupBox("Ordering", this);
    R_RadioGroup->setObjectName("R_RadioGroup");
    auto* column = new QVBoxLayout(R_RadioGroup);
    R_RadioItems = new QButtonGroup(R_RadioGroup);
    const char* items[] = {"R&0", "R&1", "R&2", "R&3"};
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

    dLabel = AddFramedLabel(this, "dLabel", "Smectite percentage read");
    dLabel->setMinimumWidth(60);
    auto* percent = new QLabel("&%S:", this);
    percent->setBuddy(proc_S_Bar);

    OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "&OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->installEventFilter(this);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });

    // The reflections and the composition read, as numbers.
    const auto tables = [this] { return MeringTables(logic_, MeringList(state_)); };
    CopyBtn = AddCopyButton(this, tables);
    SaveCsvBtn = AddSaveCsvButton(this, host_, tables, [] { return std::string("mering.csv"); });

    Comp_B_Label = AddFramedLabel(this, "Comp_B_Label", "Share of the smectite units of the row");
    for (const TResultTip& t : MeringResultTips)
        if (auto* label = this->findChild<QLabel*>(t.Label))
            label->setToolTip(QString::fromUtf8(t.Tip));

    auto* window = new QHBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 8);
    window->setSpacing(4);
    auto* diagram = new QVBoxLayout;
    diagram->addSpacing(8);
    diagram->addWidget(MeringPaintBox);
    diagram->addStretch();
    window->addLayout(diagram);
    window->addWidget(proc_S_Bar, 0, Qt::AlignTop);
    window->addSpacing(10);
    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    right->addSpacing(8);
    right->addWidget(Comp_A_Label, 0, Qt::AlignLeft);
    right->addWidget(R_RadioGroup, 0, Qt::AlignLeft);
    auto* read = new QHBoxLayout;
    read->addWidget(percent);
    read->addWidget(dLabel);
    read->addStretch();
    right->addLayout(read);
    auto* copy = new QHBoxLayout;
    copy->addWidget(CopyBtn);
    copy->addWidget(SaveCsvBtn);
    right->addLayout(copy);
    right->addWidget(OKBtn, 0, Qt::AlignLeft);
    right->addStretch();
    right->addWidget(Comp_B_Label, 0, Qt::AlignLeft);
    window->addLayout(right);
    FitWindow(this, QSize(583, 351));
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
