#include "processing/qt/BackgroundWindow.h"

#include "platform/qt/ScreenPlace.h"
#include "platform/qt/WindowKeys.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace dorvane {

namespace {

QScrollBar* MakeBar(QWidget* parent, const char* name, int x, int position) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(name);
    bar->setGeometry(x, 8, 20, 201);
    bar->setRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(position);
    // Reached with Tab and moved with the arrow keys too, not by the mouse only.
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

QLabel* MakeLabel(QWidget* parent, const char* text, int x, int y, int w) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 16);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, int y) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(40, y, 100, 28);
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text, int y) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(16, y, 60, 22);
    edit->setMaxLength(4);
    return edit;
}

} // namespace

BackgroundWindow::BackgroundWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      model_(state, host) {
    setObjectName("BackgroundForm");
    setWindowTitle("Dorvane - Background removal");
    CloseOnEscape(this);
    setFixedSize(178, 474);

    OffsetBar = MakeBar(this, "OffsetBar", 40, model_.Bars.OffsetPosition);
    ScaleBar = MakeBar(this, "ScaleBar", 120, model_.Bars.ScalePosition);
    MakeLabel(this, "Constant", 22, 214, 60)->setAlignment(Qt::AlignHCenter);
    MakeLabel(this, "2theta depend.", 86, 214, 88)->setAlignment(Qt::AlignHCenter);
    // Both bars share one change handler.
    connect(OffsetBar, &QScrollBar::valueChanged, this, [this] { OffsetBarChange(); });
    connect(ScaleBar, &QScrollBar::valueChanged, this, [this] { OffsetBarChange(); });

    RemoveBtn = MakeButton(this, "RemoveBtn", "Remove", 244);
    connect(RemoveBtn, &QPushButton::clicked, this, [this] { RemoveBtnClick(); });

    // The background uses fixed constants; these fields and Adjust do nothing.
    MakeLabel(this, "Goniometer radius [cm]:", 16, 290, 150);
    Radius = MakeEdit(this, "Radius", "20", 308);
    MakeLabel(this, "Primary slit [degrees]:", 16, 340, 150);
    Slit = MakeEdit(this, "Slit", "0.5", 358);
    AdjustBtn = MakeButton(this, "AdjustBtn", "Adjust", 392);
    AdjustBtn->setDefault(true);

    CloseBtn = MakeButton(this, "CloseBtn", "Close", 432);
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });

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
    model_.SetBars({OffsetBar->value(), ScaleBar->value()});
}

void BackgroundWindow::RemoveBtnClick() {
    hide();
    model_.Remove();
}

void BackgroundWindow::CloseBtnClick() {
    hide();
    model_.Close();
}

void BackgroundWindow::closeEvent(QCloseEvent* event) {
    if (model_.IsOpen()) CloseBtnClick();
    event->accept();
}

} // namespace dorvane
