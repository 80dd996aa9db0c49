#pragma once
// SaveDialog2: Qt's save dialog with the picture filters. It remembers its folder and filter.

#include "output/PictureExport.h"

#include <QString>

class QWidget;

namespace dorvane {

// "caption|pattern|caption|pattern" as Qt's "caption (pattern)" entries.
QStringList ToSaveFilters(const std::string& filter);

class QtPictureSaveDialog : public TPictureSaveDialog {
  public:
    explicit QtPictureSaveDialog(QWidget* parent) : parent_(parent) {}
    bool Execute(const std::string& filter, std::string& fileName, int& filterIndex) override;
    // The folder the dialog starts in; empty: the current folder.
    const QString& Folder() const { return folder_; }
    void SetFolder(const QString& folder) { folder_ = folder; }

  private:
    QWidget* parent_;
    QString folder_;
    int filterIndex_ = 1;
};

} // namespace dorvane
