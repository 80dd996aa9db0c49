/*
 * Asks for the two ends of a range, or one position, and passes the typed texts unparsed to
 * RangeWindowOk, or gives up through RangeWindowCancel. The purpose comes from the shared program
 * state, so it must be set before Open, which picks the captions, checks the button of the stored
 * unit and, for zooming, fills in the visible range. Enter, Escape and a window manager's close
 * lead to the same two calls as the buttons.
 */
#include "interaction/qt/RangeWindow.h"

#include "interaction/RangeModel.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace dorvane {

RangeWindow::RangeWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      host_(host) {
    setObjectName("RangeForm");

    FromEdit = new QLineEdit(this);
    FromEdit->setObjectName("FromEdit");
    ToEdit = new QLineEdit(this);
    ToEdit->setObjectName("ToEdit");
    FromLabel = new QLabel(this);
    FromLabel->setBuddy(FromEdit);
    ToLabel = new QLabel(this);
    ToLabel->setBuddy(ToEdit);
    // ShowQuestion writes to both labels and both edits, so these four must exist by now. Open
    // asks again for the actual purpose.
    ShowQuestion(RangeQuestionOf(TRangePurpose::Zoom));
    TwoThetaButton = new QRadioButton("&2\u03B8 in degrees", this);
    TwoThetaButton->setObjectName("TwoThetaButton");
    DButton = new QRadioButton("&d in \u00C5", this);
    DButton->setObjectName("DButton");
    // Changing the unit while zooming shows the present range in it.
    connect(TwoThetaButton, &QRadioButton::toggled, this, [this](bool) {
        // One connection serves both buttons: they exclude each other, so choosing either toggles
        // TwoThetaButton. For other purposes the typed texts stay and are read in the new unit.
        if (state_.Interaction.RangePurpose != TRangePurpose::Zoom) return;
        const auto [from, to] = VisibleRangeTexts(state_.Chart, Unit());
        FromEdit->setText(QString::fromStdString(from));
        ToEdit->setText(QString::fromStdString(to));
    });

    BtnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "O&K", this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        // Both texts are passed even for a question with one end, when ToEdit is hidden and may
        // hold older text.
        RangeWindowOk(state_, host_, FromEdit->text().toStdString(), ToEdit->text().toStdString(),
                      Unit());
    });
    BtnCancel =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "&Cancel", this);
    BtnCancel->setObjectName("BtnCancel");
    connect(BtnCancel, &QPushButton::clicked, this, [this] { RangeWindowCancel(state_, host_); });

    auto* fields = new QGridLayout;
    fields->addWidget(FromLabel, 0, 0);
    fields->addWidget(FromEdit, 0, 1);
    fields->addWidget(ToLabel, 1, 0);
    fields->addWidget(ToEdit, 1, 1);
    auto* units = new QHBoxLayout;
    units->addWidget(TwoThetaButton);
    units->addWidget(DButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addLayout(units);
    all->addLayout(buttons);
    setFocusProxy(FromEdit);
    // Wide enough for the window manager to show the whole title.
    setMinimumWidth(340);
}

void RangeWindow::ShowQuestion(const TRangeQuestion& q) {
    setWindowTitle(QString::fromStdString(q.Title));
    const QString from = QString::fromStdString(q.FromCaption);
    const QString to = QString::fromStdString(q.ToCaption);
    FromLabel->setText(from);
    ToLabel->setText(to);
    // A screen reader says the caption without its access key.
    FromEdit->setAccessibleName(QString(from).remove('&'));
    ToEdit->setAccessibleName(QString(to).remove('&'));
    ToLabel->setVisible(q.TwoEnds);
    ToEdit->setVisible(q.TwoEnds);
}

TRangeUnit RangeWindow::Unit() const {
    // Before the first Open neither button is checked, which counts as 2θ.
    return DButton->isChecked() ? TRangeUnit::D : TRangeUnit::TwoTheta;
}

void RangeWindow::Open() {
    const TRangePurpose purpose = state_.Interaction.RangePurpose;
    ShowQuestion(RangeQuestionOf(purpose));
    {
        // Blocked signals keep the toggled handler from running here; for zooming, the fields are
        // filled below whether or not the button changed.
        const QSignalBlocker blockTheta(TwoThetaButton), blockD(DButton);
        (state_.Interaction.RangeUnit == TRangeUnit::D ? DButton : TwoThetaButton)
            ->setChecked(true);
    }
    if (purpose == TRangePurpose::Zoom) {
        const auto [from, to] = VisibleRangeTexts(state_.Chart, Unit());
        FromEdit->setText(QString::fromStdString(from));
        ToEdit->setText(QString::fromStdString(to));
    }
    adjustSize();
    show();
    raise();
    activateWindow();
    FromEdit->selectAll();
    FromEdit->setFocus();
}

void RangeWindow::closeEvent(QCloseEvent* event) {
    // A close event for a window already hidden is accepted without cancelling again.
    if (isVisible()) RangeWindowCancel(state_, host_);
    event->accept();
}

void RangeWindow::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget, unlike QDialog, does not turn Escape and Enter into button clicks.
    if (event->key() == Qt::Key_Escape) {
        BtnCancel->click();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnOK->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace dorvane
