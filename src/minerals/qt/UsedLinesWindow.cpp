/*
 * Shows a legend that is computed afresh from the program's state at each painting. Open disables
 * the main window and asks for a repaint; the paint box then calls LinesPaintBoxPaint, which draws
 * what Rows returns. The window keeps no copy of the rows, so after a change in the chart
 * RepaintLegend is enough. The Close button and closeEvent both go through CloseBtnClick, which
 * gives the main window back.
 */
#include "minerals/qt/UsedLinesWindow.h"

#include "platform/qt/PaintBoxWidget.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/WindowFit.h"
#include "platform/qt/WindowKeys.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace dorvane {

namespace {

TFont WindowFont() {
    TFont f;
    f.Name = "Arial CE";
    f.Size = 8;
    return f;
}

} // namespace

UsedLinesWindow::UsedLinesWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      host_(host) {
    setObjectName("UsedLinesForm");
    setWindowTitle("Dorvane - Used lines");
    CloseOnEscape(this);
    setFont(ToQFont(WindowFont()));

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* bevel = new QVBoxLayout(Bevel1);
    bevel->setContentsMargins(2, 2, 2, 2);

    LinesPaintBox = new PaintBoxWidget(Bevel1);
    LinesPaintBox->FillWith(clBtnFace);
    LinesPaintBox->setObjectName("LinesPaintBox");
    LinesPaintBox->setAccessibleName("Phases, series and reference lines with their styles");
    LinesPaintBox->setFixedSize(217, 169);
    // The canvas font is set apart from the widget's font; both come from WindowFont, so the
    // legend's text matches the rest of the window.
    LinesPaintBox->CanvasFont = WindowFont();
    LinesPaintBox->OnPaint = [this](TCanvas& canvas, int width, int height) {
        LinesPaintBoxPaint(canvas, width, height);
    };
    bevel->addWidget(LinesPaintBox);

    CloseBtn = new QPushButton("&Close", this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(14, 14, 14, 8);
    window->setSpacing(8);
    window->addWidget(Bevel1);
    window->addWidget(CloseBtn, 0, Qt::AlignHCenter);
    FitWindow(this, QSize(252, 229));
}

void UsedLinesWindow::Open() {
    host_.EnableMainWindow(false);
    show();
    raise();
    LinesPaintBox->update();
}

void UsedLinesWindow::RepaintLegend() {
    // A hidden window needs no repaint, as Open asks for one itself.
    if (isVisible()) LinesPaintBox->update();
}

void UsedLinesWindow::LinesPaintBoxPaint(TCanvas& canvas, int width, int height) {
    DrawUsedLines(state_.Chart, canvas, width, height, Rows());
}

std::vector<TUsedLineRow> UsedLinesWindow::Rows() const {
    return UsedLinesRows(state_.Chart, RefLineMarks(state_));
}

void UsedLinesWindow::CloseBtnClick() {
    // Enabled before this window hides, so that the program has an enabled window to take the
    // focus.
    host_.EnableMainWindow(true);
    hide();
}

void UsedLinesWindow::closeEvent(QCloseEvent* event) {
    // Skipped when already hidden, so a late close does not enable the main window again.
    if (isVisible()) CloseBtnClick();
    event->accept();
}

} // namespace dorvane
