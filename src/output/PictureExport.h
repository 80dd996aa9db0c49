#pragma once
// File › Save Bitmap: the chart as a picture file of 800 × 600 pixels.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <string>

namespace dorvane {

// The filters of SaveDialog2, in their order: the three classic types, then the newer ones.
enum class TPictureKind { Bitmap, WindowsMetafile, EnhancedMetafile, Png, Svg, Pdf };

inline const std::string SaveDialog2Filter =
    "Bitmap|*.bmp|Windows Meta File|*.wmf|Enhanced Meta File|*.emf|PNG|*.png|"
    "Scalable Vector Graphics|*.svg|PDF|*.pdf";

constexpr int PictureWidth = 800;
constexpr int PictureHeight = 600;

// The kind of a 1-based filter index as the save dialog reports it; out of range is Bitmap.
TPictureKind PictureKindOfFilter(int filterIndex);

// ".bmp", ".wmf", ...
const char* PictureExtension(TPictureKind kind);

// The chosen name with the filter's extension appended, whatever the name already ends with:
// "x.bmp" becomes "x.bmp.bmp".
std::string PictureFileName(const std::string& chosen, TPictureKind kind);

enum class TPictureFailure {
    None,
    DiskError,          // the file could not be created or written
    NotEnoughResources, // the picture could not be made in memory
    NoSafeSave,         // the folder allows no new file beside the picture; in place it could be
    NoMetafileLibrary   // EMF and WMF: the library that writes them cannot be loaded
};

// How a picture replaces an existing file: safely through a temporary file, or (only when the
// user agreed after NoSafeSave) written over in place.
enum class TPictureWrite { Safe, InPlace };

// What a failed picture shows: "Some disk error has occured" (with the reason, when known, after
// a colon) or "Not enough resources", both titled "Sorry!". Also the window pictures of the
// method windows.
void ReportPictureFailure(TUiHost& host, TPictureFailure failure, const std::string& reason = {});
inline constexpr const char* NoMetafileLibraryMessage =
    "EMF and WMF pictures are written by the library libuemf, which cannot be loaded. Install it "
    "(Debian's package libuemf0) to save them, or choose another kind of picture.";

// Raster pictures report through the table above; vector pictures name the file instead.
bool IsRasterPicture(TPictureKind kind);

// SaveDialog2 as the logic sees it.
class TPictureSaveDialog {
  public:
    virtual ~TPictureSaveDialog() = default;
    // False when cancelled; else the chosen name and the chosen filter's 1-based index. The
    // dialog remembers its folder and filter between calls.
    virtual bool Execute(const std::string& filter, std::string& fileName, int& filterIndex) = 0;
};

// Draws the chart with PaintChart(printing = false) into a picture file.
class TPictureWriter {
  public:
    virtual ~TPictureWriter() = default;
    virtual TPictureFailure Write(TProgramState& state, TPictureKind kind,
                                  const std::string& fileName, int width, int height,
                                  TPictureWrite mode) = 0;
    // Why the last DiskError happened, for the user; empty when not known.
    virtual std::string LastFailureReason() const { return {}; }
};

// The question asked when a picture can only be written over in place.
std::string NoSafePictureSaveQuestion(const std::string& fileName);

// The Save Bitmap command. Returns true when a file was written. A picture that cannot be
// replaced safely (NoSafeSave) is written in place only when the user agrees.
bool SaveBitmap1Click(TProgramState& state, TUiHost& host, TPictureSaveDialog& dialog,
                      TPictureWriter& writer);

} // namespace dorvane
