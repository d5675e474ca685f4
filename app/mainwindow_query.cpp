// The query commands of the control panel: "Now", "Find", "Clear", the low
// limit rule, the Sort command and the station list output. The core computes;
// this file reads the controls and shows the results.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScopedValueRollback>

#include "base/programdir.h"
#include "codes/columntranslator.h"
#include "filedialogclicks.h"
#include "frequencyservice.h"
#include "gridview.h"
#include "importflow.h"
#include "latin1.h"
#include "listenerplaces.h"
#include "mainwindow.h"
#include "paintingsuspended.h"
#include "pictureoutput.h"
#include "programwindows.h"
#include "query/printlayout.h"
#include "query/report.h"
#include "query/summarytext.h"
#include "radiogroup.h"
#include "storedcolor.h"
#include "waitwindow.h"
#include "windowshortdate.h"

namespace ondalis {

QueryInputs MainWindow::queryInputs() const {
    QueryInputs in;
    in.time = toLatin1(timeEdit->text());
    in.lang = toLatin1(languageEdit->text());
    in.decodeLang = decodeLanguageBox->isChecked();
    in.itu = toLatin1(ituEdit->text());
    in.decodeItu = decodeItuBox->isChecked();
    in.mostProbable = mostProbableBox->isChecked();
    in.classLimit = std::max(0, classLimitGroup->itemIndex()) + 1;
    in.name = toLatin1(nameEdit->text());
    in.low = toLatin1(lowLimitEdit->text());
    in.high = toLatin1(highLimitEdit->text());
    in.lock = lockBox->isChecked();
    in.days.todayOnly = todayOnlyBox->isChecked();
    in.days.referenceDate = utcDate(session().zoneOffset);
    return in;
}

// Reads much the same controls as queryInputs(), so a new query field may need to be added in
// both. The band name is taken only here, as the query itself works with the low and high limits.
SummaryInput MainWindow::summaryInput() const {
    SummaryInput s;
    s.time = toLatin1(timeEdit->text());
    s.language = toLatin1(languageEdit->text());
    s.languageDecoded = decodeLanguageBox->isChecked();
    s.itu = toLatin1(ituEdit->text());
    s.ituDecoded = decodeItuBox->isChecked();
    s.classLimit = std::max(0, classLimitGroup->itemIndex()) + 1;
    s.mostProbable = mostProbableBox->isChecked();
    s.name = toLatin1(nameEdit->text());
    s.band = toLatin1(bandSelector->currentText());
    s.low = toLatin1(lowLimitEdit->text());
    s.high = toLatin1(highLimitEdit->text());
    s.locked = lockBox->isChecked();
    return s;
}

void MainWindow::showOnAirNow() {
    QueryInputs in = queryInputs();
    setTimeToNow(in, session().zoneOffset, session().clock);
    timeEdit->setText(toQString(in.time));
    findStations();
    gridShowsNow_ = true;
}

void MainWindow::rerunLiveNow() {
    const GridModel &g = resultGrid->grid();
    const int row = g.row();
    const bool hasRow = row >= 1 && row < g.rowCount();
    const std::string station(hasRow ? g.cell(rcStation, row) : std::string_view());
    const std::string freq(hasRow ? g.cell(rcFreq, row) : std::string_view());
    const int col = g.col();
    const int top = resultGrid->topRow();
    const int sortCol = lastSortCol_;
    const bool ascending = lastSortAscending_;
    QueryInputs in = queryInputs();
    setTimeToNow(in, session().zoneOffset, session().clock);
    timeEdit->setText(toQString(in.time));
    runQuery([](QueryInputs &in, QueryContext &ctx) { return ondalis::runQuery(in, ctx); },
             QueryFor::Peer);
    gridShowsNow_ = true;
    if (sortCol >= 0) {
        session().sortDirections[static_cast<std::size_t>(sortCol)] =
            ascending ? SortedUp : SortedDown;
        sortResultGridOn(sortCol, nullptr);
    }
    // The same broadcast where it is still listed, else the same station.
    int found = -1;
    for (int r = 1; r < g.rowCount() && !station.empty(); ++r) {
        if (g.cell(rcStation, r) != station) continue;
        if (g.cell(rcFreq, r) == freq) {
            found = r;
            break;
        }
        if (found < 0) found = r;
    }
    if (found > 0) {
        resultGrid->setRow(found);
        resultGrid->grid().setCol(col);
    }
    resultGrid->setTopRow(std::clamp(top, 1, std::max(1, g.rowCount() - 1)));
}

bool MainWindow::liveNowWaits() const {
    return QApplication::activeModalWidget() != nullptr || resultGrid->cellEditor() != nullptr ||
           queryRunning_ || frequencyService->holdingRequests();
}

void MainWindow::showStartingSoon() {
    QueryInputs in = queryInputs();
    setTimeToNow(in, session().zoneOffset, session().clock);
    timeEdit->setText(toQString(in.time));
    const int minutes = nextMinutes;
    runQueryInWindowColor([minutes](QueryInputs &in, QueryContext &ctx) {
        in.days.startingWithin = minutes;
        return ondalis::runQuery(in, ctx);
    });
}

void MainWindow::findStations() {
    runQueryInWindowColor(
        [](QueryInputs &in, QueryContext &ctx) { return ondalis::runQuery(in, ctx); });
}

void MainWindow::runQueryInWindowColor(const QueryRunner &run, QueryFor asker) {
    // The window colour also clears the yellow of a server error.
    resultGrid->setCellBackground(fromStoredColor(windowColor));
    runQuery(run, asker);
}

namespace {
// While the query fills the grid nothing of it is painted; the grid is not
// really hidden, as hiding would take the keyboard focus out of it. Whatever
// way the query ends, the grid is shown again and "Reading" goes away.
class ReadingState {
  public:
    // When not active, neither the constructor nor end() touches the grid or the label.
    ReadingState(GridView *grid, QLabel *reading, bool active)
        : grid_(grid), reading_(reading), active_(active) {
        if (!active_) return;
        grid_->setUpdatesEnabled(false);
        reading_->show();
        // Siblings are stacked in order, so the label is brought to the front to lie over the
        // grid.
        reading_->raise();
    }
    ~ReadingState() { end(); }
    // May be called more than once: the first call clears active_, so the destructor then does
    // nothing.
    void end() {
        if (!active_) return;
        active_ = false;
        reading_->hide();
        grid_->setUpdatesEnabled(true);
    }

  private:
    // Both widgets belong to the window; this class only borrows them and must end before they do.
    GridView *grid_;
    QLabel *reading_;
    bool active_;
};
}  // namespace

void MainWindow::searchKeepingGridColor() {
    runQuery([](QueryInputs &in, QueryContext &ctx) { return ondalis::runQuery(in, ctx); });
}

void MainWindow::runQuery(const QueryRunner &run, QueryFor asker) {
    const QScopedValueRollback running(queryRunning_, true);
    gridShowsNow_ = false;
    const bool progress = asker == QueryFor::User;
    if (queryWaitWindow && progress) {
        queryWaitWindow->hide();
        queryWaitWindow->setWindowTitle(QStringLiteral("Finding"));
        if (frequencyService->frontRequest()) queryWaitWindow->show();
    }
    QueryInputs in = queryInputs();
    // The rows shown after the query start at the top row shown before it; the
    // query leaves its last added row current, which scrolled the view there.
    const int topRow = resultGrid->topRow();
    ReadingState reading(resultGrid, readingLabel, progress && !in.lock);
    QueryContext ctx = session().context();
    const std::unique_ptr<PlacesPass> places =
        listenerPlaces->passFor(in, session().translators.cls, utcMinuteNow() * 60);
    ctx.extension = places.get();
    const QueryResult r = run(in, ctx);
    resultGrid->setTopRow(topRow);

    reading.end();
    serverQueryLabel->hide();
    if (queryWaitWindow) queryWaitWindow->hide();
    if (r.databaseMissing) {
        // The summary says "No data!  ". The user is led to a schedule file, in
        // a window that lets this one paint; a peer is only answered.
        resultGrid->repaintCells();
        if (asker != QueryFor::User) return;
        frequencyService->showHeldRequest();
        importFlow->run();
        return;
    }
    if (r.gridChanged) {
        showFoundText(toQString(r.foundText));
        resultGrid->noSortArrow();  // the rows are in the query's order
        lastSortCol_ = -1;
    }
    resultGrid->repaintCells();
}

void MainWindow::showFoundText(const QString &text) {
    if (frequencyService->holdFoundText(text)) return;
    foundLabel->setText(text);
    foundLabel->adjustSize();
}

// Lets the core decide the cleared values, then writes back the text fields alone; the check
// boxes, the class limit and the band stay as they are. The high limit is written after the low
// one, so its cleared value is the one that remains.
void MainWindow::clearQueryFields() {
    QueryInputs in = queryInputs();
    clearQueryInputs(in);
    timeEdit->setText(toQString(in.time));
    languageEdit->setText(toQString(in.lang));
    ituEdit->setText(toQString(in.itu));
    lowLimitEdit->setText(toQString(in.low));
    highLimitEdit->setText(toQString(in.high));
    nameEdit->setText(toQString(in.name));
}

void MainWindow::onLowLimitEdited() {
    // The core's rule looks at both fields and decides whether the high limit follows the low one.
    if (lowLimitCopies(toLatin1(lowLimitEdit->text()), toLatin1(highLimitEdit->text())))
        highLimitEdit->setText(lowLimitEdit->text());
}

void MainWindow::sortCurrentColumn() {
    resultGrid->repaintCells();
    sortResultGridOn(resultGrid->col(), nullptr);
}

void MainWindow::sortResultGridOn(int col, DiagLog *sortLog) {
    // The place columns behind the result's eleven have no sort of their own.
    if (col >= kResultColumns) return;
    const PaintingSuspended suspended(resultGrid);
    const bool ascending =
        col >= 0 && col < kResultColumns && session().sortDirections[col] == SortedUp;
    sortResultColumn(resultGrid->grid(), session().sortDirections, col, sortLog);
    resultGrid->showSortArrow(col, ascending);
    lastSortCol_ = col;
    lastSortAscending_ = ascending;
}

// ---- station list output ------------------------------------------------------

namespace {
// The save dialog: default extension "txt", asks before overwriting, no filter.
std::string askSaveFile(QWidget *parent) {
    QFileDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("SaveDialog1"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(QStringLiteral("txt"));
    passClicksPastCompletions(&dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return toLatin1(dlg.selectedFiles().front());
}
}  // namespace

void MainWindow::saveStationList() {
    const std::string path = askSaveFile(this);
    if (path.empty()) return;
    const QueryInputs in = queryInputs();
    const std::string band = toLatin1(bandSelector->currentText());
    const QDate today = QDate::currentDate();
    const std::string date = windowShortDate(CivilDate(today.year(), today.month(), today.day()));
    saveReport(path, resultGrid->grid(), ReportHeading{in, band, date});
}

// Writes the rows without a heading, so neither the inputs nor the date are needed.
void MainWindow::saveStationListDelimited() {
    const std::string path = askSaveFile(this);
    if (path.empty()) return;
    saveDelimited(path, resultGrid->grid());
}

void MainWindow::printStationList() {
    const QueryInputs in = queryInputs();
    QPrinter printer;
    // The query suggests the orientation. Cancelling the choice ends the command before anything
    // is printed.
    if (!choosePrinter(printer, printLandscape(in) ? QPageLayout::Landscape : QPageLayout::Portrait,
                       this))
        return;
    printStationListOn(printer);
}

void MainWindow::printStationListOn(QPrinter &printer) {
    const QueryInputs in = queryInputs();
    // Asked of the printer and not worked out from the inputs, so the layout follows the page
    // actually set.
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    // The printable height in the printer's own pixels; the layout needs it to divide the rows
    // into pages.
    const int pageheight = printer.pageRect(QPrinter::DevicePixel).toRect().height();
    const PrintLayout layout = makePrintLayout(resultGrid->grid(), in, landscape, pageheight);
    QPainter painter;
    if (!painter.begin(&printer)) return;
    const int u = layout.u;
    const auto fontOf = [](const PrintItem &it, double scale) {
        QFont f(toQString(kPrintFont));
        f.setPointSizeF(it.pointSize * scale);
        f.setBold(it.bold);
        f.setItalic(it.italic);
        return f;
    };
    // The lines keep their pieces and widths in characters; when the widest
    // does not fit the printable width, every text line gets a smaller size.
    double widest = 0;
    // A first pass that only measures, at full size and with the printer's own metrics. It covers
    // all pages, so the text has one size throughout.
    for (const PrintPage &page : layout.pages)
        for (const PrintItem &it : page.items)
            if (it.kind == PrintItem::Text)
                widest = std::max(widest, it.x * u + QFontMetricsF(fontOf(it, 1), &printer)
                                                         .horizontalAdvance(toQString(it.text)));
    // Only ever shrinks: a widest line of 5000 on a width of 4000 gives 0.8, so 10-point text
    // becomes 8-point. Lines that fit keep 1.0.
    const double scale = widest > printer.width() ? printer.width() / widest : 1.0;
    bool first = true;
    for (const PrintPage &page : layout.pages) {
        // The painter already stands on the first page, so a new one is started only between
        // pages; otherwise the output would begin with a blank sheet.
        if (!first) printer.newPage();
        first = false;
        for (const PrintItem &it : page.items) {
            if (it.kind == PrintItem::Logo) {
                QImage logo(toQString(programDir() + it.text));
                // A logo file that cannot be loaded is left out, and the rest of the page prints
                // as usual.
                if (!logo.isNull())
                    painter.drawImage(
                        QRect(QPoint(it.x * u, it.y * u), QPoint(it.x2 * u, it.y2 * u)), logo);
                continue;
            }
            // Must use the same scale as was measured above; items of other kinds keep their full
            // size.
            painter.setFont(fontOf(it, it.kind == PrintItem::Text ? scale : 1.0));
            painter.drawText(QRect(it.x * u, it.y * u, printer.width(), 4 * u),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, toQString(it.text));
        }
    }
    // Ends the painting here, which completes the print job before the printer goes back to the
    // caller.
    painter.end();
}

// ---- column translation ---------------------------------------------------------

void MainWindow::translateCurrentColumn() {
    // Works on the current column of the grid's own data, so later output and sorting see the
    // translated cells.
    columnTranslator.translateColumn(resultGrid->grid(), resultGrid->col());
}

void MainWindow::backTranslateCurrentColumn() {
    columnTranslator.backTranslateColumn(resultGrid->grid(), resultGrid->col());
}

}  // namespace ondalis
