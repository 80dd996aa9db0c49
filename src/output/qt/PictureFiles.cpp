#include "output/qt/PictureFiles.h"

#include "core/SafeFile.h"
#include "output/PaintChart.h"
#include "output/qt/EmfCanvas.h"
#include "output/qt/PaletteImage.h"
#include "output/qt/UemfLibrary.h"
#include "output/qt/WmfCanvas.h"
#include "platform/qt/QtCanvas.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <new>

namespace dorvane {

namespace {

// Qt's devices write into memory; the bytes then go to the file through TAtomicFile, whose every
// write is checked (a device's file errors can be lost in its buffering).
TPictureFailure EncodeImage(const QImage& image, const char* format, QByteArray& bytes) {
    if (qstrcmp(format, "PNG") == 0)
        return EncodePng(image, bytes) ? TPictureFailure::None
                                       : TPictureFailure::NotEnoughResources;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? TPictureFailure::None : TPictureFailure::NotEnoughResources;
}

TPictureFailure PaintRaster(TProgramState& state, const char* format, int w, int h,
                            QByteArray& bytes) {
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull()) return TPictureFailure::NotEnoughResources;
    image.fill(Qt::white);
    {
        QtCanvas canvas(&image, w, h);
        PaintPicture(state, canvas, false);
    }
    return EncodeImage(image, format, bytes);
}

TPictureFailure PaintSvg(TProgramState& state, int w, int h, QByteArray& bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(w, h));
    svg.setViewBox(QRect(0, 0, w, h));
    svg.setResolution(96);
    svg.setTitle("Diffractograms");
    svg.setDescription("Created by Dorvane");
    {
        QtCanvas canvas(&svg, w, h);
        PaintPicture(state, canvas, false);
    }
    return bytes.isEmpty() ? TPictureFailure::NotEnoughResources : TPictureFailure::None;
}

TPictureFailure PaintPdf(TProgramState& state, int w, int h, QByteArray& bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(96);
        // The page is the picture: w × h pixels at 96 per inch, no margins.
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(w * 72.0 / 96.0, h * 72.0 / 96.0),
                                                QPageSize::Point, QString(), QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        pdf.setTitle("Diffractograms");
        pdf.setCreator("Created by Dorvane");
        QtCanvas canvas(&pdf, w, h);
        PaintPicture(state, canvas, false);
    }
    return bytes.isEmpty() ? TPictureFailure::NotEnoughResources : TPictureFailure::None;
}

TPictureFailure WriteBytes(TAtomicFile& file, const QByteArray& bytes) {
    return file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
               ? TPictureFailure::None
               : TPictureFailure::DiskError;
}

uint32_t LittleEndian32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The metafile library closes its file without saying whether the last bytes reached it; the
// header states the whole size, so a cut file is told from a complete one.
bool MetafileComplete(const std::string& path, TPictureKind kind) {
    std::string head;
    std::uint64_t fileSize = 0;
    if (ReadRegularFileHead(path, 64, head, fileSize) != TFileRead::Read) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(head.data());
    const auto size = static_cast<qint64>(fileSize);
    if (kind == TPictureKind::EnhancedMetafile)
        return head.size() >= 52 && LittleEndian32(p + 48) == size;
    // A placeable header of 22 bytes, then the standard one whose size counts 16-bit words.
    const std::size_t at = head.size() >= 4 && LittleEndian32(p) == 0x9AC6CDD7u ? 22 : 0;
    if (static_cast<std::size_t>(head.size()) < at + 10) return false;
    // Writers differ in whether the placeable header is counted.
    const qint64 words = static_cast<qint64>(LittleEndian32(p + at + 6)) * 2;
    return words == size || words + static_cast<qint64>(at) == size;
}

template <class Canvas>
TPictureFailure WriteMetafile(TProgramState& state, Canvas& canvas, const std::string& path,
                              TPictureKind kind) {
    if (!canvas.Ok()) return TPictureFailure::DiskError;
    PaintPicture(state, canvas, false);
    if (!canvas.Finish()) return TPictureFailure::DiskError;
    return MetafileComplete(path, kind) ? TPictureFailure::None : TPictureFailure::DiskError;
}

TPictureFailure WriteKind(TProgramState& state, TPictureKind kind, TAtomicFile& file, int width,
                          int height) {
    QByteArray bytes;
    TPictureFailure painted = TPictureFailure::None;
    switch (kind) {
    case TPictureKind::Bitmap:
        painted = PaintRaster(state, "BMP", width, height, bytes);
        break;
    case TPictureKind::Png:
        painted = PaintRaster(state, "PNG", width, height, bytes);
        break;
    case TPictureKind::Svg:
        painted = PaintSvg(state, width, height, bytes);
        break;
    case TPictureKind::Pdf:
        painted = PaintPdf(state, width, height, bytes);
        break;
    case TPictureKind::WindowsMetafile: {
        if (!UemfMissing().empty()) return TPictureFailure::NoMetafileLibrary;
        WmfCanvas canvas(file.WritePath(), width, height, MetafileWidthMm, MetafileHeightMm);
        return WriteMetafile(state, canvas, file.WritePath(), kind);
    }
    case TPictureKind::EnhancedMetafile: {
        if (!UemfMissing().empty()) return TPictureFailure::NoMetafileLibrary;
        EmfCanvas canvas(file.WritePath(), width, height, MetafileWidthMm, MetafileHeightMm);
        return WriteMetafile(state, canvas, file.WritePath(), kind);
    }
    }
    return painted == TPictureFailure::None ? WriteBytes(file, bytes) : painted;
}

// Writes through a temporary file beside the target that replaces it only when complete.
template <class WriteTo>
TPictureFailure WriteSafely(const std::string& fileName, TPictureWrite mode, std::string* reason,
                            WriteTo write) {
    TAtomicFile file;
    const auto report = [&](TPictureFailure failure) {
        if (reason) *reason = failure == TPictureFailure::DiskError ? file.FailureReason() : "";
        return failure;
    };
    if (!file.Open(fileName, mode == TPictureWrite::InPlace ? TAtomicFile::Mode::InPlace
                                                            : TAtomicFile::Mode::Safe))
        return report(file.Problem() == TSaveProblem::FolderNotWritable
                          ? TPictureFailure::NoSafeSave
                          : TPictureFailure::DiskError);
    TPictureFailure failure = TPictureFailure::NotEnoughResources;
    try {
        // The metafile library reports only that it failed; the system's reason is in errno.
        errno = 0;
        failure = write(file);
        if (failure == TPictureFailure::DiskError && file.Error() == 0) file.NoteWriterError(errno);
    } catch (const std::bad_alloc&) {
        failure = TPictureFailure::NotEnoughResources;
    }
    if (failure == TPictureFailure::None && !file.Commit(true))
        failure = TPictureFailure::DiskError;
    if (failure != TPictureFailure::None) file.Discard();
    return report(failure);
}

} // namespace

bool EncodePng(const QImage& image, QByteArray& bytes, int compression) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setCompression(compression);
    // At most 256 colors are written with a palette: the same pixels, sooner.
    if (const QImage indexed = ExactPaletteImage(image); !indexed.isNull())
        return writer.write(indexed);
    return writer.write(image);
}

TPictureFailure WritePictureFile(TProgramState& state, TPictureKind kind,
                                 const std::string& fileName, int width, int height,
                                 TPictureWrite mode, std::string* reason) {
    return WriteSafely(fileName, mode, reason, [&](TAtomicFile& file) {
        return WriteKind(state, kind, file, width, height);
    });
}

TPictureFailure WriteImageFile(const QImage& image, const std::string& fileName, const char* format,
                               TPictureWrite mode, std::string* reason) {
    return WriteSafely(fileName, mode, reason, [&](TAtomicFile& file) {
        QByteArray bytes;
        const TPictureFailure encoded = EncodeImage(image, format, bytes);
        return encoded == TPictureFailure::None ? WriteBytes(file, bytes) : encoded;
    });
}

bool PictureKindOfFileName(const std::string& fileName, TPictureKind& kind) {
    const size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = fileName.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (TPictureKind k :
         {TPictureKind::Bitmap, TPictureKind::WindowsMetafile, TPictureKind::EnhancedMetafile,
          TPictureKind::Png, TPictureKind::Svg, TPictureKind::Pdf})
        if (ext == PictureExtension(k)) {
            kind = k;
            return true;
        }
    return false;
}

} // namespace dorvane
