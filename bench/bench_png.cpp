// The zlib level of PNG pictures: charts painted as Save Bitmap and --export paint them (the two
// bundled illite-smectite samples at 800 × 600, fifteen patterns at 1920 × 1080), encoded as the
// picture files encode them at each level. Prints each level's file size, times the encoding
// at each level and compares the level chosen with Qt's default (zlib level 6).

#include "bench_ratios.h"
#include "bench_screen.h"

#include "output/PaintChart.h"
#include "output/qt/PictureFiles.h"
#include "platform/qt/QtCanvas.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace dorvane;
using namespace dorvane::bench;

// Qt's compression scale for zlib level L: the smallest value that maps to it (value × 9 / 91).
int QtCompressionOfLevel(int level) {
    return level == 0 ? 0 : (91 * level + 8) / 9;
}
constexpr int QtDefaultLevel = 6;

QImage Painted(TProgramState& state, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    state.OffscreenBitmap = {width, height};
    QtCanvas canvas(&image, width, height);
    PaintOffscreen(state, canvas);
    return image;
}

Work EncodeWork(std::shared_ptr<QImage> image, int compression) {
    return [image, compression] {
        QByteArray bytes;
        const bool ok = EncodePng(*image, bytes, compression);
        benchmark::DoNotOptimize(bytes.data());
        return ok;
    };
}

void AddLevels(const std::string& size, std::shared_ptr<QImage> image) {
    const int chosenLevel = PngCompression * 9 / 91;
    for (int level = 1; level <= 9; ++level) {
        QByteArray bytes;
        EncodePng(*image, bytes, QtCompressionOfLevel(level));
        std::printf("PNG %s level %d: %lld bytes%s\n", size.c_str(), level,
                    static_cast<long long>(bytes.size()),
                    level == chosenLevel      ? " (chosen)"
                    : level == QtDefaultLevel ? " (Qt's default)"
                                              : "");
        AddFigure("png/encode_" + size + "_level_" + std::to_string(level),
                  EncodeWork(image, QtCompressionOfLevel(level)), image->width() * image->height());
    }
    AddRatio("png_chosen_level_vs_default_" + size, EncodeWork(image, PngCompression),
             EncodeWork(image, QtCompressionOfLevel(QtDefaultLevel)), 0.5, GoalSide::AtMost);
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    const std::string samples = DORVANE_BENCH_SAMPLES;
    auto two = OpenPatterns(
        {samples + "/illite-smectite_air.uxd", samples + "/illite-smectite_EG.uxd"}, false);
    if (two->DiffractogramCount != 2) {
        std::fprintf(stderr, "the samples did not open\n");
        return 1;
    }
    TemporaryFolder folder;
    auto fifteen = OpenPatterns(WritePatterns(folder.path));
    AddLevels("800x600", std::make_shared<QImage>(Painted(*two, 800, 600)));
    AddLevels("1920x1080", std::make_shared<QImage>(Painted(*fifteen, 1920, 1080)));
    return RunFiguresAndRatios(argc, argv);
}
