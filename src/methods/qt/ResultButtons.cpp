#include "methods/qt/ResultButtons.h"

#include "output/DiffractogramData.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>

namespace dorvane {

namespace {

// The folder of the last table saved in this run, at first the current folder.
QString& TableFolder() {
    static QString folder = QDir::currentPath();
    return folder;
}

} // namespace

void CopyResultTables(const std::vector<TResultTable>& tables) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromStdString(TablesAsTsv(tables)));
}

bool SaveResultTables(TUiHost& host, const std::vector<TResultTable>& tables,
                      const std::string& proposedName) {
    std::string name =
        QDir(TableFolder()).filePath(QString::fromStdString(proposedName)).toStdString();
    if (!host.ChooseFileToSave("CSV|*.csv", "csv", name)) return false;
    TableFolder() = QFileInfo(QString::fromStdString(name)).absolutePath();
    return WriteDataFile(host, name, TablesAsCsv(tables));
}

QPushButton* AddCopyButton(QWidget* parent, TResultSource tables) {
    auto* button = new QPushButton("Cop&y", parent);
    button->setObjectName("CopyBtn");
    button->setToolTip("Copy the numbers shown, tab-separated, for a spreadsheet");
    QObject::connect(button, &QPushButton::clicked, parent,
                     [tables = std::move(tables)] { CopyResultTables(tables()); });
    return button;
}

QPushButton* AddSaveCsvButton(QWidget* parent, TUiHost& host, TResultSource tables,
                              std::function<std::string()> proposedName) {
    auto* button = new QPushButton("Save as CS&V…", parent);
    button->setObjectName("SaveCsvBtn");
    button->setToolTip("Save the numbers shown as a CSV file");
    QObject::connect(button, &QPushButton::clicked, parent,
                     [&host, tables = std::move(tables), proposedName = std::move(proposedName)] {
                         SaveResultTables(host, tables(), proposedName());
                     });
    return button;
}

} // namespace dorvane
