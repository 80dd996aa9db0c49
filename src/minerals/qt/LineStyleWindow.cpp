#include "minerals/qt/LineStyleWindow.h"

#include "platform/qt/PaintBoxWidget.h"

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
    setFixedSize(330, 313);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(14, 14, 301, 237);

    LinesPaintBox = new PaintBoxWidget(this);
    LinesPaintBox->FillWith(clBtnFace);
    LinesPaintBox->setObjectName("LiniePaintBox");
    LinesPaintBox->setGeometry(16, 16, 297, 233);
    LinesPaintBox->setCursor(Qt::PointingHandCursor);
    LinesPaintBox->OnPaint = [this](TCanvas& canvas, int width, int height) {
        Picker.Paint(state_.Chart, canvas, width, height);
    };
    LinesPaintBox->OnMouseDown = [this](Qt::MouseButton button, int x, int) {
        if (Picker.Press(button == Qt::LeftButton, x, LinesPaintBox->width()))
            LinesPaintBox->update();
    };

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(127, 270, 75, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    OKBtn->installEventFilter(this);
}

void LineStyleWindow::Open() {
    Picker.StyleTarget = state_.Interaction.LineStyleTarget;
    host_.EnableMainWindow(false);
    show();
    raise();
    LinesPaintBox->update();
}

void LineStyleWindow::OKBtnClick() {
    host_.EnableMainWindow(true);
    hide();
    Picker.StyleTarget = state_.Interaction.LineStyleTarget = nullptr;
    host_.FullRepaint();
}

void LineStyleWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) OKBtnClick();
    event->accept();
}

bool LineStyleWindow::StepKey(const QKeyEvent& key) {
    const int delta = key.key() == Qt::Key_Left ? -1 : key.key() == Qt::Key_Right ? 1 : 0;
    if (delta == 0 || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (Picker.Step(delta)) LinesPaintBox->update();
    return true;
}

void LineStyleWindow::keyPressEvent(QKeyEvent* event) {
    if (!StepKey(*event)) QWidget::keyPressEvent(event);
}

bool LineStyleWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == OKBtn && event->type() == QEvent::KeyPress &&
        StepKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace dorvane
