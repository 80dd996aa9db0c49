// The program's window start-up as main() does it, ending once the chart has been painted with
// the file named on the command line. Compared with startup_reference by bench_startup.

#include "bench_startup_quit.h"

#include "app/qt/ChartWidget.h"
#include "app/qt/MainWindow.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dorvane");
    dorvane::MainWindow window;
    window.show();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    window.OpenCommandLine(arguments);
    dorvane::bench::QuitAfterFirstPaint quit(
        window.Chart(), [&window] { return window.State().DiffractogramCount > 0; });
    return app.exec();
}
