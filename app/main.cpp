// Program entry: the program directory and the process-wide values first, then
// every window in its order (the main window, with its start-up, first), then
// the event loop until the main window closes.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "errorreport.h"
#include "fonts.h"
#include "forms.h"
#include "main1.h"
#include "rigoglob.h"
#include "routines2.h"

int main(int argc, char **argv) {
    initprogramdir(argc > 0 ? argv[0] : "");
    initdecimalmark();
    try {
        initrigoglob();
    } catch (const std::exception &e) {
        // The working data directory cannot be made: nothing is shown yet.
        std::fprintf(stderr, "Ondalis: %s\n", e.what());
        return 1;
    }

    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ondalis"));
    installfontsubstitutes();
    QApplication::setApplicationDisplayName(QStringLiteral("Ondalis"));
    // The program ends when the main window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);

    // The arguments as the shell gave them, 8-bit text.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);

    TMainFormTN *main = nullptr;
    try {
        main = createforms(std::move(args));
    } catch (const std::exception &e) {
        reporterror(e);
        if (!MainFormTN) return 1;
        main = MainFormTN;
    }
    QObject::connect(main, &TMainFormTN::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    main->show();
    const int rc = app.exec();
    destroyforms();
    return rc;
}
