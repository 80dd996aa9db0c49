/*
 * Builds the printer setup window and keeps its widgets, fields_ and the program's print settings
 * in step. Size and margin input goes through fields_, and ShowFields carries the result back to
 * the widgets; colors, resolution and the two-theta label go to handlers that receive state_ at
 * the click, without waiting for OK. For that reason ShowFromMenu stores what PageSetupOpen
 * returns, and Cancel hands it back before the controls are reloaded. The buttons, the keyboard
 * and the title bar's close end in OKBtnClick or CancelBtnClick, which hide the window first.
 */
#include "output/qt/PageSetupWindow.h"

#include "platform/qt/WindowFit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace dorvane {

namespace {

int CheckedIndex(const QButtonGroup* group) {
    return group->checkedId();
}

// An index without a button, such as 2 in a group of two, leaves the present choice as it is.
// Checking a button this way does not emit idClicked.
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

    Size = MakeRadioGroup("Size", "Size", "&Full Page", "Sc&aled", sizeItems_);
    Colors = MakeRadioGroup("Colours", "Colours", "Colo&urs", "&Monochrome", colorItems_);
    Resolution = MakeRadioGroup("Resolution", "Resolution", "&High", "&Publication Quality",
                                resolutionItems_);
    Check(sizeItems_, fields_.Size);
    Check(colorItems_, state_.Print.Colors);
    Check(resolutionItems_, state_.Print.Resolution);

    auto* margins = new QGridLayout;
    margins->setHorizontalSpacing(8);
    auto makeEdit = [this, margins](const char* name, const char* label, const char* spoken,
                                    int row) {
        auto* caption = new QLabel(label, this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setAccessibleName(spoken);
        edit->setFixedWidth(41);
        edit->setMaxLength(MarginFieldLength);
        caption->setBuddy(edit);
        connect(edit, &QLineEdit::textChanged, this, [this] { MarginChange(); });
        margins->addWidget(caption, row, 0);
        margins->addWidget(edit, row, 1);
        return edit;
    };
    HM_Edit = makeEdit("HM_Edit", "Hori&zontal Margins [% page width]:",
                       "Horizontal margins in percent of the page width", 0);
    VM_Edit = makeEdit("VM_Edit", "&Vertical Margins [% page height]:",
                       "Vertical margins in percent of the page height", 1);
    margins->setColumnStretch(2, 1);

    ThetaLabel = new QCheckBox("&Two-theta label", this);
    ThetaLabel->setObjectName("ThetaLabel");
    // Set before toggled is connected: toggled also follows a change made by setChecked, and
    // ThetaLabelClick would run while the window is still being built.
    ThetaLabel->setChecked(state_.Print.ThetaLabel);
    connect(ThetaLabel, &QCheckBox::toggled, this,
            [this](bool on) { ThetaLabelClick(state_, host_, on); });

    OKBtn = new QPushButton("&OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    OKBtn->setMinimumSize(97, 32);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });

    CancelBtn = new QPushButton("&Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setMinimumSize(97, 32);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });

    // idClicked reports clicks only; code that checks a button itself has to call the handler too,
    // as SetSizeIndex and its two siblings do.
    connect(sizeItems_, &QButtonGroup::idClicked, this, [this](int id) { SizeClick(id); });
    connect(colorItems_, &QButtonGroup::idClicked, this,
            [this](int id) { ColorsClick(state_, id); });
    connect(resolutionItems_, &QButtonGroup::idClicked, this,
            [this](int id) { ResolutionClick(state_, id); });

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(16, 16, 16, 20);
    window->setSpacing(10);
    auto* groups = new QHBoxLayout;
    groups->setSpacing(13);
    groups->addWidget(Size);
    groups->addWidget(Colors);
    groups->addWidget(Resolution);
    window->addLayout(groups);
    window->addSpacing(9);
    window->addLayout(margins);
    window->addWidget(ThetaLabel);
    window->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(27);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    window->addLayout(buttons);
    FitWindow(this, QSize(469, 290));

    ShowFields();
}

QGroupBox* PageSetupWindow::MakeRadioGroup(const char* name, const char* caption, const char* first,
                                           const char* second, QButtonGroup*& items) {
    auto* group = new QGroupBox(caption, this);
    group->setObjectName(name);
    group->setMinimumSize(137, 81);
    items = new QButtonGroup(this);
    auto* column = new QVBoxLayout(group);
    // Ids follow the order of the captions: first gets 0 and second gets 1, the values the
    // settings and the click handlers use as index.
    int id = 0;
    for (const char* text : {first, second}) {
        auto* item = new QRadioButton(text, group);
        column->addWidget(item);
        items->addButton(item, id++);
    }
    return group;
}

void PageSetupWindow::ShowFromMenu() {
    // PageSetupOpen runs before the window is shown, so no click in it can have changed state_ by
    // the time opening_ is filled.
    opening_ = PageSetupOpen(state_, fields_);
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
    // setText moves the cursor to the end and drops the selection and undo history, so an
    // unchanged text is left alone.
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
    // The qualifier is needed: inside the class, the member SizeClick hides the free function of
    // that name.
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
    // Return reaches this method through keyPressEvent even while the button is disabled.
    if (!fields_.OKEnabled) return;
    hide();
    PageSetupOkClick(state_, host_, fields_);
}

void PageSetupWindow::CancelBtnClick() {
    hide();
    PageSetupCancelClick(state_, host_, fields_, opening_);
    // The controls as the restored settings are, without running their handlers again.
    {
        // Blocking ThetaLabel matters because setChecked would emit toggled and so call
        // ThetaLabelClick. The blockers end with this scope, before ShowFields, which has showing_
        // for the same purpose.
        const QSignalBlocker quietSize(sizeItems_), quietColors(colorItems_),
            quietResolution(resolutionItems_), quietLabel(ThetaLabel);
        Check(sizeItems_, fields_.Size);
        Check(colorItems_, state_.Print.Colors);
        Check(resolutionItems_, state_.Print.Resolution);
        ThetaLabel->setChecked(state_.Print.ThetaLabel);
    }
    ShowFields();
}

void PageSetupWindow::closeEvent(QCloseEvent* event) {
    // After OK or Cancel the window is already hidden, and a close event then must not cancel
    // settings that were accepted.
    if (isVisible()) CancelBtnClick();
    event->accept();
}

// The window is a QWidget and not a QDialog, so Return and Escape have no built-in meaning and are
// mapped to the two buttons' methods here.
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
