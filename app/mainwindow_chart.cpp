// The band chart from the main window: the panel's menu item and the band
// selector's open it over the panel's limits, a band picked while it is open
// redraws it, and a click on a bar lists that frequency here and tunes a
// linked radio there.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "bandchartwindow.h"
#include "latin1.h"
#include "mainwindow.h"
#include "programwindows.h"
#include "receiverconnection.h"

namespace ondalis {

ChartLimits MainWindow::panelChartLimits() const {
    return chartLimits(queryInputs());
}

int MainWindow::utcMinuteNow() const {
    return utcMinuteOfDay(session().zoneOffset, session().clock);
}

void MainWindow::showBandChart() {
    if (!bandChartWindow) return;
    bandChartWindow->showRange(toLatin1(lowLimitEdit->text()), toLatin1(highLimitEdit->text()));
}

void MainWindow::showBandInChart() {
    if (bandChartWindow && bandChartWindow->isVisible()) showBandChart();
}

void MainWindow::listBroadcastFrequency(const ChartBroadcast &broadcast) {
    const QString khz = QString::number(broadcast.wholeKhz);
    lowLimitEdit->setText(khz);
    highLimitEdit->setText(khz);
    showOnAirNow();
    // A linked radio is tuned there too.
    receiverConnection->tune(broadcast.freq);
}

}  // namespace ondalis
