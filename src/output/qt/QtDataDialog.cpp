#include "output/qt/QtDataDialog.h"

#include "output/qt/QtPictureDialog.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace dorvane {

namespace {

// "XY data (*.xy)" -> "xy".
QString SuffixOf(const QString& nameFilter) {
    const QRegularExpressionMatch m = QRegularExpression(R"(\*\.(\w+))").match(nameFilter);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

bool QtDataSaveDialog::Execute(const std::string& filter, std::string& fileName, int& filterIndex) {
    const QStringList filters = ToSaveFilters(filter);
    QFileDialog dialog(parent_, "Export data");
    dialog.setObjectName("ExportDataDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (filterIndex_ >= 1 && filterIndex_ <= filters.size()) {
        dialog.selectNameFilter(filters[filterIndex_ - 1]);
        dialog.setDefaultSuffix(SuffixOf(filters[filterIndex_ - 1]));
    }
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& f) { dialog.setDefaultSuffix(SuffixOf(f)); });
    if (!fileName.empty()) dialog.selectFile(QString::fromStdString(fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    filterIndex_ = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (filterIndex_ < 1) filterIndex_ = 1;
    fileName = dialog.selectedFiles().front().toStdString();
    filterIndex = filterIndex_;
    return true;
}

} // namespace dorvane
