// Entry of the program: command-line tools first, then the window.

#include "app/DataCommands.h"
#include "app/GlownyFormularz.h"
#include "app/qt/ExportCommand.h"
#include "core/PatternInfo.h"
#include "minerals/UserMinerals.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cstdlib>
#include <cstring>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--info") == 0)
        return dorvane::RunInfoCommand(argc - 2, argv + 2);

    if (argc >= 2 && std::strcmp(argv[1], "--measure") == 0)
        return dorvane::RunMeasureCommand({argv + 2, argv + argc}, stdout, stderr);
    if (argc >= 2 && std::strcmp(argv[1], "--convert") == 0) {
        std::error_code ec;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        return dorvane::RunConvertCommand({argv + 2, argv + argc},
                                          program.parent_path() / dorvane::UserMineralFileName,
                                          stderr);
    }

    if (argc >= 2 && std::strcmp(argv[1], "--export") == 0) {
        if (!std::getenv("QT_QPA_PLATFORM") && dorvane::NoDisplayAvailable())
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        int qtArgc = 1;
        QGuiApplication app(qtArgc, argv);
        return dorvane::RunExportCommand(argc - 2, argv + 2);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Dorvane");
    dorvane::TCalyFormularz window;
    // ~/.config/Dorvane/Dorvane.conf, or under $XDG_CONFIG_HOME.
    window.UseSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                       "/Dorvane.conf");
    window.show();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    window.OpenCommandLine(arguments);
    return app.exec();
}
