#include "output/PictureExport.h"

#include "core/WrittenFiles.h"

namespace dorvane {

TPictureKind PictureKindOfFilter(int filterIndex) {
    switch (filterIndex) {
    case 2:
        return TPictureKind::WindowsMetafile;
    case 3:
        return TPictureKind::EnhancedMetafile;
    case 4:
        return TPictureKind::Png;
    case 5:
        return TPictureKind::Svg;
    case 6:
        return TPictureKind::Pdf;
    default:
        return TPictureKind::Bitmap;
    }
}

const char* PictureExtension(TPictureKind kind) {
    switch (kind) {
    case TPictureKind::Bitmap:
        return WrittenExtension(TWrittenFile::Bitmap).data();
    case TPictureKind::WindowsMetafile:
        return WrittenExtension(TWrittenFile::WindowsMetafile).data();
    case TPictureKind::EnhancedMetafile:
        return WrittenExtension(TWrittenFile::EnhancedMetafile).data();
    case TPictureKind::Png:
        return WrittenExtension(TWrittenFile::Png).data();
    case TPictureKind::Svg:
        return WrittenExtension(TWrittenFile::Svg).data();
    case TPictureKind::Pdf:
        return WrittenExtension(TWrittenFile::Pdf).data();
    }
    return WrittenExtension(TWrittenFile::Bitmap).data();
}

std::string PictureFileName(const std::string& chosen, TPictureKind kind) {
    return chosen + PictureExtension(kind);
}

void ReportPictureFailure(TUiHost& host, TPictureFailure failure, const std::string& reason) {
    if (failure == TPictureFailure::DiskError || failure == TPictureFailure::NoSafeSave)
        host.MessageBox(reason.empty() ? "Some disk error has occured"
                                       : "Some disk error has occured: " + reason,
                        "Sorry!");
    else if (failure == TPictureFailure::NotEnoughResources)
        host.MessageBox("Not enough resources", "Sorry!");
    else if (failure == TPictureFailure::NoMetafileLibrary)
        host.MessageBox(NoMetafileLibraryMessage, "Sorry!");
}

bool IsRasterPicture(TPictureKind kind) {
    return kind == TPictureKind::Bitmap || kind == TPictureKind::Png;
}

std::string NoSafePictureSaveQuestion(const std::string& fileName) {
    return "The folder of \"" + fileName +
           "\" does not allow new files, so the picture cannot be saved safely: a safe save "
           "writes a new file beside the old one and replaces the old one only when the new one "
           "is complete.\n\nWrite over the old picture in place? If this save fails (a full "
           "disk), the old picture is lost.";
}

bool SaveBitmap1Click(TProgramState& state, TUiHost& host, TPictureSaveDialog& dialog,
                      TPictureWriter& writer) {
    if (state.DiffractogramCount == 0) return false;
    std::string chosen;
    int filterIndex = 1;
    if (!dialog.Execute(SaveDialog2Filter, chosen, filterIndex)) return false;
    const TPictureKind kind = PictureKindOfFilter(filterIndex);
    const std::string fileName = PictureFileName(chosen, kind);
    TPictureFailure failure =
        writer.Write(state, kind, fileName, PictureWidth, PictureHeight, TPictureWrite::Safe);
    bool declined = false;
    if (failure == TPictureFailure::NoSafeSave) {
        declined = !host.Confirm(NoSafePictureSaveQuestion(fileName), "Save Bitmap");
        if (!declined)
            failure = writer.Write(state, kind, fileName, PictureWidth, PictureHeight,
                                   TPictureWrite::InPlace);
    }
    if (failure == TPictureFailure::None) return true;
    if (declined) return false;
    const std::string reason =
        failure == TPictureFailure::DiskError ? writer.LastFailureReason() : std::string();
    if (IsRasterPicture(kind) || failure == TPictureFailure::NoMetafileLibrary)
        ReportPictureFailure(host, failure, reason);
    else if (reason.empty())
        host.MessageBox("Cannot create file \"" + fileName + "\".", "Error");
    else
        host.MessageBox("Cannot create file \"" + fileName + "\": " + reason + ".", "Error");
    return false;
}

} // namespace dorvane
