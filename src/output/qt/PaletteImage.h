#pragma once
// A chart has few colors (the curves' and lines' colors, the text's grey edges): as an 8-bit
// palette image it encodes as PNG in half the time and a smaller file, pixel for pixel the same.

#include <QImage>

namespace dorvane {

// The RGB32 image as an Indexed8 image of exactly its colors when it has at most 256;
// a null image when it has more (or is of another format).
QImage ExactPaletteImage(const QImage& image);

} // namespace dorvane
