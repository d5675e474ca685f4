// The commands that open the program's other windows: search, bands, the
// "When" list, the pickers of the search fields and the objects inspector.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "base/programdir.h"
#include "codes/maintranslators.h"
#include "codes/tableediting.h"
#include "confirmdialog.h"
#include "errorreport.h"
#include "gridview.h"
#include "latin1.h"
#include "listenerplaces.h"
#include "mainwindow.h"
#include "modalresult.h"
#include "programwindows.h"
#include "query/interference.h"
#include "query/report.h"

#include "bandswindow.h"
#include "codetableeditor.h"
#include "itucodepicker.h"
#include "searchwindow.h"
#include "whenwindow.h"
#include "widgetbrowser.h"

namespace ondalis {

namespace {
// show() alone leaves an already visible window where it stands, possibly behind others; raise()
// puts it on top and activateWindow() asks for the keyboard.
void showInFront(QWidget *w) {
    w->show();
    w->raise();
    w->activateWindow();
}
}  // namespace

// ---- search window ------------------------------------------------------------

void MainWindow::openSearch() {
    if (searchWindow) showInFront(searchWindow);
}

void MainWindow::openRemove() {
    if (!searchWindow) return;
    // The mode is set before the window comes forward, because one window serves search, remove
    // and extract. openSearch sets no mode, so it shows whichever one the window is in.
    searchWindow->setMode(SearchWindow::modeRemove);
    showInFront(searchWindow);
}

void MainWindow::openExtract() {
    if (!searchWindow) return;
    searchWindow->setMode(SearchWindow::modeExtract);
    showInFront(searchWindow);
}

// Copies the grid's current cell only while the search window is visible; a hidden one keeps the
// text it had.
void MainWindow::handCellToSearch() {
    if (searchWindow && searchWindow->isVisible())
        searchWindow->searchTextEdit->setText(toQString(resultGrid->grid().currentCellText()));
}

// ---- bands ----------------------------------------------------------------------

void MainWindow::runBandsSetup() {
    if (bandsWindow) bandsWindow->exec();
}

void MainWindow::onBandSelected(int index) {
    if (!bandsWindow || index < 0) return;
    QueryInputs in = queryInputs();
    selectBand(in, bandsWindow->table(), static_cast<std::size_t>(index));
    const QScopedValueRollback applying(applyingBand_, true);
    lowLimitEdit->setText(toQString(in.low));
    highLimitEdit->setText(toQString(in.high));
    showBandInChart();
}

void MainWindow::followBandOfLimits() {
    const int index = bandSelector->currentIndex();
    if (index < 0 || !bandsWindow || applyingBand_) return;
    if (!limitsAreBand(queryInputs(), bandsWindow->table(), static_cast<std::size_t>(index)))
        bandSelector->setCurrentIndex(-1);
}

void MainWindow::showRowsLeft(bool undone) {
    GridModel &grid = resultGrid->grid();
    if (!undone) renumberRows(grid);
    showFoundText(toQString("Found: " + std::to_string(writtenRowCount(grid) - 1)));
    resultGrid->repaintCells();
}

// ---- "When" ---------------------------------------------------------------------

void MainWindow::showWhenAnalysis() {
    const WhenResult r =
        whenAnalysis(resultGrid->grid(), resultGrid->row(), decodeItuBox->isChecked(),
                     WhenTranslators{session().translators.reverseItu, session().translators.cls},
                     session().log);
    if (r.status == WhenResult::NothingSelected) return;
    if (whenWindow) whenWindow->clearList();
    if (r.status == WhenResult::DatabaseNotFound) {
        showMessage(toQString(r.message));
        return;
    }
    if (!whenWindow) return;
    // With "Likely here" on, the hours the station's path to the listener is open.
    std::vector<std::string> lines = r.lines;
    const std::string open = listenerPlaces->openPathLine(
        resultGrid->grid(), resultGrid->row(),
        decodeItuBox->isChecked() ? &session().translators.reverseItu : nullptr,
        utcDate(session().zoneOffset));
    if (!open.empty()) lines.push_back(open);
    whenWindow->fillList(lines);
    whenWindow->showTimeline(r);
    showInFront(whenWindow);
}

// ---- pickers of the search fields ----------------------------------------------------

void MainWindow::pickLanguageCode() {
    // The box gets the code of the chosen row, whichever column was current:
    // the query's language filter compares codes.
    if (!codeTableEditor) return;
    codeTableEditor->tableFile = programDir() + "language.lst";
    codeTableEditor->afterSave = [this] { offerLanguageNamesForDecoding(); };
    const int answer = codeTableEditor->exec();
    codeTableEditor->afterSave = nullptr;
    if (answer == mrOk) languageEdit->setText(toQString(codeTableEditor->chosenCode));
}

void MainWindow::offerLanguageNamesForDecoding() {
    // The picker edits language.lst; the query decodes with lang.csv. Both stay
    // apart unless the user wants the saved names in the grid too.
    if (!confirmDialog) return;
    confirmDialog->questionLabel->setText(
        QStringLiteral("Decode languages with these names too?\n(language.lst is copied over "
                       "lang.csv)"));
    confirmDialog->cancelButton->hide();
    if (confirmDialog->exec() != mrOk) return;
    useLanguageListForDecoding(programDir());
    session().translators.lang.setFilename(programDir() + "lang.csv");
}

void MainWindow::pickItuCode() {
    if (ituCodePicker && ituCodePicker->exec() == mrOk)
        ituEdit->setText(toQString(ituCodePicker->chosenCode));
}

// ---- objects inspector --------------------------------------------------------------

void MainWindow::showWidgetBrowser() {
    if (!widgetBrowser) return;
    // The list is taken anew at each opening, before the window shows.
    widgetBrowser->listObjects();
    showInFront(widgetBrowser);
}

}  // namespace ondalis
