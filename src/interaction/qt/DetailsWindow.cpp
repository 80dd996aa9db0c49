#include "interaction/qt/DetailsWindow.h"

#include "interaction/ArmCommands.h"
#include "platform/qt/WindowFit.h"
#include "platform/qt/WindowKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace dorvane {

namespace {

QCheckBox* Box(QGroupBox* group, const char* name, const char* caption) {
    auto* box = new QCheckBox(caption, group);
    box->setObjectName(name);
    group->layout()->addWidget(box);
    return box;
}

QGroupBox* Group(QWidget* window, const char* name, const char* title) {
    auto* group = new QGroupBox(title, window);
    group->setObjectName(name);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(16, 12, 8, 8);
    return group;
}

} // namespace

DetailsWindow::DetailsWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      host_(host) {
    setObjectName("DescriptionForm");
    setWindowTitle("Dorvane - Description menu");
    QFont f("MS Sans Serif");
    f.setPointSize(8);
    setFont(f);

    PeakDescBox = Group(this, "PeakDescBox", "Peak description");
    d_spac2 = Box(PeakDescBox, "d_spac2", "&d-spacing");
    intensywn = Box(PeakDescBox, "intensywn", "&max intensity");
    area = Box(PeakDescBox, "area", "peak &area");
    beta = Box(PeakDescBox, "beta", "&FWHM");
    beta_i = Box(PeakDescBox, "beta_i", "&integral width");

    PointDescBox = Group(this, "PointDescBox", "Point Description");
    d_spac = Box(PointDescBox, "d_spac", "d - &spacing");
    kat = Box(PointDescBox, "kat", "2&theta angle");
    fullDescription = Box(PointDescBox, "pelen_opis", "Add '2t&h: ' or 'd: '");
    static_cast<QVBoxLayout*>(PointDescBox->layout())->addStretch();

    BtnOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "&OK", this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    PressOnReturn(this, BtnOk);
    BtnCancel =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "&Cancel", this);
    BtnCancel->setObjectName("BtnCancel");
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    PressOnEscape(this, BtnCancel);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(8, 16, 8, 16);
    window->setSpacing(24);
    auto* groups = new QHBoxLayout;
    groups->setSpacing(15);
    groups->addWidget(PeakDescBox);
    groups->addWidget(PointDescBox);
    window->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    buttons->addStretch();
    window->addLayout(buttons);
    FitWindow(this, QSize(408, 258));

    SetOptions(state_.Interaction.Options);
}

void DetailsWindow::SetOptions(const TDescriptionOptions& o) {
    d_spac2->setChecked(o.d_spac2);
    intensywn->setChecked(o.intensywn);
    area->setChecked(o.area);
    beta->setChecked(o.beta);
    beta_i->setChecked(o.beta_i);
    d_spac->setChecked(o.d_spac);
    kat->setChecked(o.kat);
    fullDescription->setChecked(o.fullDescription);
}

TDescriptionOptions DetailsWindow::Options() const {
    TDescriptionOptions o;
    o.d_spac2 = d_spac2->isChecked();
    o.intensywn = intensywn->isChecked();
    o.area = area->isChecked();
    o.beta = beta->isChecked();
    o.beta_i = beta_i->isChecked();
    o.d_spac = d_spac->isChecked();
    o.kat = kat->isChecked();
    o.fullDescription = fullDescription->isChecked();
    return o;
}

void DetailsWindow::BtnOkClick() {
    DetailsWindowOk(state_, host_, Options());
    SetOptions(state_.Interaction.Options);
}

void DetailsWindow::BtnCancelClick() {
    // The options stay as they were; the boxes show them again next time.
    SetOptions(state_.Interaction.Options);
    DetailsWindowCancel(state_, host_);
}

void DetailsWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) BtnOkClick();
    event->accept();
}

} // namespace dorvane
