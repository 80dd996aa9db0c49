#include "output/qt/PictureFiles.h"

#include "output/PaintChart.h"
#include "output/qt/EmfCanvas.h"
#include "output/qt/WmfCanvas.h"
#include "platform/qt/QtCanvas.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <new>

namespace dorvane {

namespace {

QString ToQString(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A vector device writes its file while it is painted on; an empty or missing file afterwards
// means the disk refused it.
TPictureFailure WrittenOrDiskError(const QString& name) {
    return QFileInfo(name).size() > 0 ? TPictureFailure::None : TPictureFailure::DiskError;
}

// Whether a file of that name can be created: the vector devices report no errors of their own.
bool CanCreate(const QString& name) {
    QFile probe(name);
    return probe.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

TPictureFailure WriteRaster(TProgramState& state, const QString& name, const char* format, int w,
                            int h) {
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull()) return TPictureFailure::NotEnoughResources;
    image.fill(Qt::white);
    {
        QtCanvas canvas(&image, w, h);
        PaintOffscreen(state, canvas);
    }
    QImageWriter writer(name, format);
    if (!writer.write(image))
        return writer.error() == QImageWriter::DeviceError ? TPictureFailure::DiskError
                                                           : TPictureFailure::NotEnoughResources;
    return TPictureFailure::None;
}

TPictureFailure WriteSvg(TProgramState& state, const QString& name, int w, int h) {
    if (!CanCreate(name)) return TPictureFailure::DiskError;
    QSvgGenerator svg;
    svg.setFileName(name);
    svg.setSize(QSize(w, h));
    svg.setViewBox(QRect(0, 0, w, h));
    svg.setResolution(96);
    svg.setTitle("Diffractograms");
    svg.setDescription("Created by Dorvane");
    {
        QtCanvas canvas(&svg, w, h);
        PaintOffscreen(state, canvas);
    }
    return WrittenOrDiskError(name);
}

TPictureFailure WritePdf(TProgramState& state, const QString& name, int w, int h) {
    if (!CanCreate(name)) return TPictureFailure::DiskError;
    QPdfWriter pdf(name);
    pdf.setResolution(96);
    // The page is the picture: w × h pixels at 96 per inch, no margins.
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(w * 72.0 / 96.0, h * 72.0 / 96.0),
                                            QPageSize::Point, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    pdf.setTitle("Diffractograms");
    pdf.setCreator("Created by Dorvane");
    {
        QtCanvas canvas(&pdf, w, h);
        PaintOffscreen(state, canvas);
    }
    return WrittenOrDiskError(name);
}

template <class Canvas> TPictureFailure WriteMetafile(TProgramState& state, Canvas& canvas) {
    if (!canvas.Ok()) return TPictureFailure::DiskError;
    PaintOffscreen(state, canvas);
    return canvas.Finish() ? TPictureFailure::None : TPictureFailure::DiskError;
}

} // namespace

TPictureFailure WritePictureFile(TProgramState& state, TPictureKind kind,
                                 const std::string& fileName, int width, int height) {
    const QString name = ToQString(fileName);
    try {
        switch (kind) {
        case TPictureKind::Bitmap:
            return WriteRaster(state, name, "BMP", width, height);
        case TPictureKind::Png:
            return WriteRaster(state, name, "PNG", width, height);
        case TPictureKind::Svg:
            return WriteSvg(state, name, width, height);
        case TPictureKind::Pdf:
            return WritePdf(state, name, width, height);
        case TPictureKind::WindowsMetafile: {
            WmfCanvas canvas(fileName, width, height, MetafileWidthMm, MetafileHeightMm);
            return WriteMetafile(state, canvas);
        }
        case TPictureKind::EnhancedMetafile: {
            EmfCanvas canvas(fileName, width, height, MetafileWidthMm, MetafileHeightMm);
            return WriteMetafile(state, canvas);
        }
        }
    } catch (const std::bad_alloc&) {
        return TPictureFailure::NotEnoughResources;
    }
    return TPictureFailure::NotEnoughResources;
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
