// Entry of the program: command-line tools first, then the window.

#include "app/GlownyFormularz.h"
#include "app/qt/ExportCommand.h"
#include "core/PatternInfo.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--info") == 0)
        return dorvane::RunInfoCommand(argc - 2, argv + 2);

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
    window.show();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    window.OpenCommandLine(arguments);
    return app.exec();
}
