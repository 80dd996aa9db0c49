/*
 * Lets the user pick a dash style with the mouse or the arrow keys and ends the choice in one
 * place. Open hands the interaction state's target to Picker and disables the main window; presses
 * and keys then go to Picker, and the box is repainted when Picker reports a change. OK, Cancel
 * and a window manager's close all end in OKBtnClick, which enables the main window, clears the
 * target and repaints the chart.
 */
#include "minerals/qt/LineStyleWindow.h"

#include "platform/qt/PaintBoxWidget.h"
#include "platform/qt/WindowFit.h"
#include "platform/qt/WindowKeys.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

namespace dorvane {

LineStyleWindow::LineStyleWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      state_(state), host_(host) {
    setObjectName("LineStyleForm");
    setWindowTitle("Dorvane - Line style");

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* bevel = new QVBoxLayout(Bevel1);
    bevel->setContentsMargins(2, 2, 2, 2);

    LinesPaintBox = new PaintBoxWidget(Bevel1);
    LinesPaintBox->FillWith(clBtnFace);
    LinesPaintBox->setObjectName("LiniePaintBox");
    LinesPaintBox->setAccessibleName("Line styles: Left and Right choose one");
    LinesPaintBox->setFixedSize(297, 233);
    LinesPaintBox->setCursor(Qt::PointingHandCursor);
    LinesPaintBox->OnPaint = [this](TCanvas& canvas, int width, int height) {
        Picker.Paint(state_.Chart, canvas, width, height);
    };
    // The vertical position is ignored: Picker gets x and the box's width.
    LinesPaintBox->OnMouseDown = [this](Qt::MouseButton button, int x, int) {
        if (Picker.Press(button == Qt::LeftButton, x, LinesPaintBox->width()))
            LinesPaintBox->update();
    };
    bevel->addWidget(LinesPaintBox);

    OKBtn = new QPushButton("&OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    OKBtn->installEventFilter(this);
    CancelBtn = new QPushButton("&Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    // Picker.Cancel has to run first, because OKBtnClick clears the target it works on.
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        Picker.Cancel();
        OKBtnClick();
    });
    CancelBtn->installEventFilter(this);
    PressOnEscape(this, CancelBtn);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(14, 14, 14, 18);
    window->setSpacing(19);
    window->addWidget(Bevel1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    window->addLayout(buttons);
    FitWindow(this, QSize(330, 313));
}

void LineStyleWindow::Open() {
    Picker.Begin(state_.Interaction.LineStyleTarget);
    host_.EnableMainWindow(false);
    show();
    raise();
    LinesPaintBox->update();
}

void LineStyleWindow::OKBtnClick() {
    host_.EnableMainWindow(true);
    hide();
    // Both pointers are cleared together, so neither the picker nor the interaction state keeps
    // pointing at a line that may later be removed.
    Picker.StyleTarget = state_.Interaction.LineStyleTarget = nullptr;
    host_.FullRepaint();
}

void LineStyleWindow::closeEvent(QCloseEvent* event) {
    // A close that arrives when the window is already hidden must not end the choice a second
    // time.
    if (isVisible()) OKBtnClick();
    event->accept();
}

bool LineStyleWindow::StepKey(const QKeyEvent& key) {
    const int delta = key.key() == Qt::Key_Left ? -1 : key.key() == Qt::Key_Right ? 1 : 0;
    // Arrow keys on the keypad carry KeypadModifier, so it is masked out; Ctrl+Left, for one, is
    // left to others.
    if (delta == 0 || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (Picker.Step(delta)) LinesPaintBox->update();
    // The key counts as used even when Step changes nothing, so it does not go on to move the
    // focus.
    return true;
}

void LineStyleWindow::keyPressEvent(QKeyEvent* event) {
    if (!StepKey(*event)) QWidget::keyPressEvent(event);
}

bool LineStyleWindow::eventFilter(QObject* watched, QEvent* event) {
    // A focused button would take Left and Right to move the focus, so the filter offers them to
    // StepKey first.
    if ((watched == OKBtn || watched == CancelBtn) && event->type() == QEvent::KeyPress &&
        StepKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace dorvane
