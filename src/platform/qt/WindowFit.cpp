#include "platform/qt/WindowFit.h"

#include <QEvent>
#include <QLayout>
#include <QObject>
#include <QWidget>

namespace dorvane {

namespace {

class FitsContents : public QObject {
  public:
    FitsContents(QWidget* window, QSize designed)
        : QObject(window), window_(window), designed_(designed) {}

    void Fit() {
        QLayout* layout = window_->layout();
        if (!layout) return;
        layout->activate();
        const QSize wanted = layout->totalSizeHint().expandedTo(designed_);
        if (window_->minimumSize() != wanted || window_->maximumSize() != wanted)
            window_->setFixedSize(wanted);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Show:
            Fit();
            break;
        default:
            break;
        }
        return false;
    }

  private:
    QWidget* window_;
    QSize designed_;
};

} // namespace

void FitWindow(QWidget* window, QSize designed) {
    auto* fit = new FitsContents(window, designed);
    window->installEventFilter(fit);
    fit->Fit();
}

} // namespace dorvane
