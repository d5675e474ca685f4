// The search window driven on a result table: search down and up, Remove,
// Extract and Undo.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "errorreports.h"
#include "grid/gridmodel.h"
#include "searchwindow.h"
#include "stationgrid.h"

using namespace ondalis;

namespace {

using Texts = std::vector<std::string>;

}  // namespace

// Drives a search window with real clicks and key presses on a small station table, then checks
// the table, the captions and the "Not found" label. Each test fills its own grid, hands it to a
// new window, opens the window in a mode and types the text; the same two buttons search down and
// up in Search mode, but act as Do and Undo in Remove and Extract. Opening must come before
// typing, because activation writes the current cell into the search field. Row 0 is the heading,
// so stations count from row 1, and cells are addressed column first.
class TestSearch : public QObject {
    Q_OBJECT
    ErrorReports reports;

  private:
    // Clears first because the field already holds the text of the current cell after activation,
    // and typed keys would be added to it.
    void setSearchText(SearchWindow &form, const QString &text) {
        form.searchTextEdit->clear();
        QTest::keyClicks(form.searchTextEdit, text);
    }
    // Shows the window in a mode, as the main window does.
    void open(SearchWindow &form, int mode) {
        form.setMode(mode);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

  private slots:
    void initTestCase() { reports.install(); }
    // Runs before each test function, so reports from one test don't count in the next; cleanup
    // then checks them after each one.
    void init() { reports.reset(); }
    void cleanup() { reports.verifyAsAnnounced(); }
    void activationShowsTheFieldAndTheCurrentCell();
    void captionsFollowTheMode();
    void searchDownStepsToTheEnd();
    void searchUpStopsAboveTheHeading();
    void emptyTextDoesNothing();
    void removeEveryRowAndUndo();
    void extractKeepsTheMatchingRowsInOrder();
    void twoDosThenUndo();
    void undoBeforeAnyDoDoesNothing();
};

void TestSearch::activationShowsTheFieldAndTheCurrentCell() {
    GridModel grid;
    fillStationGrid(grid, {"BBC World", "DW"});
    grid.setRow(2);
    SearchWindow form;
    form.setGrid(grid);
    // Until the window is activated the label has no column name, even though the grid is already
    // set.
    QCOMPARE(form.fieldLabel->text(), QString("Field"));
    open(form, SearchWindow::modeSearch);
    QCOMPARE(form.fieldLabel->text(), QString("Field: Station"));
    // The field is filled from the current cell, here the station in row 2.
    QCOMPARE(form.searchTextEdit->text(), QString("DW"));
    QVERIFY(form.notFoundLabel->isHidden());
    QCOMPARE(form.notFoundLabel->text(), QString("Not found"));

    // A new current cell handed over while the window is shown.
    grid.setCol(1);
    // Moving the current column sends the shown window no activation event, so the handler is
    // called directly. Row 2 holds 2000 in the frequency column.
    form.onActivated();
    QCOMPARE(form.fieldLabel->text(), QString("Field: Freq."));
    QCOMPARE(form.searchTextEdit->text(), QString("2000"));
}

void TestSearch::captionsFollowTheMode() {
    GridModel grid;
    fillStationGrid(grid, {"BBC"});
    SearchWindow form;
    form.setGrid(grid);
    const struct {
        int mode;
        const char *caption, *first, *second;
    } cases[] = {{SearchWindow::modeRemove, "Remove", "Do", "Undo"},
                 {SearchWindow::modeExtract, "Extract", "Do", "Undo"},
                 {SearchWindow::modeSearch, "Search", "Dwn", "Up"}};
    for (const auto &c : cases) {
        open(form, c.mode);
        QCOMPARE(form.windowTitle(), QString(c.caption));
        QCOMPARE(form.downOrDoButton->text(), QString(c.first));
        QCOMPARE(form.upOrUndoButton->text(), QString(c.second));
        QCOMPARE(form.doneButton->text(), QString("Done"));
        // "Done" closes the window and brings the mode back to Search.
        QTest::mouseClick(form.doneButton, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.mode(), int(SearchWindow::modeSearch));
    }
    // Esc closes it as well.
    open(form, SearchWindow::modeExtract);
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.mode(), int(SearchWindow::modeSearch));
}

void TestSearch::searchDownStepsToTheEnd() {
    GridModel grid;
    fillStationGrid(grid, {"BBC World", "DW", "bbc", "RFI", "BBC Arabic"});
    SearchWindow form;
    form.setGrid(grid);
    std::vector<int> shown;
    form.setShowRow([&](int row) { shown.push_back(row); });
    open(form, SearchWindow::modeSearch);
    setSearchText(form, "bbc");

    // Matching ignores case and starts below the current row: row 1 also contains the text, yet
    // the first hit is row 3, then row 5. Each hit also becomes the top row.
    for (int expected : {3, 5}) {
        QTest::mouseClick(form.downOrDoButton, Qt::LeftButton);
        QCOMPARE(grid.row(), expected);
        QCOMPARE(grid.topRow(), expected);
        QVERIFY(form.notFoundLabel->isHidden());
    }
    // The callback gets one call per hit, with the row number. This is compared before the upward
    // search below, which finds a row too.
    QCOMPARE(shown, (std::vector<int>{3, 5}));
    // From the last row: "Not found", the row stays.
    QTest::mouseClick(form.downOrDoButton, Qt::LeftButton);
    QCOMPARE(grid.row(), 5);
    QVERIFY(!form.notFoundLabel->isHidden());
    // The next search that finds hides the label again.
    QTest::mouseClick(form.upOrUndoButton, Qt::LeftButton);
    QCOMPARE(grid.row(), 3);
    QVERIFY(form.notFoundLabel->isHidden());

    // A match in the last row is found from a row above it.
    setSearchText(form, "arabic");
    // Moving the row from code leaves the typed text alone, so the search still looks for
    // "arabic", which matches inside "BBC Arabic".
    grid.setRow(1);
    QTest::mouseClick(form.downOrDoButton, Qt::LeftButton);
    QCOMPARE(grid.row(), 5);
}

void TestSearch::searchUpStopsAboveTheHeading() {
    GridModel grid;
    fillStationGrid(grid, {"BBC World", "DW", "bbc"});
    // The heading is given a matching text, so a search that ran into row 0 would stop there and
    // be noticed.
    grid.setCell(2, 0, "BBC heading");
    SearchWindow form;
    form.setGrid(grid);
    open(form, SearchWindow::modeSearch);
    setSearchText(form, "BBC");
    // From row 3 the search skips "DW" in row 2 and lands on row 1.
    grid.setRow(3);
    QTest::mouseClick(form.upOrUndoButton, Qt::LeftButton);
    QCOMPARE(grid.row(), 1);
    QVERIFY(form.notFoundLabel->isHidden());
    // From row 1 nothing is above: "Not found", the heading is never searched.
    QTest::mouseClick(form.upOrUndoButton, Qt::LeftButton);
    QCOMPARE(grid.row(), 1);
    QVERIFY(!form.notFoundLabel->isHidden());
}

void TestSearch::emptyTextDoesNothing() {
    GridModel grid;
    // The blank station in row 3 would match an empty text, and so would the others if it were
    // treated as a substring. Starting from row 2 leaves a row to reach in both directions.
    fillStationGrid(grid, {"BBC", "DW", ""});
    SearchWindow form;
    form.setGrid(grid);
    for (int mode : {SearchWindow::modeSearch, SearchWindow::modeRemove}) {
        open(form, mode);
        form.searchTextEdit->clear();
        grid.setRow(2);
        QTest::mouseClick(form.downOrDoButton, Qt::LeftButton);
        QTest::mouseClick(form.upOrUndoButton, Qt::LeftButton);
        QCOMPARE(grid.row(), 2);
        // The heading plus three stations: Remove has dropped nothing, and no copy for Undo was
        // made.
        QCOMPARE(grid.rowCount(), 4);
        QVERIFY(form.notFoundLabel->isHidden());
        QVERIFY(!form.undoAvailable());
        form.close();
    }
}

void TestSearch::removeEveryRowAndUndo() {
    GridModel grid;
    fillStationGrid(grid, {"Radio A", "Radio B", "radio c"});
    SearchWindow form;
    form.setGrid(grid);
    open(form, SearchWindow::modeRemove);
    grid.setRow(2);
    setSearchText(form, "RADIO");
    QTest::mouseClick(form.downOrDoButton, Qt::LeftButton);
    QCOMPARE(grid.rowCount(), 1);
    QCOMPARE(grid.cell(2, 0), std::string("Station"));
    QVERIFY(form.undoAvailable());
    // Dropping every row moved the current cell off the station column.
    QVERIFY(grid.col() != 2);
    QTest::mouseClick(form.upOrUndoButton, Qt::LeftButton);
    QCOMPARE(cellsBelowHeading(grid, 2), (Texts{"Radio A", "Radio B", "radio c"}));
    QCOMPARE(grid.cell(1, 3), std::string("3000"));
    QCOMPARE(grid.fixedRows(), 1);
    // Undo brings the current cell back, so the next Do filters the same column.
    QCOMPARE(grid.col(), 2);
    QCOMPARE(grid.row(), 2);
    setSearchText(form, "B");
    QTest::mouseClick(form.downOrDoButton, Qt::LeftButton);
    QCOMPARE(cellsBelowHeading(grid, 2), (Texts{"Radio A", "radio c"}));
}

void TestSearch::extractKeepsTheMatchingRowsInOrder() {
    GridModel grid;
    fillStationGrid(grid, {"BBC World", "bbc", "DW"});
    SearchWindow form;
    form.setGrid(grid);
    open(form, SearchWindow::modeExtract);
    setSearchText(form, "BBC");
    QTest::mouseClick(form.downOrDoButton, Qt::LeftButton);
    QCOMPARE(cellsBelowHeading(grid, 2), (Texts{"BBC World", "bbc"}));
    // The second kept row still has its own frequency, so the columns stay together.
    QCOMPARE(grid.cell(1, 2), std::string("2000"));

    // A text no row holds leaves only the heading row.
    setSearchText(form, "VOA");
    // This Do works on the two rows left by the first one, not on the original three.
    QTest::mouseClick(form.downOrDoButton, Qt::LeftButton);
    QCOMPARE(grid.rowCount(), 1);
}

void TestSearch::twoDosThenUndo() {
    GridModel grid;
    fillStationGrid(grid, {"BBC World", "DW", "bbc", "RFI"});
    SearchWindow form;
    form.setGrid(grid);
    open(form, SearchWindow::modeRemove);
    setSearchText(form, "DW");
    QTest::mouseClick(form.downOrDoButton, Qt::LeftButton);
    form.close();
    open(form, SearchWindow::modeExtract);
    setSearchText(form, "bbc");
    QTest::mouseClick(form.downOrDoButton, Qt::LeftButton);
    QCOMPARE(cellsBelowHeading(grid, 2), (Texts{"BBC World", "bbc"}));
    QTest::mouseClick(form.upOrUndoButton, Qt::LeftButton);
    // The copy is the table as it was just before the latest Do. Removing "DW" left three rows and
    // extracting "bbc" left two, so Undo returns the three; "DW" does not come back.
    QCOMPARE(cellsBelowHeading(grid, 2), (Texts{"BBC World", "bbc", "RFI"}));

    // Undo restores the same copy again, whatever the table holds by then.
    fillStationGrid(grid, {"other"});
    // Undo neither uses up the copy nor swaps it with the current table, so "other" is simply
    // replaced.
    QTest::mouseClick(form.upOrUndoButton, Qt::LeftButton);
    QCOMPARE(cellsBelowHeading(grid, 2), (Texts{"BBC World", "bbc", "RFI"}));
}

void TestSearch::undoBeforeAnyDoDoesNothing() {
    GridModel grid;
    fillStationGrid(grid, {"BBC", "DW"});
    SearchWindow form;
    form.setGrid(grid);
    open(form, SearchWindow::modeRemove);
    // In Remove mode this button is Undo, and with no Do yet there is no copy, so the rows must
    // stay as filled.
    QTest::mouseClick(form.upOrUndoButton, Qt::LeftButton);
    QCOMPARE(cellsBelowHeading(grid, 2), (Texts{"BBC", "DW"}));
    QVERIFY(!form.undoAvailable());
}

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"
