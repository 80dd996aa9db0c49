/*
 * Builds the resize window and keeps its widgets in step with the model. A click on a row or on
 * Multiply, a moved bar or an edited field calls one model method and then Refresh, which writes
 * the model's state back into the widgets. The model therefore decides what is enabled and shown,
 * and the handlers hold no state of their own. Since Refresh changes bars and fields whose signals
 * lead to the same handlers, it silences them while it writes.
 */
#include "processing/qt/ResizeWindow.h"

#include "platform/qt/ScreenPlace.h"
#include "platform/qt/WindowFit.h"
#include "platform/qt/WindowKeys.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>

namespace dorvane {

namespace {

// Limits what the user types, not what the window writes there: a row's angle of 100° or more
// takes six characters and must show in full.
class LengthLimit : public QValidator {
  public:
    LengthLimit(int maxLength, QObject* parent) : QValidator(parent), max_(maxLength) {}
    // With a limit of 5, "12.55" is taken and a sixth typed character is refused. Invalid makes
    // the field drop the edit, where Intermediate would let it stand.
    State validate(QString& input, int&) const override {
        return input.size() <= max_ ? Acceptable : Invalid;
    }

  private:
    int max_;
};

QLabel* MakeLabel(QWidget* parent, const char* text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QScrollBar* MakeBar(QWidget* parent, const char* name, const char* accessibleName) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(name);
    bar->setAccessibleName(accessibleName);
    bar->setFixedSize(20, 201);
    bar->setRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    // Stays off until Refresh copies the model's Enabled flag.
    bar->setEnabled(false);
    // Reached with Tab and moved with the arrow keys too, not by the mouse only.
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength, const char* accessibleName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    edit->setFixedWidth(96);
    // QLineEdit does not ask its validator about text given to setText, whereas setMaxLength would
    // cut that text too. The edit is the validator's parent and deletes it.
    edit->setValidator(new LengthLimit(maxLength, edit));
    return edit;
}

void SetTextQuietly(QLineEdit* edit, const std::string& text) {
    const QString t = QString::fromStdString(text);
    // Refresh runs after each keystroke, when the field mostly holds this text already. Setting it
    // again would move the cursor to the end and disturb typing in the middle.
    if (edit->text() == t) return;
    // Without this, textChanged would hand the text to the model as if typed and start another
    // Refresh.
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

    diffractogramNames = new QGroupBox("Diffractogram", this);
    diffractogramNames->setObjectName("dyfrakt_names");
    auto* rows = new QVBoxLayout(diffractogramNames);
    rows->setContentsMargins(8, 4, 4, 4);
    rows->setSpacing(4);
    group_ = new QButtonGroup(this);
    for (int r = 0; r < ResizeRowCount; ++r) {
        rows_[r] = new QRadioButton(QString::fromStdString(EmptyRowName), diffractogramNames);
        // Names cut to this width lose their middle (the model's rule); no letter of a sample's
        // name is an access key.
        rows_[r]->setFixedWidth(141);
        rows_[r]->setMinimumHeight(24);
        rows_[r]->setProperty("dataRow", true);
        rows->addWidget(rows_[r]);
        // The button's id is its row number, which is what idClicked delivers and the model
        // expects.
        group_->addButton(rows_[r], r);
    }
    rows->addStretch();
    // idClicked comes from a click and not from setChecked, so Refresh can check a row without
    // choosing it again in the model.
    connect(group_, &QButtonGroup::idClicked, this, [this](int row) {
        model_.ChooseRow(row);
        Refresh();
    });

    OffsetBar = MakeBar(this, "OffsetBar", "Offset");
    ScaleBar = MakeBar(this, "ScaleBar", "Intensity scale");
    // valueChanged also fires when the program sets the bar, so any other code that calls setValue
    // must block it as Refresh does.
    connect(OffsetBar, &QScrollBar::valueChanged, this, [this](int position) {
        model_.MoveOffsetBar(position);
        Refresh();
    });
    connect(ScaleBar, &QScrollBar::valueChanged, this, [this](int position) {
        model_.MoveScaleBar(position);
        Refresh();
    });

    Kat = MakeEdit(this, "Kat", 5, "Intensity multiplied above 2theta");
    Faktor = MakeEdit(this, "Faktor", 4, "Multiply by");
    connect(Kat, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.SetKat(text.toStdString());
        Refresh();
    });
    connect(Faktor, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.SetFaktor(text.toStdString());
        Refresh();
    });

    MultBtn = new QPushButton("&Multiply", this);
    MultBtn->setObjectName("MultBtn");
    MultBtn->setEnabled(false);
    connect(MultBtn, &QPushButton::clicked, this, [this] {
        model_.Multiply();
        Refresh();
    });

    CloseBtn = new QPushButton("&Close", this);
    CloseBtn->setObjectName("CloseBtn");
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });

    auto* window = new QHBoxLayout(this);
    window->setContentsMargins(8, 8, 12, 14);
    window->setSpacing(8);
    window->addWidget(diffractogramNames);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    auto* bars = new QGridLayout;
    bars->setHorizontalSpacing(8);
    bars->addWidget(MakeLabel(this, "&Offset:", OffsetBar), 0, 0, Qt::AlignHCenter);
    bars->addWidget(MakeLabel(this, "&Intensity:", ScaleBar), 0, 1, Qt::AlignHCenter);
    bars->addWidget(OffsetBar, 1, 0, Qt::AlignHCenter);
    bars->addWidget(ScaleBar, 1, 1, Qt::AlignHCenter);
    right->addLayout(bars);
    right->addSpacing(20);
    right->addWidget(MakeLabel(this, "Int. &above:", Kat));
    right->addWidget(Kat);
    right->addSpacing(10);
    right->addWidget(MakeLabel(this, "m&ultiply by:", Faktor));
    right->addWidget(Faktor);
    right->addSpacing(16);
    right->addWidget(MultBtn);
    right->addStretch();
    right->addWidget(CloseBtn);
    window->addLayout(right);
    FitWindow(this, QSize(280, 508));

    PlaceAtTopRight(this);
}

void ResizeWindow::ShowFromMenu() {
    // The model opens first, so the rows are filled and the right widgets enabled before the
    // window appears.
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
        // The width left for the name depends on the style. With a 16 pixel indicator and a
        // spacing of 6, a row 141 wide leaves 141 - 22 - 4 = 115 pixels.
        const int indicator =
            row->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, row) +
            row->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, row);
        row->setText(
            row->fontMetrics().elidedText(name, Qt::ElideMiddle, row->width() - indicator - 4));
        // An empty row gets no tooltip; a QString without text also clears the one of an earlier
        // name.
        row->setToolTip(model_.Rows[r] == EmptyRowName ? QString() : name);
    }
    if (model_.Row == NoRow) {
        // An exclusive group keeps one button checked; let go of it to show no row.
        group_->setExclusive(false);
        for (QRadioButton* row : rows_)
            row->setChecked(false);
        // Exclusive again, so that the next click unchecks the row chosen before.
        group_->setExclusive(true);
    } else {
        // Any Row other than NoRow is used as an index here and must lie in 0..ResizeRowCount-1.
        // The exclusive group unchecks the previous button.
        rows_[model_.Row]->setChecked(true);
    }
    diffractogramNames->setEnabled(model_.RowsEnabled);

    {
        // Both bars stay blocked until the end of this block, so neither setValue reaches
        // MoveOffsetBar or MoveScaleBar.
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
    // Close may change the model's state, so the hidden widgets are brought in line with it too.
    Refresh();
}

void ResizeWindow::closeEvent(QCloseEvent* event) {
    // After the Close button the window is already hidden, and a later close event must not close
    // the model a second time.
    if (isVisible()) CloseBtnClick();
    event->accept();
}

} // namespace dorvane
