// "dorvane-qt": the window and the commands that paint. "dorvane" hands them here with its
// command line unchanged; started on its own it takes the same command line.

#include "app/CommandLine.h"
#include "app/qt/ExportCommand.h"
#include "app/qt/MainWindow.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// While Qt's application object starts, Qt's messages are held back: when no display can be
// opened Qt ends with an abort and a page of advice, which becomes one line here instead.
QtMessageHandler startupPrevious = nullptr;
std::vector<std::pair<QtMsgType, QString>> heldMessages;
QMessageLogContext heldContext;
const char* startingWhat = "";

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages.emplace_back(type, text);
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    std::fprintf(stderr, "dorvane: %sno display could be opened%s%s%s\n", startingWhat,
                 display.isEmpty() ? "" : " (DISPLAY=", display.constData(),
                 display.isEmpty() ? "" : ")");
    (void)context;
    std::_Exit(1);
}

// Without XDG_RUNTIME_DIR (a root shell, a container, a login without a session manager) Qt
// takes a private folder in /tmp of its own and says so on every start; nothing is wrong, so
// that is not passed on to the shell.
bool IsRuntimeFolderNotice(const QString& text) {
    return text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to"));
}

void ReleaseStartupMessages() {
    qInstallMessageHandler(startupPrevious);
    for (const auto& [type, text] : heldMessages) {
        if (text.contains(QLatin1String("could not connect to display"))) continue;
        if (IsRuntimeFolderNotice(text)) continue;
        startupPrevious ? startupPrevious(type, heldContext, text)
                        : qt_message_output(type, heldContext, text);
    }
    heldMessages.clear();
}

bool PlatformChosen() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int RunWindow(int argc, char** argv) {
    if (!PlatformChosen() && dorvane::NoDisplayAvailable()) {
        std::fputs("dorvane: cannot open the window: no display is available (DISPLAY and "
                   "WAYLAND_DISPLAY are unset; --export writes the chart to a file)\n",
                   stderr);
        return 1;
    }
    startingWhat = "cannot open the window: ";
    startupPrevious = qInstallMessageHandler(HoldStartupMessage);
    QApplication app(argc, argv);
    ReleaseStartupMessages();
    QApplication::setApplicationName("Dorvane");
    // The desktop entry the windows belong to (dorvane.desktop), for the task bar and Wayland.
    QGuiApplication::setDesktopFileName("dorvane");
    dorvane::MainWindow window;
    // ~/.config/Dorvane/Dorvane.conf, or under $XDG_CONFIG_HOME.
    window.UseSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                       "/Dorvane.conf");
    window.show();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // "dorvane -- -odd-name.uxd": the files after "--" may look like options.
    if (!arguments.isEmpty() && arguments.constFirst() == "--") arguments.removeFirst();
    window.OpenCommandLine(arguments);
    // The icon of the installed theme, else the one built in; set once the window is up, as
    // the first picture does not need it.
    QTimer::singleShot(0, &app, [] {
        QApplication::setWindowIcon(QIcon::fromTheme("dorvane", QIcon(":/dorvane.svg")));
    });
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    // "--export=OUT" as well as "--export OUT".
    std::vector<std::string> words = dorvane::CommandWords(argc, argv);
    if (!words.empty() && words[0] == "--export") {
        if (!PlatformChosen() && dorvane::NoDisplayAvailable())
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        int qtArgc = 1;
        startupPrevious = qInstallMessageHandler(HoldStartupMessage);
        QGuiApplication app(qtArgc, argv);
        ReleaseStartupMessages();
        std::vector<char*> rest;
        for (size_t i = 1; i < words.size(); ++i)
            rest.push_back(words[i].data());
        rest.push_back(nullptr);
        return dorvane::RunExportCommand(static_cast<int>(words.size()) - 1, rest.data());
    }
    // The options that need no Qt, the usage and the refusal of unknown options, as "dorvane".
    const int code = dorvane::RunCommandLine(argc, argv);
    if (code >= 0) return code;
    return RunWindow(argc, argv);
}
