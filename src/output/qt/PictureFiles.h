#pragma once
// The chart as a picture file of any of Save Bitmap's kinds: BMP and PNG through an image,
// SVG and PDF through Qt's vector devices, WMF and EMF through the metafile canvases.

#include "output/PictureExport.h"
#include "state/ProgramState.h"

#include <string>

class QImage;

namespace dorvane {

// The physical size a metafile declares for the whole picture.
constexpr int MetafileWidthMm = 297;
constexpr int MetafileHeightMm = 210;

// Paints the chart (white, then PaintChart with printing = false) into fileName, exactly that
// name (through a symbolic link, into the file it names). The picture goes to a temporary file
// beside it, synced and renamed over the old one only when complete, so a failure keeps the old
// picture; what is not a regular file (a named pipe, a device) is refused before it is opened.
// NoSafeSave: the folder allows no new file but the picture could be written in place.
// reason: why a DiskError happened and what became of the earlier file, for the user. Needs a
// QGuiApplication for the fonts.
TPictureFailure WritePictureFile(TProgramState& state, TPictureKind kind,
                                 const std::string& fileName, int width, int height,
                                 TPictureWrite mode = TPictureWrite::Safe,
                                 std::string* reason = nullptr);

// An image written the same way.
TPictureFailure WriteImageFile(const QImage& image, const std::string& fileName, const char* format,
                               TPictureWrite mode = TPictureWrite::Safe,
                               std::string* reason = nullptr);

// The kind a file name's extension stands for (".emf", ".PNG", ...); false when none.
bool PictureKindOfFileName(const std::string& fileName, TPictureKind& kind);

class QtPictureWriter : public TPictureWriter {
  public:
    TPictureFailure Write(TProgramState& state, TPictureKind kind, const std::string& fileName,
                          int width, int height, TPictureWrite mode) override {
        return WritePictureFile(state, kind, fileName, width, height, mode, &reason_);
    }
    std::string LastFailureReason() const override { return reason_; }

  private:
    std::string reason_;
};

} // namespace dorvane
