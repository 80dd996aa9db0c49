// Entry of the program: command-line tools first, then the window.

#include "core/PatternInfo.h"

#include <QApplication>
#include <QMainWindow>

#include <cstring>

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--info") == 0)
        return dorvane::RunInfoCommand(argc - 2, argv + 2);

    QApplication app(argc, argv);
    QApplication::setApplicationName("Dorvane");
    QMainWindow w;
    w.setWindowTitle("Dorvane");
    w.resize(544, 375);
    w.show();
    return app.exec();
}
