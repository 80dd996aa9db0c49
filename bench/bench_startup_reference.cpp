// The yardstick of the start-up benchmark: a plain Qt window of the same size with the same
// menu bar as the program's main window and one painted polyline, ending once it has been
// painted.

#include "bench_startup_quit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <vector>

namespace {

struct Item {
    const char* Caption; // nullptr: a separator
    const char* Shortcut;
    bool Checkable;
};

struct Menu {
    const char* Caption;
    std::vector<Item> Items;
};

const Item Separator{nullptr, nullptr, false};

const std::vector<Menu> Menus = {
    {"&File",
     {{"&Open", "Ctrl+O", false},
      {"&Close", nullptr, false},
      {"Close &all", nullptr, false},
      Separator,
      {"&Load work", nullptr, false},
      {"&Save work", "Ctrl+S", false},
      {"Save work as ...", nullptr, false},
      {"Sa&ve Bitmap", nullptr, false},
      Separator,
      {"&Print", nullptr, false},
      {"Page &setup", nullptr, false},
      {"E&xit", nullptr, false}}},
    {"&Tools",
     {{"Un&zoom", "Ctrl+U", false},
      {"&Working area", nullptr, true},
      {"Remin&d lines", nullptr, false},
      {"Arrange line descr.", nullptr, false},
      {"Stop met&hod", "Ctrl+M", false},
      Separator,
      {"&Cut off", nullptr, false},
      {"&Resize", nullptr, false},
      {"&Series", nullptr, false},
      {"S&mooth", nullptr, false},
      {"&Background removal", nullptr, false},
      {"&Associated minerals", nullptr, false}}},
    {"&Description",
     {{"&Label", "Ctrl+L", false},
      {"P&oint param", "Ctrl+P", false},
      {"&Peak param", "Ctrl+R", false},
      {"Re&ference line", nullptr, false},
      {"&Details", nullptr, false}}},
    {"&Methods",
     {{"&BWA analysis", nullptr, false},
      {"I/S or&dering", nullptr, false},
      {"Me&ring's method", nullptr, false},
      {"Sm&ectite  MCT", nullptr, false},
      {"&Illite MCT", nullptr, false}}},
    {"&Options",
     {{"&Wavelength", nullptr, false},
      {"&Font", nullptr, false},
      {"&Intensity scale", nullptr, true}}},
};

// One polyline of as many vertices as the sample has points, spread over the widget.
class CurveWidget : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        constexpr int Points = 1901;
        QPolygon curve(Points);
        const double w = width() - 1, h = height() - 1;
        for (int i = 0; i < Points; ++i) {
            const double t = i / double(Points - 1);
            curve[i] =
                QPoint(int(t * w), int(h * (0.9 - 0.8 * std::exp(-40 * (t - 0.3) * (t - 0.3)))));
        }
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        painter.drawPolyline(curve);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (const Menu& m : Menus) {
        QMenu* menu = window.menuBar()->addMenu(m.Caption);
        for (const Item& item : m.Items) {
            if (!item.Caption) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(item.Caption);
            if (item.Shortcut) a->setShortcut(QKeySequence(item.Shortcut));
            a->setCheckable(item.Checkable);
        }
    }
    auto* chart = new CurveWidget;
    window.setCentralWidget(chart);
    window.resize(544, 375);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    dorvane::bench::QuitAfterFirstPaint quit(chart);
    return app.exec();
}
