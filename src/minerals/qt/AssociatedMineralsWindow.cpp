#include "minerals/qt/AssociatedMineralsWindow.h"

#include "platform/qt/QtFonts.h"
#include "platform/qt/ScreenPlace.h"
#include "platform/qt/WindowFit.h"
#include "platform/qt/WindowKeys.h"
#include "state/WindowNames.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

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
    TFont formFont;
    formFont.Name = "Arial CE";
    formFont.Size = 8;
    setFont(ToQFont(formFont));

    Assoc_min = new QListWidget(this);
    Assoc_min->setObjectName("Assoc_min");
    Assoc_min->setAccessibleName("Minerals");
    Assoc_min->setFixedSize(161, 297);
    Assoc_min->setUniformItemSizes(true);
    // Alt and Ctrl keys are the windows' access keys and shortcuts, never a name typed ahead.
    Assoc_min->installEventFilter(this);

    StickBtn = new QPushButton("&Stick", this);
    StickBtn->setObjectName("StickBtn");
    RemindBtn = new QPushButton("&Remind", this);
    RemindBtn->setObjectName("RemindBtn");
    BtnClose = new QPushButton("&Close", this);
    BtnClose->setObjectName("BtnClose");
    BtnClose->setMinimumSize(97, 25);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 8, 0, 11);
    window->setSpacing(7);
    window->addWidget(Assoc_min);
    auto* pair = new QHBoxLayout;
    pair->setContentsMargins(8, 0, 8, 0);
    pair->addWidget(StickBtn);
    pair->addWidget(RemindBtn);
    window->addLayout(pair);
    window->addSpacing(8);
    window->addWidget(BtnClose, 0, Qt::AlignHCenter);
    FitWindow(this, QSize(162, 380));
    PlaceAtTopRight(this);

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

void AssociatedMineralsWindow::RefreshList() {
    const TPhases& phases = state_.Chart.Phases;
    const int previewed =
        phases.Has(phases.PreviewSlot) ? phases.MineralNo[phases.PreviewSlot] : -1;
    {
        const QSignalBlocker quiet(Assoc_min);
        Assoc_min->clear();
        AddRows(Assoc_min, state_.Chart.MineralDatabase);
        Assoc_min->setCurrentRow(previewed >= 0 ? previewed : 0);
    }
    // A preview whose mineral went shows the row now selected.
    Assoc_minClick(Assoc_min->currentRow());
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

bool AssociatedMineralsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Assoc_min && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
            // Not the list's: the access keys of this window's buttons, else nothing.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AssociatedMineralsWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) BtnCloseClick();
    event->accept();
}

} // namespace dorvane
