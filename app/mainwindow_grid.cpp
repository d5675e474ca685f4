// The result grid's painting, mouse and keyboard handling.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <algorithm>

#include "codes/tableediting.h"
#include "favourites.h"
#include "favourites/livetimes.h"
#include "frequencyservice.h"
#include "gridview.h"
#include "latin1.h"
#include "liveclock.h"
#include "mainwindow.h"
#include "programwindows.h"
#include "query/freqserver.h"
#include "query/resultcells.h"
#include "receiverconnection.h"
#include "receptionlogger.h"

namespace ondalis {

namespace {
const QColor kCurrentCellBack(250, 231, 124);
const QColor kCurrentCellText(202, 0, 0);
const QColor kSilver(192, 192, 192);
const QColor kAqua(0, 255, 255);
const QColor kHeardBack(198, 239, 206);    // a station the log holds
const QColor kFavouriteBack(255, 215, 0);  // the number cell of a favourite's row

// The current row is drawn in the bold application font.
QFont currentRowFont() {
    QFont bold = QApplication::font();
    bold.setBold(true);
    return bold;
}
}  // namespace

void MainWindow::drawResultCell(int col, int row, const QRect &, bool) {
    const std::string_view text = resultGrid->cell(col, row);
    // A favourite's row has a star in its number cell; while live "Now" keeps
    // the grid current the "UTC" cell tells how soon its broadcast ends.
    QString shown = toQString(text);
    bool favourite = false;
    if (row != 0 && col == rcNumber && favouriteStations && !favouriteStations->list().empty() &&
        favouriteStations->marks(resultGrid->cell(rcStation, row))) {
        favourite = true;
        shown = QStringLiteral("*") + shown;
    }
    const bool live = row != 0 && col == rcUtc && liveClock && liveClock->liveNowBox->isChecked() &&
                      gridShowsNow_;
    if (live) {
        const std::string minutes =
            liveMinutesText(text, referenceTime(toLatin1(timeEdit->text())).value_or(0));
        if (!minutes.empty()) shown += QStringLiteral("  ") + toQString(minutes);
    }
    if (row != 0 && row == resultGrid->row()) {
        const QFont bold = currentRowFont();
        if (col == resultGrid->col())
            resultGrid->paintCell(shown, col, row, bold, kCurrentCellText, kCurrentCellBack);
        else
            resultGrid->paintCell(shown, col, row, bold, Qt::black, kSilver);
    }
    // The stations of the log, when the mark is on.
    else if (col == rcStation && row != 0 && receptionLogger && receptionLogger->marks(text))
        resultGrid->paintCell(shown, col, row, resultGrid->font(),
                              resultGrid->palette().color(QPalette::Text), kHeardBack);
    else if (favourite)
        resultGrid->paintCell(shown, col, row, resultGrid->font(), Qt::black, kFavouriteBack);
    else if (live)
        resultGrid->paintCell(shown, col, row, resultGrid->font(),
                              resultGrid->palette().color(QPalette::Text),
                              resultGrid->cellBackground());
    if (col == 1 &&
        frequencyInLimits(text, toLatin1(lowLimitEdit->text()), toLatin1(highLimitEdit->text())))
        resultGrid->paintCell(toQString(text), col, row, resultGrid->font(),
                              resultGrid->palette().color(QPalette::Text), kAqua);
}

void MainWindow::copyToClipboard(const std::string &text) {
    clipboardEdit->setText(toQString(text));
    clipboardEdit->selectAll();
    clipboardEdit->copy();
}

void MainWindow::onResultDoubleClicked() {
    const GridModel &g = resultGrid->grid();
    const int row = g.row();
    // A connected receiver program is tuned to the row's frequency.
    if (frequencyService->hasPeer()) {
        lowLimitEdit->clear();
        highLimitEdit->clear();
        frequencyService->sendToPeer(tuningMessage(g.cell(1, row)));
    }
    // The frequency column copies the frequency; the station column copies the
    // name and makes it the only filter.
    switch (g.col()) {
        case 1: {
            copyToClipboard(clipboardFrequency(std::string(g.cell(1, row))));
            // A linked radio is tuned there; following then lists its stations.
            receiverConnection->tune(g.cell(1, row));
            break;
        }
        case 2: {
            const std::string station(g.cell(2, row));
            nameEdit->setText(toQString(station));
            lowLimitEdit->clear();
            highLimitEdit->clear();
            copyToClipboard(station);
            break;
        }
        default:
            break;
    }
}

void MainWindow::onResultKeyDown(int key, Qt::KeyboardModifiers) {
    appendNewEntryRow(resultGrid->grid(), 1);
    resultGrid->repaintAfterRowKey(key);
}

void MainWindow::onResultMouseDown(Qt::MouseButton, const QPoint &pos) {
    int c = -1, r = -1;
    const bool oncell = resultGrid->cellAt(pos, c, r);
    resultGrid->repaintCells();
    // The corner sorts on its press; a heading sorts on its click
    // (onResultHeadingClicked), so that dragging a heading's edge only sizes it.
    if (oncell && r == 0) {
        if (c == 0) sortResultGridOn(c, &session().log);
        return;
    }
    handCellToSearch();
}

void MainWindow::onResultHeadingClicked(int col) {
    if (col >= 0 && col < kResultColumns) sortResultGridOn(col, &session().log);  // logged
}

void MainWindow::onResultWheelDown() {
    resultGrid->repaintCells();
}

void MainWindow::onResultWheelUp() {
    resultGrid->repaintCells();
}

void MainWindow::onResultRowMoved(int, int) {
    resultGrid->grid().numberRows(0);
}

int MainWindow::fittingColumnWidth(int col) const {
    // The cell's text starts 2 pixels in; a heading leaves room for the sort arrow.
    constexpr int kMargin = 6, kArrow = 14;
    // The current row is drawn in its own font: the widths fit
    // whichever of the two fonts is wider.
    const int chars = kDefaultColumnChars[col];
    const bool digits = col == rcNumber || col == rcFreq || col == rcUtc;
    int data = 0;
    for (const QFont &font : {resultGrid->font(), currentRowFont()}) {
        const QFontMetrics cells(font);
        data = std::max(data, digits ? cells.horizontalAdvance(QString(chars, QLatin1Char('0')))
                                     : cells.averageCharWidth() * chars);
    }
    const QFontMetrics headings(resultGrid->horizontalHeader()->font());
    const std::string_view heading = kResultHeadings[static_cast<std::size_t>(col)];
    const int title =
        headings.horizontalAdvance(QString::fromLatin1(heading.data(), qsizetype(heading.size())));
    return std::max(data, title + kArrow) + kMargin;
}

}  // namespace ondalis
