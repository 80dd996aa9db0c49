#pragma once
// The chart as a picture file of any of Save Bitmap's kinds: BMP and PNG through an image,
// SVG and PDF through Qt's vector devices, WMF and EMF through the metafile canvases.

#include "output/PictureExport.h"
#include "state/ProgramState.h"

#include <string>

class QByteArray;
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

// The PNG's compression on Qt's scale of 0 to 100, which gives zlib's levels 0 to 9 (a value
// times 9 / 91): 33 is level 3. Measured by bench_png on charts of 800 × 600 and 1920 × 1080,
// it encodes in 43 % of the time of Qt's default (level 6) for files 1.4 times as large (13
// and 84 kB against 9 and 60 kB); level 4 still takes 57 to 72 % of the time.
constexpr int PngCompression = 33;

// An image as a PNG into bytes, with a palette when it has at most 256 colors; false when the
// encoder fails.
bool EncodePng(const QImage& image, QByteArray& bytes, int compression = PngCompression);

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
