// Saves a picture of the main window for the README: starts the program's
// windows with the arguments given after the output file, lets the start-up
// (and a command-line query) run, and writes the window as a PNG.
//
//   grab_mainwindow OUT.png [--now] [frequency]
//
// --now presses "Now" once the window is up, so the picture shows what is on
// the air.
//
// The program directory is ONDALIS_HOME or the executable's directory, as for
// the program itself.
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "mainwindow.h"
#include "programstart.h"
#include "programwindows.h"

using namespace ondalis;

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: grab_mainwindow OUT.png [--now] [frequency]\n");
        return 2;
    }
    prepareProgram(argv[0]);
    GuardedApplication app(argc, argv);
    prepareWindows();
    std::vector<std::string> args;
    bool now = false;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--now")
            now = true;
        else
            args.emplace_back(argv[i]);
    }
    MainWindow *main = createWindows(args);
    main->show();
    main->activateWindow();
    const QString out = QString::fromLocal8Bit(argv[1]);
    int rc = 1;
    if (now) QTimer::singleShot(500, main, [main] { main->showOnAirNow(); });
    QTimer::singleShot(1500, &app, [&] {
        rc = main->grab().save(out, "PNG") ? 0 : 1;
        app.quit();
    });
    app.exec();
    destroyWindows();
    return rc;
}
