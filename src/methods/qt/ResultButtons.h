#pragma once
// Copy and Save as CSV… for the method windows: the numbers of what the window shows, tab-
// separated on the clipboard for a spreadsheet, or as a CSV file saved like every other file
// (written aside and renamed over an older one only once complete).

#include "methods/ResultTables.h"
#include "platform/UiHost.h"

#include <functional>
#include <string>
#include <vector>

class QPushButton;
class QWidget;

namespace dorvane {

using TResultSource = std::function<std::vector<TResultTable>()>;

// "Cop&y": the tables on the clipboard.
QPushButton* AddCopyButton(QWidget* parent, TResultSource tables);
// "Save as CS&V…": asks where, proposing proposedName() in the folder used last.
QPushButton* AddSaveCsvButton(QWidget* parent, TUiHost& host, TResultSource tables,
                              std::function<std::string()> proposedName);

// What the buttons do, for windows that offer them otherwise.
void CopyResultTables(const std::vector<TResultTable>& tables);
bool SaveResultTables(TUiHost& host, const std::vector<TResultTable>& tables,
                      const std::string& proposedName);

} // namespace dorvane
