// Program entry: the program directory and the process-wide values first, then
// every window in its order (the main window, with its start-up, first), then
// the event loop until the main window closes.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "base/numbertext.h"
#include "errorreport.h"
#include "mainwindow.h"
#include "programwindows.h"
#include "rig/hamlibapi.h"
#include "settings/desktopusage.h"
#include "settings/suitesettings.h"

using namespace ondalis;

int main(int argc, char **argv) {
    // --help and --version are answered on the terminal: no window, no display.
    if (const auto answer = desktopTerminalAnswer(
            std::vector<std::string>(argv + std::min(argc, 1), argv + argc))) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }
    initDecimalMark();
    // A program directory that cannot be made or written does not stop the
    // start: the window tells why once it is up.
    const std::string startUpProblem = settleStartUpPlaces(argc > 0 ? argv[0] : "");

    GuardedApplication app(argc, argv);
    // QApplication set the user's locale; the C library's numbers stay C
    // before any thread of the program starts (hamlibapi.h).
    useCNumericLocale();
    setUpApplication();

    // The arguments as the shell gave them, 8-bit text.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);

    MainWindow *main = nullptr;
    try {
        main = createWindows(std::move(args));
    } catch (const std::exception &e) {
        reportError(e);
        if (!mainWindow) return 1;
        main = mainWindow;
    }
    QObject::connect(main, &MainWindow::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    main->show();
    reportStartUpProblem(startUpProblem);
    const int rc = app.exec();
    destroyWindows();
    return rc;
}
