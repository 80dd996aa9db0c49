/*
 * Shows the smoothing degrees as radio buttons and passes the choice to SmoothShow, SmoothOk and
 * SmoothCancel, which work on the program state. The id of a button is its smoothing half-width,
 * so the state's value selects the button directly. OK and Cancel hide the window first, and the
 * keyboard and close events end in the same two handlers.
 */
#include "processing/qt/SmoothWindow.h"

#include "platform/qt/WindowFit.h"
#include "processing/SmoothModel.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace dorvane {

SmoothWindow::SmoothWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      host_(host) {
    setObjectName("SmoothForm");
    setWindowTitle("Dorvane - Smooth");

    SmoothDialog = new QGroupBox("Smooth degree", this);
    SmoothDialog->setObjectName("SmoothDialog");
    items_ = new QButtonGroup(this);
    auto* column = new QVBoxLayout(SmoothDialog);
    for (int i = 0; i < SmoothDegreeCount; ++i) {
        // The access key: the number of values, or the r of "raw".
        QString caption = SmoothDegreeCaptions[i];
        const qsizetype digit = caption.indexOf(QRegularExpression("[0-9]"));
        // A caption whose first digit is at index 3 gets the & at 3; one without a digit gives -1
        // and gets it at 0.
        caption.insert(digit < 0 ? 0 : digit, '&');
        auto* item = new QRadioButton(caption, SmoothDialog);
        column->addWidget(item);
        items_->addButton(item, i);
    }
    SetItemIndex(state_.SmoothHalfWidth);

    BtnOK = new QPushButton("O&K", this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });

    BtnCancel = new QPushButton("&Cancel", this);
    BtnCancel->setObjectName("BtnCancel");
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(16, 16, 16, 24);
    window->setSpacing(28);
    window->addWidget(SmoothDialog);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->setSpacing(19);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    window->addLayout(buttons);
    FitWindow(this, QSize(261, 304));
}

void SmoothWindow::ShowFromMenu() {
    // The selection is set before the window is shown, so a choice left from an earlier showing is
    // not seen.
    SetItemIndex(SmoothShow(state_, host_));
    show();
    raise();
    activateWindow();
}

int SmoothWindow::ItemIndex() const {
    // Gives -1 when no button is checked.
    return items_->checkedId();
}

void SmoothWindow::SetItemIndex(int index) {
    // An index without a button leaves the selection as it was.
    if (QAbstractButton* b = items_->button(index)) b->setChecked(true);
}

void SmoothWindow::BtnOKClick() {
    hide();
    SmoothOk(state_, host_, ItemIndex());
}

void SmoothWindow::BtnCancelClick() {
    hide();
    // Puts the selection back to the degree SmoothCancel returns, dropping the choice not
    // confirmed.
    SetItemIndex(SmoothCancel(state_, host_));
}

void SmoothWindow::closeEvent(QCloseEvent* event) {
    // OK and Cancel leave the window hidden, so a close event after them does not cancel.
    if (isVisible()) BtnCancelClick();
    event->accept();
}

// A plain QWidget, unlike QDialog, does not itself turn Enter and Escape into accept and reject.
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
