/*
 * Builds the background-removal window and passes its events on to the model it owns. A move of
 * either bar sends both positions to the model together. Remove and Close hide the window first
 * and then tell the model how the work ended. A close event takes the same path as the Close
 * button while the model is open.
 */
#include "processing/qt/BackgroundWindow.h"

#include "platform/qt/ScreenPlace.h"
#include "platform/qt/WindowFit.h"
#include "platform/qt/WindowKeys.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace dorvane {

namespace {

QScrollBar* MakeBar(QWidget* parent, const char* name, int position, const char* accessibleName) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(name);
    bar->setAccessibleName(accessibleName);
    bar->setFixedSize(20, 201);
    bar->setRange(0, 100);
    bar->setSingleStep(1);
    // A click beside the slider moves one position, as an arrow key does, so the bar can be set by
    // single steps of its 101 positions.
    bar->setPageStep(1);
    // Set before the constructor connects valueChanged, so the starting position does not come
    // back to the model as a change by the user.
    bar->setValue(position);
    // Reached with Tab and moved with the arrow keys too, not by the mouse only.
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

// The letter after & in the text moves the focus to the buddy, so the buddy must be created before
// its label.
QLabel* MakeLabel(QWidget* parent, const char* text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumSize(100, 28);
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text,
                    const char* accessibleName) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    edit->setFixedWidth(60);
    edit->setMaxLength(4);
    return edit;
}

} // namespace

// The model is built before the body runs, because the bars take their starting positions from it.
BackgroundWindow::BackgroundWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      model_(state, host) {
    setObjectName("BackgroundForm");
    setWindowTitle("Dorvane - Background removal");
    CloseOnEscape(this);

    OffsetBar =
        MakeBar(this, "OffsetBar", model_.Bars.OffsetPosition, "Constant part of the background");
    ScaleBar = MakeBar(this, "ScaleBar", model_.Bars.ScalePosition,
                       "2theta-dependent part of the background");
    // Both bars share one change handler.
    connect(OffsetBar, &QScrollBar::valueChanged, this, [this] { OffsetBarChange(); });
    connect(ScaleBar, &QScrollBar::valueChanged, this, [this] { OffsetBarChange(); });

    RemoveBtn = MakeButton(this, "RemoveBtn", "&Remove");
    connect(RemoveBtn, &QPushButton::clicked, this, [this] { RemoveBtnClick(); });

    // The background uses fixed constants; these fields and Adjust do nothing.
    Radius = MakeEdit(this, "Radius", "20", "Goniometer radius in cm");
    Slit = MakeEdit(this, "Slit", "0.5", "Primary slit in degrees");
    AdjustBtn = MakeButton(this, "AdjustBtn", "A&djust");
    AdjustBtn->setDefault(true);

    CloseBtn = MakeButton(this, "CloseBtn", "&Close");
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(16, 8, 8, 14);
    window->setSpacing(4);
    auto* bars = new QGridLayout;
    bars->setHorizontalSpacing(4);
    bars->addWidget(OffsetBar, 0, 0, Qt::AlignHCenter);
    bars->addWidget(ScaleBar, 0, 1, Qt::AlignHCenter);
    // The access keys of the window are R, D, C, N, P, G and S; a new caption needs another
    // letter, since Qt does not press a button or move straight to a field on a shared one.
    auto* constant = MakeLabel(this, "Co&nstant", OffsetBar);
    auto* depending = MakeLabel(this, "2theta de&pend.", ScaleBar);
    constant->setAlignment(Qt::AlignHCenter);
    depending->setAlignment(Qt::AlignHCenter);
    bars->addWidget(constant, 1, 0);
    bars->addWidget(depending, 1, 1);
    window->addLayout(bars);
    window->addSpacing(14);
    window->addWidget(RemoveBtn, 0, Qt::AlignHCenter);
    window->addSpacing(14);
    window->addWidget(MakeLabel(this, "&Goniometer radius [cm]:", Radius));
    window->addWidget(Radius);
    window->addSpacing(8);
    window->addWidget(MakeLabel(this, "Primary &slit [degrees]:", Slit));
    window->addWidget(Slit);
    window->addSpacing(10);
    window->addWidget(AdjustBtn, 0, Qt::AlignHCenter);
    // Takes up spare height, so Close stays at the lower edge.
    window->addStretch();
    window->addWidget(CloseBtn, 0, Qt::AlignHCenter);
    FitWindow(this, QSize(178, 474));

    PlaceAtTopRight(this);
}

void BackgroundWindow::ShowFromMenu() {
    if (!model_.CanOpen()) return; // nothing open, or the background is already there
    show();
    raise();
    activateWindow();
    model_.Open();
}

void BackgroundWindow::OffsetBarChange() {
    // Both values are read anew whichever bar moved, so the model gets a matching pair.
    model_.SetBars({OffsetBar->value(), ScaleBar->value()});
}

void BackgroundWindow::RemoveBtnClick() {
    // Hiding sends no close event, so closeEvent does not run Close on top of Remove.
    hide();
    model_.Remove();
}

void BackgroundWindow::CloseBtnClick() {
    hide();
    model_.Close();
}

void BackgroundWindow::closeEvent(QCloseEvent* event) {
    // A close event that comes while the model is not open must not close it again; the event is
    // accepted either way.
    if (model_.IsOpen()) CloseBtnClick();
    event->accept();
}

} // namespace dorvane
