// Saves a picture of the "Map" window: starts the program's windows, sets the
// panel's time and band as a user types and picks them, runs "Find", opens the
// map with the key W, picks the projection and writes the window as a PNG.
//
//   grab_map OUT.png [--time HH:MM] [--band BAND] [--azimuthal] [--size WxH]
//
// The program directory is ONDALIS_HOME or the executable's directory, as for
// the program itself; the listener's place is its [Location].
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <string>

#include "mainwindow.h"
#include "mapwindow.h"
#include "programstart.h"
#include "programwindows.h"

using namespace ondalis;

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: grab_map OUT.png [--time HH:MM] [--band BAND] [--azimuthal] "
                     "[--size WxH]\n");
        return 2;
    }
    prepareProgram(argv[0]);
    GuardedApplication app(argc, argv);
    prepareWindows();
    QString band = QStringLiteral("49 mb"), time = QStringLiteral("18:00");
    bool azimuthal = false;
    int width = 1200, height = 800;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (a == "--time" && i + 1 < argc)
            time = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--band" && i + 1 < argc)
            band = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--azimuthal")
            azimuthal = true;
    }
    MainWindow *main = createWindows({});
    main->show();
    const int index = main->bandSelector->findText(band);
    if (index < 0) {
        std::fprintf(stderr, "grab_map: no band \"%s\" in the selector\n",
                     band.toLocal8Bit().constData());
        destroyWindows();
        return 2;
    }
    main->bandSelector->setCurrentIndex(index);
    emit main->bandSelector->activated(index);
    main->timeEdit->setText(time);
    main->findStations();
    mapWindow->resize(width, height);
    main->runKeyCommand(QChar('W'), main);
    if (azimuthal) mapWindow->azimuthalButton->click();
    const QString out = QString::fromLocal8Bit(argv[1]);
    int rc = 1;
    QTimer::singleShot(1500, &app, [&] {
        rc = mapWindow->grab().save(out, "PNG") ? 0 : 1;
        app.quit();
    });
    app.exec();
    destroyWindows();
    return rc;
}
