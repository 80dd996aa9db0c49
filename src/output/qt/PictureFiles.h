#pragma once
// The chart as a picture file of any of Save Bitmap's kinds: BMP and PNG through an image,
// SVG and PDF through Qt's vector devices, WMF and EMF through the metafile canvases.

#include "output/PictureExport.h"
#include "state/ProgramState.h"

#include <string>

namespace dorvane {

// The physical size a metafile declares for the whole picture.
constexpr int MetafileWidthMm = 297;
constexpr int MetafileHeightMm = 210;

// Paints the chart (white, then PaintChart with printing = false) into fileName, exactly that
// name. Needs a QGuiApplication for the fonts.
TPictureFailure WritePictureFile(TProgramState& state, TPictureKind kind,
                                 const std::string& fileName, int width, int height);

// The kind a file name's extension stands for (".emf", ".PNG", ...); false when none.
bool PictureKindOfFileName(const std::string& fileName, TPictureKind& kind);

class QtPictureWriter : public PictureWriter {
  public:
    TPictureFailure Write(TProgramState& state, TPictureKind kind, const std::string& fileName,
                          int width, int height) override {
        return WritePictureFile(state, kind, fileName, width, height);
    }
};

} // namespace dorvane
