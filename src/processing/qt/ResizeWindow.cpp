#include "processing/qt/ResizeWindow.h"

#include "platform/qt/ScreenPlace.h"
#include "platform/qt/WindowKeys.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QValidator>

namespace dorvane {

namespace {

// Limits what the user types, not what the window writes there: a row's angle of 100° or more
// takes six characters and must show in full.
class LengthLimit : public QValidator {
  public:
    LengthLimit(int maxLength, QObject* parent) : QValidator(parent), max_(maxLength) {}
    State validate(QString& input, int&) const override {
        return input.size() <= max_ ? Acceptable : Invalid;
    }

  private:
    int max_;
};

void MakeLabel(QWidget* parent, const char* text, int x, int y, int w, int h) {
    (new QLabel(text, parent))->setGeometry(x, y, w, h);
}

QScrollBar* MakeBar(QWidget* parent, const char* name, int x) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(name);
    bar->setGeometry(x, 28, 20, 201);
    bar->setRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setEnabled(false);
    // Reached with Tab and moved with the arrow keys too, not by the mouse only.
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int y, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(172, y, 96, 22);
    edit->setValidator(new LengthLimit(maxLength, edit));
    return edit;
}

void SetTextQuietly(QLineEdit* edit, const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (edit->text() == t) return;
    const QSignalBlocker quiet(edit);
    edit->setText(t);
}

} // namespace

ResizeWindow::ResizeWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      model_(state, host) {
    setObjectName("SkalowanieForm");
    setWindowTitle("Dorvane - Resize");
    CloseOnEscape(this);
    setFixedSize(280, 508);

    diffractogramNames = new QGroupBox("Diffractogram", this);
    diffractogramNames->setObjectName("dyfrakt_names");
    diffractogramNames->setGeometry(8, 8, 153, 449);
    group_ = new QButtonGroup(this);
    for (int r = 0; r < ResizeRowCount; ++r) {
        rows_[r] = new QRadioButton(QString::fromStdString(EmptyRowName), diffractogramNames);
        rows_[r]->setGeometry(8, 20 + r * 28, 141, 24);
        group_->addButton(rows_[r], r);
    }
    connect(group_, &QButtonGroup::idClicked, this, [this](int row) {
        model_.ChooseRow(row);
        Refresh();
    });

    MakeLabel(this, "Offset:", 168, 8, 50, 16);
    MakeLabel(this, "Intensity:", 220, 8, 56, 16);
    OffsetBar = MakeBar(this, "OffsetBar", 180);
    ScaleBar = MakeBar(this, "ScaleBar", 236);
    connect(OffsetBar, &QScrollBar::valueChanged, this, [this](int position) {
        model_.MoveOffsetBar(position);
        Refresh();
    });
    connect(ScaleBar, &QScrollBar::valueChanged, this, [this](int position) {
        model_.MoveScaleBar(position);
        Refresh();
    });

    MakeLabel(this, "Int. above:", 172, 250, 96, 16);
    Kat = MakeEdit(this, "Kat", 268, 5);
    MakeLabel(this, "multiply by:", 172, 300, 96, 16);
    Faktor = MakeEdit(this, "Faktor", 318, 4);
    connect(Kat, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.SetKat(text.toStdString());
        Refresh();
    });
    connect(Faktor, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.SetFaktor(text.toStdString());
        Refresh();
    });

    MultBtn = new QPushButton("Multiply", this);
    MultBtn->setObjectName("MultBtn");
    MultBtn->setGeometry(172, 356, 96, 28);
    MultBtn->setEnabled(false);
    connect(MultBtn, &QPushButton::clicked, this, [this] {
        model_.Multiply();
        Refresh();
    });

    CloseBtn = new QPushButton("Close", this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setGeometry(172, 466, 96, 28);
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });

    PlaceAtTopRight(this);
}

void ResizeWindow::ShowFromMenu() {
    model_.Open();
    Refresh();
    show();
    raise();
    activateWindow();
}

void ResizeWindow::Refresh() {
    for (int r = 0; r < ResizeRowCount; ++r) {
        // Long names lose their middle, so names that share a beginning stay apart; the
        // tooltip has the whole name.
        QRadioButton* row = rows_[r];
        const QString name = QString::fromStdString(model_.Rows[r]);
        const int indicator =
            row->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, row) +
            row->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, row);
        row->setText(
            row->fontMetrics().elidedText(name, Qt::ElideMiddle, row->width() - indicator - 4));
        row->setToolTip(model_.Rows[r] == EmptyRowName ? QString() : name);
    }
    if (model_.Row == NoRow) {
        // An exclusive group keeps one button checked; let go of it to show no row.
        group_->setExclusive(false);
        for (QRadioButton* row : rows_)
            row->setChecked(false);
        group_->setExclusive(true);
    } else {
        rows_[model_.Row]->setChecked(true);
    }
    diffractogramNames->setEnabled(model_.RowsEnabled);

    {
        const QSignalBlocker quietOffset(OffsetBar);
        const QSignalBlocker quietScale(ScaleBar);
        OffsetBar->setValue(model_.OffsetBar.Position);
        ScaleBar->setValue(model_.ScaleBar.Position);
    }
    OffsetBar->setEnabled(model_.OffsetBar.Enabled);
    ScaleBar->setEnabled(model_.ScaleBar.Enabled);

    SetTextQuietly(Kat, model_.Kat);
    SetTextQuietly(Faktor, model_.Faktor);
    MultBtn->setEnabled(model_.MultEnabled);
}

void ResizeWindow::CloseBtnClick() {
    hide();
    model_.Close();
    Refresh();
}

void ResizeWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) CloseBtnClick();
    event->accept();
}

} // namespace dorvane
