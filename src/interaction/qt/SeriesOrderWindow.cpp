/*
 * Asks for a one-digit reflection order and writes it to the shared interaction state while it is
 * being typed, not on OK. The buttons therefore pass no order: SeriesOrderOk and SeriesOrderCancel
 * get only the state and the host. Each showing starts again from order 1, and OK is enabled only
 * while the text is a valid order.
 */
#include "interaction/qt/SeriesOrderWindow.h"

#include "interaction/ArmCommands.h"
#include "platform/qt/WindowFit.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace dorvane {

SeriesOrderWindow::SeriesOrderWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      host_(host) {
    setObjectName("FormRefleksu");
    setWindowTitle("reflection order");
    QFont f("MS Sans Serif");
    f.setPointSize(8);
    setFont(f);

    Label1 = new QLabel("&Order of the reflection", this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel("you are going to select:", this);
    Label2->setObjectName("Label2");

    Edit1 = new QLineEdit("1", this);
    Edit1->setObjectName("Edit1");
    Edit1->setFixedWidth(49);
    Edit1->setMaxLength(1);
    Edit1->setAccessibleName("Order of the reflection you are going to select");
    Label1->setBuddy(Edit1);
    // Connected after the edit got its first text, so construction leaves ReflectionOrder alone.
    // The handler uses BtnOK, so the text must not change before that button exists below.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });

    BtnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "O&K", this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { SeriesOrderOk(state_, host_); });
    BtnCancel =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "&Cancel", this);
    BtnCancel->setObjectName("BtnCancel");
    connect(BtnCancel, &QPushButton::clicked, this, [this] { SeriesOrderCancel(state_, host_); });
    setFocusProxy(Edit1);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(40, 32, 38, 32);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(16, 0, 0, 0);
    texts->addWidget(Label1);
    texts->addWidget(Label2);
    window->addLayout(texts);
    window->addSpacing(12);
    window->addWidget(Edit1, 0, Qt::AlignHCenter);
    window->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(23);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    window->addLayout(buttons);
    FitWindow(this, QSize(255, 209));
}

void SeriesOrderWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After an earlier 3, setText alone stores order 1; after an earlier 1 it signals nothing, and
    // the state could keep another order.
    const bool same = Edit1->text() == "1";
    Edit1->setText("1");
    if (same) Edit1Change(); // setText runs the change handler only on a change
    Edit1->selectAll();
    Edit1->setFocus();
}

void SeriesOrderWindow::Edit1Change() {
    const int order = ReflectionOrderOf(Edit1->text().toStdString());
    BtnOK->setEnabled(order > 0);
    // An invalid text leaves the last valid order in the state: after 3 is typed and then replaced
    // by a letter, ReflectionOrder is still 3, but OK is disabled.
    if (order > 0) state_.Interaction.ReflectionOrder = order;
}

void SeriesOrderWindow::closeEvent(QCloseEvent* event) {
    // Once the window is hidden, a further close event does not cancel a second time.
    if (isVisible()) SeriesOrderCancel(state_, host_);
    event->accept();
}

void SeriesOrderWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        BtnCancel->click();
        return;
    }
    // With OK disabled, Enter falls through to QWidget and the window stays open.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && BtnOK->isEnabled()) {
        BtnOK->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace dorvane
