#include "app/Promieniowanie.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dorvane {

TFormRadiation::TFormRadiation(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("FormRadiation");
    setWindowTitle("Dorvane - radiation");
    setFixedSize(190, 249);

    RodzajLampy = new QGroupBox("Lamp", this);
    RodzajLampy->setObjectName("RodzajLampy");
    RodzajLampy->setGeometry(16, 16, 158, 150);
    lamps_ = new QButtonGroup(this);
    auto* column = new QVBoxLayout(RodzajLampy);
    const char* captions[] = {"Cu lamp", "Fe lamp", "Co lamp"};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(captions[i], RodzajLampy);
        column->addWidget(item);
        lamps_->addButton(item, i);
    }
    lamps_->button(0)->setChecked(true);

    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setGeometry(52, 192, 86, 30);
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
}

int TFormRadiation::ItemIndex() const {
    return lamps_->checkedId();
}

void TFormRadiation::SetItemIndex(int index) {
    if (QAbstractButton* b = lamps_->button(index)) b->setChecked(true);
}

void TFormRadiation::BtnOKClick() {
    if (OnOk) OnOk(ItemIndex());
}

void TFormRadiation::closeEvent(QCloseEvent* event) {
    if (isVisible()) BtnOKClick();
    event->accept();
}

void TFormRadiation::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnOKClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace dorvane
