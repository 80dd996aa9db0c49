#include "platform/qt/WindowKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QWidget>

namespace dorvane {

namespace {

class EscapeCloses : public QObject {
  public:
    explicit EscapeCloses(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                window_->close();
                return true;
            }
        }
        return false;
    }

  private:
    QWidget* window_;
};

class ReturnPresses : public QObject {
  public:
    ReturnPresses(QWidget* window, QPushButton* button, bool escape = false)
        : QObject(window), window_(window), button_(button), escape_(escape) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = escape_
                                   ? key->key() == Qt::Key_Escape
                                   : key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            const auto mods = key->modifiers() & ~Qt::KeypadModifier;
            if (enter && mods == Qt::NoModifier && button_->isVisible() && button_->isEnabled()) {
                button_->click();
                return true;
            }
        }
        return false;
    }

  private:
    QWidget* window_;
    QPushButton* button_;
    bool escape_;
};

} // namespace

void PressOnReturn(QWidget* window, QPushButton* button) {
    window->installEventFilter(new ReturnPresses(window, button));
}

void PressOnEscape(QWidget* window, QPushButton* button) {
    window->installEventFilter(new ReturnPresses(window, button, true));
}

void CloseOnEscape(QWidget* window) {
    window->installEventFilter(new EscapeCloses(window));
}

} // namespace dorvane
