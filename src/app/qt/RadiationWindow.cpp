/*
 * Builds the lamp choice and passes it to the program through two callbacks. The radio buttons and
 * the wavelength edit hold the current choice; OK, Enter and a window manager's close all hand it
 * to OnOk, which may refuse it. Each showing records the choice, so that Cancel can restore it and
 * then report through OnAbandon. Set the callbacks and the choice before showing the window.
 */
#include "app/qt/RadiationWindow.h"

#include "core/Radiation.h"
#include "platform/qt/WindowFit.h"
#include "platform/qt/WindowKeys.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace dorvane {

RadiationWindow::RadiationWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("FormRadiation");
    setWindowTitle("Dorvane - radiation");

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(16, 16, 16, 16);
    window->setSpacing(16);
    RodzajLampy = new QGroupBox("Lamp", this);
    RodzajLampy->setObjectName("RodzajLampy");
    window->addWidget(RodzajLampy);
    lamps_ = new QButtonGroup(this);
    auto* column = new QVBoxLayout(RodzajLampy);
    const char* captions[LampCount] = {"C&u lamp", "&Fe lamp", "C&o lamp",
                                       "&Mo lamp", "C&r lamp", "O&ther"};
    for (int i = 0; i < LampCount; ++i) {
        auto* item = new QRadioButton(captions[i], RodzajLampy);
        column->addWidget(item);
        // The button's id is its caption's position, so the captions must keep the order of the
        // lamp constants: ItemIndex is compared with LampOther.
        lamps_->addButton(item, i);
    }
    auto* wavelength = new QHBoxLayout;
    wavelength->setContentsMargins(20, 0, 0, 0);
    WavelengthEdit = new QLineEdit(RodzajLampy);
    WavelengthEdit->setObjectName("WavelengthEdit");
    WavelengthEdit->setMaxLength(12);
    WavelengthEdit->setToolTip("Wavelength in \u00C5, 0.01 to 10");
    WavelengthEdit->setAccessibleName("Other wavelength in \u00C5ngstr\u00F6m");
    wavelength->addWidget(WavelengthEdit);
    wavelength->addWidget(new QLabel("\u00C5", RodzajLampy));
    column->addLayout(wavelength);
    lamps_->button(0)->setChecked(true);
    // The first lamp was checked before the signal is connected, so the edit's enabled state is
    // set by hand here.
    FollowSelection();
    connect(lamps_, &QButtonGroup::idToggled, this, [this](int, bool) { FollowSelection(); });

    auto* buttons = new QHBoxLayout;
    BtnOK = new QPushButton("O&K", this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    BtnCancel = new QPushButton("&Cancel", this);
    BtnCancel->setObjectName("BtnCancel");
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    PressOnEscape(this, BtnCancel);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    window->addLayout(buttons);
    FitWindow(this, QSize(190, 329));
}

int RadiationWindow::ItemIndex() const {
    return lamps_->checkedId();
}

void RadiationWindow::SetItemIndex(int index) {
    // An index without a button, such as -1, leaves the choice as it was.
    if (QAbstractButton* b = lamps_->button(index)) b->setChecked(true);
    FollowSelection();
}

std::string RadiationWindow::OtherText() const {
    return WavelengthEdit->text().toStdString();
}

void RadiationWindow::SetOtherText(const std::string& text) {
    // The edit cuts a text longer than its 12 characters.
    WavelengthEdit->setText(QString::fromStdString(text));
}

void RadiationWindow::FollowSelection() {
    const bool other = ItemIndex() == LampOther;
    WavelengthEdit->setEnabled(other);
    // While the window is hidden the focus is left to showEvent.
    if (other && isVisible()) WavelengthEdit->setFocus();
}

bool RadiationWindow::BtnOKClick() {
    // Without a handler the choice counts as taken, so closing does not call OnAbandon.
    if (!OnOk) return true;
    const bool taken = OnOk(ItemIndex(), OtherText());
    if (!taken) {
        // The refusal's message box took the activation; give it back so that typing goes on
        // into the wavelength.
        activateWindow();
        WavelengthEdit->setFocus();
        WavelengthEdit->selectAll();
    }
    return taken;
}

void RadiationWindow::BtnCancelClick() {
    // Nothing was taken: the window shows again what it showed when it opened.
    SetItemIndex(shownLamp_);
    SetOtherText(shownOther_);
    // Hidden rather than closed: close() would go through closeEvent and run OK.
    hide();
    if (OnAbandon) OnAbandon();
}

void RadiationWindow::showEvent(QShowEvent* event) {
    // Recorded on showing, so a choice set beforehand is what Cancel returns to.
    shownLamp_ = ItemIndex();
    shownOther_ = OtherText();
    QWidget::showEvent(event);
    if (ItemIndex() == LampOther) {
        WavelengthEdit->setFocus();
        WavelengthEdit->selectAll();
    }
}

void RadiationWindow::closeEvent(QCloseEvent* event) {
    // A hidden window runs no OK here. A refusal does not keep the window open on this path:
    // OnAbandon runs and the close is still accepted.
    if (isVisible() && !BtnOKClick() && OnAbandon) OnAbandon();
    event->accept();
}

void RadiationWindow::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget, unlike QDialog, does not press its default button on Enter.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnOKClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace dorvane
