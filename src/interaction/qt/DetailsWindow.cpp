#include "interaction/qt/DetailsWindow.h"

#include "interaction/ArmCommands.h"
#include "platform/qt/WindowKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QStyle>

namespace dorvane {

namespace {

QCheckBox* Box(QGroupBox* group, const char* name, const char* caption, int y) {
    auto* box = new QCheckBox(caption, group);
    box->setObjectName(name);
    box->setGeometry(16, y, 160, 17);
    return box;
}

} // namespace

DetailsWindow::DetailsWindow(TProgramState& state, TUiHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      host_(host) {
    setObjectName("DescriptionForm");
    setWindowTitle("Dorvane - Description menu");
    setFixedSize(408, 258);
    QFont f("MS Sans Serif");
    f.setPointSize(8);
    setFont(f);

    PeakDescBox = new QGroupBox("Peak description", this);
    PeakDescBox->setObjectName("PeakDescBox");
    PeakDescBox->setGeometry(8, 16, 185, 161);
    d_spac2 = Box(PeakDescBox, "d_spac2", "d-spacing", 32);
    intensywn = Box(PeakDescBox, "intensywn", "max intensity", 56);
    area = Box(PeakDescBox, "area", "peak area", 80);
    beta = Box(PeakDescBox, "beta", "FWHM", 104);
    beta_i = Box(PeakDescBox, "beta_i", "integral width", 128);

    PointDescBox = new QGroupBox("Point Description", this);
    PointDescBox->setObjectName("PointDescBox");
    PointDescBox->setGeometry(208, 16, 185, 161);
    d_spac = Box(PointDescBox, "d_spac", "d - spacing", 32);
    kat = Box(PointDescBox, "kat", "2theta angle", 64);
    fullDescription = Box(PointDescBox, "pelen_opis", "Add '2th: ' or 'd: '", 96);

    BtnOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setGeometry(152, 208, 97, 33);
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    PressOnReturn(this, BtnOk);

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

void DetailsWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) BtnOkClick();
    event->accept();
}

} // namespace dorvane
