#pragma once
// The save dialog of Export data: the file types of ExportDataFilter, the sample's name proposed
// in the last folder, the type's extension added to a name typed without it.

#include "output/PictureExport.h"

class QWidget;

namespace dorvane {

class QtDataSaveDialog : public TPictureSaveDialog {
  public:
    explicit QtDataSaveDialog(QWidget* parent) : parent_(parent) {}
    // fileName: in the proposed name (with its folder), out the chosen one; filterIndex: out the
    // chosen type, which is also offered first the next time.
    bool Execute(const std::string& filter, std::string& fileName, int& filterIndex) override;

  private:
    QWidget* parent_;
    int filterIndex_ = 1;
};

} // namespace dorvane
