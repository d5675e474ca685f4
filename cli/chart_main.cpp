// ondalis-chart: the chart command of ondalis-cli, which hands it its whole
// command line. It draws the core's picture of the band chart into an SVG or
// PNG file with Qt's painter on the offscreen platform, so that no display is
// needed; ondalis-cli itself stays free of Qt.
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "charset.h"
#include "cli_chart.h"
#include "cli_options.h"
#include "cli_session.h"
#include "errors.h"
#include "numbertext.h"
#include "picturepainter.h"

namespace {

// Qt's notes about the platform (no runtime directory, fonts looked for) are
// not the user's business: a failure is one line on standard error.
void quietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "ondalis-cli: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char **argv) {
    try {
        CliOptions o = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (o.command != CliCommand::Chart) throw CliError("ondalis-chart draws the chart only");
        if (localeCharsetIsUtf8()) toStoredCharset(o);
        setProgramDirFor(o, argv[0]);
        initDecimalMark();
        const CliChart chart = cliChart(o);

        // Pictures need fonts, and fonts need the application; no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietQtMessages);
        int qtargc = 1;
        QGuiApplication app(qtargc, argv);
        const QString out = QString::fromLocal8Bit(o.out.c_str());
        const bool ok =
            o.outSvg ? savePictureSvg(chart.picture, out) : savePicturePng(chart.picture, out);
        if (!ok) return reportCliFailure("cannot write " + o.out);
        std::cout << chart.broadcasts << (chart.broadcasts == 1 ? " broadcast" : " broadcasts")
                  << " drawn into " << o.out << '\n';
        std::cout.flush();
        if (!std::cout) return reportCliFailure("cannot write the output");
        return 0;
    } catch (const CliError &e) {
        return reportCliFailure(e.what());
    } catch (const std::exception &e) {
        return reportCliFailure(e.what());
    }
}
