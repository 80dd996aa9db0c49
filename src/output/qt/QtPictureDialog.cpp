#include "output/qt/QtPictureDialog.h"

#include "core/FileNames.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace dorvane {

QStringList ToSaveFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << QString("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    return out;
}

bool QtPictureSaveDialog::Execute(const std::string& filter, std::string& fileName,
                                  int& filterIndex) {
    const QStringList filters = ToSaveFilters(filter);
    QFileDialog dialog(parent_);
    dialog.setObjectName("SaveDialog2");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The extension is appended afterwards, so the name as typed is what the dialog returns.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(filters);
    if (filterIndex_ >= 1 && filterIndex_ <= filters.size())
        dialog.selectNameFilter(filters[filterIndex_ - 1]);
    dialog.setDirectory(folder_.isEmpty() ? QDir::currentPath() : folder_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString chosen = dialog.selectedFiles().front();
    folder_ = QString::fromStdString(FolderOf(chosen.toStdString()));
    filterIndex_ = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (filterIndex_ < 1) filterIndex_ = 1;
    fileName = chosen.toStdString();
    filterIndex = filterIndex_;
    return true;
}

} // namespace dorvane
