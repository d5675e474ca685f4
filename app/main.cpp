// Program entry: the program directory and the process-wide values first, then
// every window in its order (the main window, with its start-up, first), then
// the event loop until the main window closes.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "base/numbertext.h"
#include "base/programdir.h"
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
    try {
        initProgramDir(argc > 0 ? argv[0] : "");
        initSuiteSettings();
    } catch (const std::exception &e) {
        // The program directory or the working data directory cannot be made:
        // nothing is shown yet.
        std::fprintf(stderr, "Ondalis: %s\n", e.what());
        return 1;
    }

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
    const int rc = app.exec();
    destroyWindows();
    return rc;
}
