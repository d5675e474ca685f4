// The band chart from the main window: the panel's menu item and the band
// selector's open it over the panel's limits, a band picked while it is open
// redraws it, and a click on a bar lists that frequency here and tunes a
// linked radio there.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "bandchartwindow.h"
#include "gridview.h"
#include "latin1.h"
#include "listenerplaces.h"
#include "mainwindow.h"
#include "programwindows.h"
#include "receiverconnection.h"
#include "station/stationdb.h"

namespace ondalis {

ChartLimits MainWindow::panelChartLimits() const {
    return chartLimits(queryInputs());
}

std::optional<ChartLikelihood> MainWindow::chartLikelihood() const {
    const std::optional<ListenerPlace> &place = listenerPlaces->place();
    if (!place) return std::nullopt;
    return ChartLikelihood{&listenerPlaces->sites(), *place,
                           listenerPlaces->conditionsAt(queryInputs(), utcMinuteNow() * 60)};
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

void MainWindow::listSiteRows(const std::vector<int> &rows) {
    GridModel &grid = resultGrid->grid();
    std::vector<bool> keep(static_cast<std::size_t>(grid.rowCount()), false);
    for (const int r : rows)
        if (r > 0 && r < grid.rowCount()) keep[static_cast<std::size_t>(r)] = true;
    for (int r = grid.rowCount() - 1; r >= 1; --r)
        if (!keep[static_cast<std::size_t>(r)]) grid.removeRow(r);
    showRowsLeft(false);
}

}  // namespace ondalis
