#include "output/qt/PageSetupWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dorvane {

namespace {

int CheckedIndex(const QButtonGroup* group) {
    return group->checkedId();
}

void Check(QButtonGroup* group, int index) {
    if (QAbstractButton* b = group->button(index)) b->setChecked(true);
}

} // namespace

PageSetupWindow::PageSetupWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state), host_(host) {
    setObjectName("DrukForm");
    setWindowTitle("Dorvane - Printer setup");
    setFixedSize(469, 290);

    Size = MakeRadioGroup("Size", "Size", "Full Page", "Scaled", sizeItems_, 16);
    Colors = MakeRadioGroup("Colours", "Colours", "Colours", "Monochrome", colorItems_, 166);
    Resolution = MakeRadioGroup("Resolution", "Resolution", "High", "Publication Quality",
                                resolutionItems_, 316);
    FitRadioGroupsToFont();
    Check(sizeItems_, fields_.Size);
    Check(colorItems_, state_.Print.Colors);
    Check(resolutionItems_, state_.Print.Resolution);

    auto makeEdit = [this](const char* name, const char* label, int y) {
        auto* caption = new QLabel(label, this);
        caption->setGeometry(16, y + 3, 240, 20);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setGeometry(264, y, 41, 24);
        edit->setMaxLength(MarginFieldLength);
        caption->setBuddy(edit);
        connect(edit, &QLineEdit::textChanged, this, [this] { MarginChange(); });
        return edit;
    };
    HM_Edit = makeEdit("HM_Edit", "Horizontal Margins [% page width]:", 116);
    VM_Edit = makeEdit("VM_Edit", "Vertical Margins [% page height]:", 152);

    ThetaLabel = new QCheckBox("Two-theta label", this);
    ThetaLabel->setObjectName("ThetaLabel");
    ThetaLabel->setGeometry(16, 192, 200, 24);
    ThetaLabel->setChecked(state_.Print.ThetaLabel);
    connect(ThetaLabel, &QCheckBox::toggled, this,
            [this](bool on) { ThetaLabelClick(state_, host_, on); });

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(124, 238, 97, 32);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });

    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(248, 238, 97, 32);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });

    connect(sizeItems_, &QButtonGroup::idClicked, this, [this](int id) { SizeClick(id); });
    connect(colorItems_, &QButtonGroup::idClicked, this,
            [this](int id) { ColorsClick(state_, id); });
    connect(resolutionItems_, &QButtonGroup::idClicked, this,
            [this](int id) { ResolutionClick(state_, id); });

    ShowFields();
}

void PageSetupWindow::FitRadioGroupsToFont() {
    // The screen's font may be wider than the designed one ("Publication Quality" clipped):
    // the three groups then share their row by what their items need, within the same span.
    constexpr int Left = 16, Gap = 13, Span = 3 * 137 + 2 * Gap;
    QGroupBox* row[3] = {Size, Colors, Resolution};
    int needed = 0;
    bool clipped = false;
    for (QGroupBox* g : row) {
        needed += g->sizeHint().width();
        clipped = clipped || g->sizeHint().width() > g->width();
    }
    if (!clipped) return;
    const int spare = std::max(0, Span - 2 * Gap - needed) / 3;
    int x = Left;
    for (QGroupBox* g : row) {
        g->setGeometry(x, g->y(), g->sizeHint().width() + spare, g->height());
        x += g->width() + Gap;
    }
}

QGroupBox* PageSetupWindow::MakeRadioGroup(const char* name, const char* caption, const char* first,
                                           const char* second, QButtonGroup*& items, int x) {
    auto* group = new QGroupBox(caption, this);
    group->setObjectName(name);
    group->setGeometry(x, 16, 137, 81);
    items = new QButtonGroup(this);
    auto* column = new QVBoxLayout(group);
    int id = 0;
    for (const char* text : {first, second}) {
        auto* item = new QRadioButton(text, group);
        column->addWidget(item);
        items->addButton(item, id++);
    }
    return group;
}

void PageSetupWindow::ShowFromMenu() {
    show();
    raise();
    activateWindow();
    host_.EnableMainWindow(false);
}

int PageSetupWindow::SizeIndex() const {
    return CheckedIndex(sizeItems_);
}
int PageSetupWindow::ColorsIndex() const {
    return CheckedIndex(colorItems_);
}
int PageSetupWindow::ResolutionIndex() const {
    return CheckedIndex(resolutionItems_);
}

void PageSetupWindow::SetSizeIndex(int index) {
    Check(sizeItems_, index);
    SizeClick(index);
}
void PageSetupWindow::SetColorsIndex(int index) {
    Check(colorItems_, index);
    ColorsClick(state_, index);
}
void PageSetupWindow::SetResolutionIndex(int index) {
    Check(resolutionItems_, index);
    ResolutionClick(state_, index);
}

void PageSetupWindow::ShowFields() {
    showing_ = true;
    if (HM_Edit->text().toStdString() != fields_.HM_Edit)
        HM_Edit->setText(QString::fromStdString(fields_.HM_Edit));
    if (VM_Edit->text().toStdString() != fields_.VM_Edit)
        VM_Edit->setText(QString::fromStdString(fields_.VM_Edit));
    HM_Edit->setEnabled(fields_.MarginsEnabled);
    VM_Edit->setEnabled(fields_.MarginsEnabled);
    OKBtn->setEnabled(fields_.OKEnabled);
    showing_ = false;
}

void PageSetupWindow::SizeClick(int index) {
    dorvane::SizeClick(fields_, index);
    ShowFields();
}

void PageSetupWindow::MarginChange() {
    if (showing_) return;
    fields_.HM_Edit = HM_Edit->text().toStdString();
    fields_.VM_Edit = VM_Edit->text().toStdString();
    MarginFieldChange(fields_);
    OKBtn->setEnabled(fields_.OKEnabled);
}

void PageSetupWindow::OKBtnClick() {
    if (!fields_.OKEnabled) return;
    hide();
    PageSetupOkClick(state_, host_, fields_);
}

void PageSetupWindow::CancelBtnClick() {
    hide();
    PageSetupCancelClick(state_, host_, fields_);
    ShowFields();
}

void PageSetupWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) CancelBtnClick();
    event->accept();
}

void PageSetupWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OKBtnClick();
        return;
    case Qt::Key_Escape:
        CancelBtnClick();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace dorvane
