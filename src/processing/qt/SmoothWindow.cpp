#include "processing/qt/SmoothWindow.h"

#include "processing/SmoothModel.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dorvane {

SmoothWindow::SmoothWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      host_(host) {
    setObjectName("SmoothForm");
    setWindowTitle("Dorvane - Smooth");
    setFixedSize(261, 304);

    SmoothDialog = new QGroupBox("Smooth degree", this);
    SmoothDialog->setObjectName("SmoothDialog");
    SmoothDialog->setGeometry(16, 16, 229, 200);
    items_ = new QButtonGroup(this);
    auto* column = new QVBoxLayout(SmoothDialog);
    for (int i = 0; i < SmoothDegreeCount; ++i) {
        auto* item = new QRadioButton(SmoothDegreeCaptions[i], SmoothDialog);
        column->addWidget(item);
        items_->addButton(item, i);
    }
    SetItemIndex(state_.SmoothHalfWidth);

    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setGeometry(24, 244, 97, 32);
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });

    BtnCancel = new QPushButton("Cancel", this);
    BtnCancel->setObjectName("BtnCancel");
    BtnCancel->setGeometry(140, 244, 97, 32);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
}

void SmoothWindow::ShowFromMenu() {
    SetItemIndex(SmoothShow(state_, host_));
    show();
    raise();
    activateWindow();
}

int SmoothWindow::ItemIndex() const {
    return items_->checkedId();
}

void SmoothWindow::SetItemIndex(int index) {
    if (QAbstractButton* b = items_->button(index)) b->setChecked(true);
}

void SmoothWindow::BtnOKClick() {
    hide();
    SmoothOk(state_, host_, ItemIndex());
}

void SmoothWindow::BtnCancelClick() {
    hide();
    SetItemIndex(SmoothCancel(state_, host_));
}

void SmoothWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) BtnCancelClick();
    event->accept();
}

void SmoothWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BtnOKClick();
        return;
    case Qt::Key_Escape:
        BtnCancelClick();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace dorvane
