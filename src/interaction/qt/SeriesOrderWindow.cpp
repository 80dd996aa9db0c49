#include "interaction/qt/SeriesOrderWindow.h"

#include "interaction/ArmCommands.h"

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
    setFixedSize(255, 209);
    QFont f("MS Sans Serif");
    f.setPointSize(8);
    setFont(f);

    Label1 = new QLabel("Order of the reflection", this);
    Label1->setObjectName("Label1");
    Label1->move(56, 32);
    Label2 = new QLabel("you are going to select:", this);
    Label2->setObjectName("Label2");
    Label2->move(56, 56);

    Edit1 = new QLineEdit("1", this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(96, 88, 49, 24);
    Edit1->setMaxLength(1);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });

    BtnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setGeometry(40, 144, 73, 33);
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { SeriesOrderOk(state_, host_); });
    BtnCancel =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", this);
    BtnCancel->setObjectName("BtnCancel");
    BtnCancel->setGeometry(136, 144, 81, 33);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { SeriesOrderCancel(state_, host_); });
    setFocusProxy(Edit1);
}

void SeriesOrderWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const bool same = Edit1->text() == "1";
    Edit1->setText("1");
    if (same) Edit1Change(); // setText runs the change handler only on a change
    Edit1->selectAll();
    Edit1->setFocus();
}

void SeriesOrderWindow::Edit1Change() {
    const int order = ReflectionOrderOf(Edit1->text().toStdString());
    BtnOK->setEnabled(order > 0);
    if (order > 0) state_.Interaction.ReflectionOrder = order;
}

void SeriesOrderWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) SeriesOrderCancel(state_, host_);
    event->accept();
}

void SeriesOrderWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        BtnCancel->click();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && BtnOK->isEnabled()) {
        BtnOK->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace dorvane
