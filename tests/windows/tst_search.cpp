// The search window driven on a result table: search down and up, Remove,
// Extract and Undo.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "myGrid1class.h"
#include "search1.h"

namespace {

// A result table: heading row, the texts in column 2 ("Station").
void fill(MyGridModel &grid, const std::vector<std::string> &texts) {
    grid.setColCount(11);
    grid.setRowCount(static_cast<int>(texts.size()) + 1);
    grid.setFixedRows(1);
    grid.setCell(1, 0, "Freq.");
    grid.setCell(2, 0, "Station");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        grid.setCell(1, r, std::to_string(r * 1000));
        grid.setCell(2, r, texts[i]);
    }
    grid.setCol(2);
    grid.setRow(1);
}

std::vector<std::string> stations(const MyGridModel &grid) {
    std::vector<std::string> cells;
    for (int r = 1; r < grid.RowCount(); ++r) cells.push_back(grid.Cells(2, r));
    return cells;
}

using Texts = std::vector<std::string>;

}  // namespace

class TestSearch : public QObject {
    Q_OBJECT

  private:
    void settext(Tsearchform &form, const QString &text) {
        form.Edit1->clear();
        QTest::keyClicks(form.Edit1, text);
    }
    // Shows the window in a mode, as the main window does.
    void open(Tsearchform &form, int mode) {
        form.setmode(mode);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

  private slots:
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
    MyGridModel grid;
    fill(grid, {"BBC World", "DW"});
    grid.setRow(2);
    Tsearchform form;
    form.setgrid(grid);
    QCOMPARE(form.Label2->text(), QString("Field"));
    open(form, Tsearchform::modeSearch);
    QCOMPARE(form.Label2->text(), QString("Field: Station"));
    QCOMPARE(form.Edit1->text(), QString("DW"));
    QVERIFY(form.Label1->isHidden());
    QCOMPARE(form.Label1->text(), QString("Not found"));

    // A new current cell handed over while the window is shown.
    grid.setCol(1);
    form.FormActivate();
    QCOMPARE(form.Label2->text(), QString("Field: Freq."));
    QCOMPARE(form.Edit1->text(), QString("2000"));
}

void TestSearch::captionsFollowTheMode() {
    MyGridModel grid;
    fill(grid, {"BBC"});
    Tsearchform form;
    form.setgrid(grid);
    const struct {
        int mode;
        const char *caption, *first, *second;
    } cases[] = {{Tsearchform::modeRemove, "Remove", "Do", "Undo"},
                 {Tsearchform::modeExtract, "Extract", "Do", "Undo"},
                 {Tsearchform::modeSearch, "Search", "Dwn", "Up"}};
    for (const auto &c : cases) {
        open(form, c.mode);
        QCOMPARE(form.windowTitle(), QString(c.caption));
        QCOMPARE(form.BitBtn1->text(), QString(c.first));
        QCOMPARE(form.BitBtn2->text(), QString(c.second));
        QCOMPARE(form.BitBtn3->text(), QString("Done"));
        // "Done" closes the window and brings the mode back to Search.
        QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.mode(), int(Tsearchform::modeSearch));
    }
    // Esc closes it as well.
    open(form, Tsearchform::modeExtract);
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.mode(), int(Tsearchform::modeSearch));
}

void TestSearch::searchDownStepsToTheEnd() {
    MyGridModel grid;
    fill(grid, {"BBC World", "DW", "bbc", "RFI", "BBC Arabic"});
    Tsearchform form;
    form.setgrid(grid);
    std::vector<int> shown;
    form.setshowrow([&](int row) { shown.push_back(row); });
    open(form, Tsearchform::modeSearch);
    settext(form, "bbc");

    for (int expected : {3, 5}) {
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        QCOMPARE(grid.Row(), expected);
        QCOMPARE(grid.TopRow(), expected);
        QVERIFY(form.Label1->isHidden());
    }
    QCOMPARE(shown, (std::vector<int>{3, 5}));
    // From the last row: "Not found", the row stays.
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    QCOMPARE(grid.Row(), 5);
    QVERIFY(!form.Label1->isHidden());
    // The next search that finds hides the label again.
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(grid.Row(), 3);
    QVERIFY(form.Label1->isHidden());

    // A match in the last row is found from a row above it.
    settext(form, "arabic");
    grid.setRow(1);
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    QCOMPARE(grid.Row(), 5);
}

void TestSearch::searchUpStopsAboveTheHeading() {
    MyGridModel grid;
    fill(grid, {"BBC World", "DW", "bbc"});
    grid.setCell(2, 0, "BBC heading");
    Tsearchform form;
    form.setgrid(grid);
    open(form, Tsearchform::modeSearch);
    settext(form, "BBC");
    grid.setRow(3);
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(grid.Row(), 1);
    QVERIFY(form.Label1->isHidden());
    // From row 1 nothing is above: "Not found", the heading is never searched.
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(grid.Row(), 1);
    QVERIFY(!form.Label1->isHidden());
}

void TestSearch::emptyTextDoesNothing() {
    MyGridModel grid;
    fill(grid, {"BBC", "DW", ""});
    Tsearchform form;
    form.setgrid(grid);
    for (int mode : {Tsearchform::modeSearch, Tsearchform::modeRemove}) {
        open(form, mode);
        form.Edit1->clear();
        grid.setRow(2);
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.RowCount(), 4);
        QVERIFY(form.Label1->isHidden());
        QVERIFY(!form.undoavailable());
        form.close();
    }
}

void TestSearch::removeEveryRowAndUndo() {
    MyGridModel grid;
    fill(grid, {"Radio A", "Radio B", "radio c"});
    Tsearchform form;
    form.setgrid(grid);
    open(form, Tsearchform::modeRemove);
    settext(form, "RADIO");
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    QCOMPARE(grid.RowCount(), 1);
    QCOMPARE(grid.Cells(2, 0), std::string("Station"));
    QVERIFY(form.undoavailable());
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(stations(grid), (Texts{"Radio A", "Radio B", "radio c"}));
    QCOMPARE(grid.Cells(1, 3), std::string("3000"));
    QCOMPARE(grid.FixedRows(), 1);
}

void TestSearch::extractKeepsTheMatchingRowsInOrder() {
    MyGridModel grid;
    fill(grid, {"BBC World", "bbc", "DW"});
    Tsearchform form;
    form.setgrid(grid);
    open(form, Tsearchform::modeExtract);
    settext(form, "BBC");
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    QCOMPARE(stations(grid), (Texts{"BBC World", "bbc"}));
    QCOMPARE(grid.Cells(1, 2), std::string("2000"));

    // A text no row holds leaves only the heading row.
    settext(form, "VOA");
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    QCOMPARE(grid.RowCount(), 1);
}

void TestSearch::twoDosThenUndo() {
    MyGridModel grid;
    fill(grid, {"BBC World", "DW", "bbc", "RFI"});
    Tsearchform form;
    form.setgrid(grid);
    open(form, Tsearchform::modeRemove);
    settext(form, "DW");
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    form.close();
    open(form, Tsearchform::modeExtract);
    settext(form, "bbc");
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    QCOMPARE(stations(grid), (Texts{"BBC World", "bbc"}));
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(stations(grid), (Texts{"BBC World", "bbc", "RFI"}));

    // Undo restores the same copy again, whatever the table holds by then.
    fill(grid, {"other"});
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(stations(grid), (Texts{"BBC World", "bbc", "RFI"}));
}

void TestSearch::undoBeforeAnyDoDoesNothing() {
    MyGridModel grid;
    fill(grid, {"BBC", "DW"});
    Tsearchform form;
    form.setgrid(grid);
    open(form, Tsearchform::modeRemove);
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(stations(grid), (Texts{"BBC", "DW"}));
    QVERIFY(!form.undoavailable());
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
