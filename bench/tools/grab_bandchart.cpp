// Saves a picture of the "Band chart" window for the README: starts the
// program's windows, picks a band in the selector, opens the band chart from
// the selector's menu as a user would, and writes the window as a PNG.
//
//   grab_bandchart OUT.png [BAND] [--size WxH] [--likely HH:MM]
//
// BAND is a name of the band selector (default "49 mb"); --size the window's
// size (default 1100x820); --likely puts the time into the panel's time field
// and colours the chart by likelihood (the place of [Location]). The program directory is
// ONDALIS_HOME or the executable's directory, as for the program itself.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <string>

#include "bandchartwindow.h"
#include "mainwindow.h"
#include "programstart.h"
#include "programwindows.h"

using namespace ondalis;

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: grab_bandchart OUT.png [BAND] [--size WxH]\n");
        return 2;
    }
    prepareProgram(argv[0]);
    GuardedApplication app(argc, argv);
    prepareWindows();
    QString band = QStringLiteral("49 mb");
    int width = 1100, height = 820;
    QString likelyAt;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (a == "--likely" && i + 1 < argc)
            likelyAt = QString::fromLocal8Bit(argv[++i]);
        else
            band = QString::fromLocal8Bit(argv[i]);
    }
    MainWindow *main = createWindows({});
    main->show();
    const int index = main->bandSelector->findText(band);
    if (index < 0) {
        std::fprintf(stderr, "grab_bandchart: no band \"%s\" in the selector\n", argv[2]);
        destroyWindows();
        return 2;
    }
    main->bandSelector->setCurrentIndex(index);
    emit main->bandSelector->activated(index);
    bandChartWindow->resize(width, height);
    main->bandChartBandAction->trigger();
    if (!likelyAt.isEmpty()) {
        main->timeEdit->setText(likelyAt);
        bandChartWindow->drawChart();
        if (!bandChartWindow->likelyColorButton->isEnabled()) {
            std::fprintf(stderr, "grab_bandchart: no place set in [Location]\n");
            destroyWindows();
            return 2;
        }
        bandChartWindow->likelyColorButton->click();
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    int rc = 1;
    QTimer::singleShot(1500, &app, [&] {
        rc = bandChartWindow->grab().save(out, "PNG") ? 0 : 1;
        app.quit();
    });
    app.exec();
    destroyWindows();
    return rc;
}
