// ondalis-chart: the chart and map commands of ondalis-cli, which hands it its
// whole command line. It draws the core's picture of the band chart or the map
// into an SVG or
// PNG file with Qt's painter on the offscreen platform, so that no display is
// needed; ondalis-cli itself stays free of Qt.
#include <QGuiApplication>
#include <cstdio>
#include <iostream>

#include "cli_chart.h"
#include "cli_map.h"
#include "cli_options.h"
#include "cli_program.h"
#include "picturepainter.h"

using namespace ondalis;

namespace {

// Qt's notes about the platform (no runtime directory, fonts looked for) are
// not the user's business: a failure is one line on standard error.
void quietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "ondalis-cli: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char **argv) {
    return runCliProgram(argc, argv, [argv](CliOptions &o) {
        if (o.command != CliCommand::Chart && o.command != CliCommand::Map)
            throw CliError("ondalis-chart draws the chart and the map only");
        enterProgramDir(o, argv[0]);
        Picture picture;
        std::string line;
        if (o.command == CliCommand::Map) {
            const CliMap map = cliMap(o);
            picture = map.picture;
            line = cliMapLine(map, o.out);
        } else {
            const CliChart chart = cliChart(o);
            picture = chart.picture;
            line = std::to_string(chart.broadcasts) +
                   (chart.broadcasts == 1 ? " broadcast" : " broadcasts") + " drawn into " + o.out;
        }

        // Pictures need fonts, and fonts need the application; no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietQtMessages);
        int qtargc = 1;
        QGuiApplication app(qtargc, argv);
        const QString out = QString::fromLocal8Bit(o.out.c_str());
        // A failure raises IoError, which names the file and the reason.
        if (o.outSvg)
            savePictureSvg(picture, out);
        else
            savePicturePng(picture, out);
        std::cout << line << '\n';
        return 0;
    });
}
