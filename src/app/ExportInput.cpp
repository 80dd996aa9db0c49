#include "app/ExportInput.h"

#include "app/MainWindowModel.h"
#include "workfile/WorkFile.h"

namespace dorvane {

bool OpenInputForExport(TProgramState& state, TUiHost& host, const std::string& input,
                        const std::filesystem::path& userMineralFile) {
    if (!IsWorkFileName(input)) return OpenFromCommandLine(state, host, input);
    std::string message, title;
    const bool loaded = LoadWorkFileForExport(state, input, message, title, userMineralFile);
    if (!message.empty()) host.MessageBox(message, title);
    return loaded;
}

} // namespace dorvane
