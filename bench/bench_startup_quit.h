#pragma once
// For the start-up benchmark: ends the program once a watched widget has been painted, and
// with exit code 2 if that has not happened within ten seconds.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <functional>

namespace dorvane::bench {

class QuitAfterFirstPaint : public QObject {
  public:
    // ready: whether a paint now shows what the benchmark waits for.
    explicit QuitAfterFirstPaint(QObject* watched, std::function<bool()> ready = nullptr)
        : ready_(std::move(ready)) {
        watched->installEventFilter(this);
        QTimer::singleShot(10000, this, [] { QCoreApplication::exit(2); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_ && (!ready_ || ready_())) {
            done_ = true;
            // Queued, so that this paint and the flush of the window's surface finish first.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool()> ready_;
    bool done_ = false;
};

} // namespace dorvane::bench
