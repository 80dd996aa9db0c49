// The yardstick of the PNG export benchmark: a minimal Qt program that reads a ".uxd" pattern's
// counts, paints what the exported chart shows of it (a frame, the axes' ticks and numbers,
// the axis title, the curve as one polyline) on an 800 × 600 image and writes it as a PNG the
// way Qt does by default.
// Usage: export_reference OUT.png INPUT.uxd

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray text = file.readAll();
    const qsizetype data = text.indexOf("_COUNTS");
    if (data < 0) return 1;
    std::vector<int> counts;
    for (const QByteArray& token : text.mid(data + 7).simplified().split(' '))
        if (!token.isEmpty()) counts.push_back(token.toInt());
    if (counts.size() < 2) return 1;
    const int top = std::max(1, *std::max_element(counts.begin(), counts.end()));

    constexpr int W = 800, H = 600, Left = 60, Right = 20, Top = 20, Bottom = 60;
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(QFont("Arial", 8));
        p.setPen(Qt::black);
        p.drawRect(Left, Top, W - Left - Right, H - Top - Bottom);
        for (int i = 0; i <= 8; ++i) {
            const int x = Left + i * (W - Left - Right) / 8;
            p.drawLine(x, H - Bottom, x, H - Bottom + 5);
            p.drawText(x - 10, H - Bottom + 18, QString::number(5 * i));
        }
        for (int i = 0; i <= 5; ++i) {
            const int y = H - Bottom - i * (H - Top - Bottom) / 5;
            p.drawLine(Left - 5, y, Left, y);
            p.drawText(Left - 30, y + 4, QString::number(20 * i));
        }
        p.drawText(W / 2 - 10, H - 20, QString::fromUtf8("°2θ"));
        QPolygon curve(static_cast<int>(counts.size()));
        const double dx = double(W - Left - Right) / double(counts.size() - 1);
        for (size_t i = 0; i < counts.size(); ++i)
            curve.setPoint(static_cast<int>(i), Left + static_cast<int>(i * dx),
                           H - Bottom - counts[i] * (H - Top - Bottom) / top);
        p.drawPolyline(curve);
    }
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
