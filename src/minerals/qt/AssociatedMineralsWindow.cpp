#include "minerals/qt/AssociatedMineralsWindow.h"

#include "platform/qt/QtFonts.h"
#include "platform/qt/ScreenPlace.h"
#include "platform/qt/WindowKeys.h"
#include "state/WindowNames.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

namespace dorvane {

namespace {

constexpr int RowHeight = 16;

void AddRows(QListWidget* list, const TMineralDatabase& base) {
    for (int i = 1; i <= base.Count(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(base.Items(i).Name), list);
        item->setSizeHint(QSize(list->width() - 4, RowHeight));
    }
}

} // namespace

AssociatedMineralsWindow::AssociatedMineralsWindow(TProgramState& state, TUiHost& host,
                                                   QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      state_(state), host_(host) {
    setObjectName("AssocMineralsForm");
    setWindowTitle("Dorvane - Associated Minerals");
    CloseOnEscape(this);
    setFixedSize(162, 380);
    TFont formFont;
    formFont.Name = "Arial CE";
    formFont.Size = 8;
    setFont(ToQFont(formFont));
    PlaceAtTopRight(this);

    Assoc_min = new QListWidget(this);
    Assoc_min->setObjectName("Assoc_min");
    Assoc_min->setGeometry(0, 8, 161, 297);
    Assoc_min->setUniformItemSizes(true);

    StickBtn = new QPushButton("Stick", this);
    StickBtn->setObjectName("StickBtn");
    StickBtn->setGeometry(8, 312, 73, 17);
    RemindBtn = new QPushButton("Remind", this);
    RemindBtn->setObjectName("RemindBtn");
    RemindBtn->setGeometry(88, 312, 65, 17);
    BtnClose = new QPushButton("Close", this);
    BtnClose->setObjectName("BtnClose");
    BtnClose->setGeometry(32, 344, 97, 25);

    AddRows(Assoc_min, state_.Chart.MineralDatabase);
    Assoc_min->setCurrentRow(0);
    setFocusProxy(Assoc_min);

    // Keyboard moves through the list count as clicks too.
    connect(Assoc_min, &QListWidget::currentRowChanged, this,
            [this](int row) { Assoc_minClick(row); });
    connect(StickBtn, &QPushButton::clicked, this, [this] { StickBtnClick(); });
    connect(RemindBtn, &QPushButton::clicked, this, [this] { RemindBtnClick(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
}

void AssociatedMineralsWindow::Open() {
    if (isVisible()) {
        raise();
        return;
    }
    show();
    Assoc_min->setFocus();
    ShowPreview();
}

void AssociatedMineralsWindow::ShowPreview() {
    Preview.Show(state_.Chart.Phases, Assoc_min->currentRow());
    StickBtn->setEnabled(Preview.StickEnabled());
    PhasesChanged();
}

void AssociatedMineralsWindow::Assoc_minClick(int row) {
    if (!isVisible() || !Preview.Previewing) return;
    Preview.RowClicked(state_.Chart.Phases, row);
    PhasesChanged();
}

void AssociatedMineralsWindow::StickBtnClick() {
    Assoc_min->setFocus();
    ShowPreview();
}

void AssociatedMineralsWindow::RemindBtnClick() {
    host_.ShowWindow(UsedLinesWindowName);
}

void AssociatedMineralsWindow::BtnCloseClick() {
    Preview.Close(state_.Chart.Phases);
    PhasesChanged();
    hide();
}

void AssociatedMineralsWindow::PhasesChanged() {
    // The Used lines legend, when shown, is repainted with the chart.
    host_.FullRepaint();
}

void AssociatedMineralsWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) BtnCloseClick();
    event->accept();
}

} // namespace dorvane
