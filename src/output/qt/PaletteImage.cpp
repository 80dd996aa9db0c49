#include "output/qt/PaletteImage.h"

#include <QList>

#include <array>
#include <cstdint>

namespace dorvane {

QImage ExactPaletteImage(const QImage& image) {
    if (image.format() != QImage::Format_RGB32 || image.isNull()) return {};
    const int w = image.width(), h = image.height();
    QImage out(w, h, QImage::Format_Indexed8);
    if (out.isNull()) return {};

    // Color -> palette index, open addressing; 1024 slots keep at most 257 colors sparse.
    constexpr uint32_t Slots = 1024, Free = 0xFFFFFFFFu; // RGB32 pixels always have alpha 0xFF
    std::array<uint32_t, Slots> keys;
    std::array<uint8_t, Slots> indices{};
    keys.fill(Free);
    QList<QRgb> table;
    table.reserve(256);
    auto indexOf = [&](QRgb color, int& index) {
        const uint32_t key = color & 0x00FFFFFFu;
        for (uint32_t slot = (key * 2654435761u) >> 22;; slot = (slot + 1) & (Slots - 1)) {
            if (keys[slot] == key) {
                index = indices[slot];
                return true;
            }
            if (keys[slot] == Free) {
                if (table.size() == 256) return false;
                keys[slot] = key;
                index = static_cast<int>(table.size());
                indices[slot] = static_cast<uint8_t>(index);
                table.push_back(color | 0xFF000000u);
                return true;
            }
        }
    };

    // Neighbouring pixels mostly share a color: the last one found is tried first.
    QRgb last = 0;
    int lastIndex = -1;
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const QRgb c = src[x];
            if (c != last || lastIndex < 0) {
                if (!indexOf(c, lastIndex)) return {};
                last = c;
            }
            dst[x] = static_cast<uchar>(lastIndex);
        }
    }
    out.setColorTable(table);
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    return out;
}

} // namespace dorvane
