// GridView, the table widget over the grid model: headings from the fixed row
// and column, the current cell and first visible row kept in step both ways,
// row moving, column sizing, in-place editing with the editor's clipboard
// operations, the draw-cell hook with paintCell, the mouse and key events the
// windows react to, and a model of 100,000 rows shown at once.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <string>

#include "errorreports.h"
#include "gridview.h"

using namespace ondalis;

namespace {

// A grid of cols x rows with one fixed row and column; cell (c, r) holds "c,r".
void fill(GridView &g, int cols, int rows) {
    GridModel &m = g.grid();
    GridUpdateBlock block(m);
    m.setColCount(cols);
    m.setRowCount(rows);
    m.setFixedRows(1);
    m.setFixedCols(1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) m.setCell(c, r, std::to_string(c) + "," + std::to_string(r));
}

QString header(const GridView &g, Qt::Orientation o, int section) {
    return g.model()->headerData(section, o, Qt::DisplayRole).toString();
}

}  // namespace

class TestGridView : public QObject {
    Q_OBJECT
    ErrorReports reports;

  private slots:
    void initTestCase() { reports.install(); }
    void init() { reports.reset(); }
    void cleanup() { reports.verifyAsAnnounced(); }
    void headingsFollowTheFixedRowAndColumn();
    void showsAModelKeptElsewhere();
    void currentCellBothWays();
    void topRowBothWays();
    void rowMovingMovesTheModelRow();
    void columnSizing();
    void editingAndTheEditorsClipboard();
    void drawHookPaintsCellsAndHeadings();
    void mouseEventsNameTheirCell();
    void headingViewportTakesEventsOfEveryKind();
    void editorDestroyedWhileTheGridLives();
    void keysAndWheelAreReported();
    void manyRowsAtOnce();
    void heldLayoutEndsAsEveryStepFollowed_data();
    void heldLayoutEndsAsEveryStepFollowed();
};

void TestGridView::headingsFollowTheFixedRowAndColumn() {
    GridView g;
    fill(g, 4, 3);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QVERIFY(g.horizontalHeader()->isVisible());
    QVERIFY(g.verticalHeader()->isVisible());
    QCOMPARE(g.model()->rowCount(), 2);
    QCOMPARE(g.model()->columnCount(), 3);
    QCOMPARE(header(g, Qt::Horizontal, 0), QStringLiteral("1,0"));
    QCOMPARE(header(g, Qt::Vertical, 1), QStringLiteral("0,2"));
    QCOMPARE(g.model()->index(0, 0).data().toString(), QStringLiteral("1,1"));

    // A new heading text shows at once.
    g.setCell(2, 0, "Station");
    QCOMPARE(header(g, Qt::Horizontal, 1), QStringLiteral("Station"));

    // Without a fixed row the heading row is an ordinary row.
    g.grid().setFixedRows(0);
    QVERIFY(!g.horizontalHeader()->isVisible());
    QCOMPARE(g.model()->rowCount(), 3);
    QCOMPARE(g.model()->index(0, 0).data().toString(), QStringLiteral("1,0"));
    g.grid().setFixedCols(0);
    QVERIFY(!g.verticalHeader()->isVisible());
    QCOMPARE(g.model()->columnCount(), 4);
}

void TestGridView::showsAModelKeptElsewhere() {
    GridModel kept;
    {
        GridView g(kept);
        QCOMPARE(&g.grid(), &kept);
        fill(g, 3, 4);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        kept.setCell(1, 2, "changed");  // written to the model, seen by the view
        QCOMPARE(g.model()->index(1, 0).data().toString(), QStringLiteral("changed"));
        kept.setRow(3);
        QCOMPARE(g.currentIndex().row(), 2);
    }
    // The view is gone and the model goes on without it.
    kept.setRowCount(10);
    kept.setCell(2, 9, "later");
    QCOMPARE(kept.cell(2, 9), std::string("later"));
}

void TestGridView::currentCellBothWays() {
    GridView g;
    fill(g, 5, 10);
    g.resize(400, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setCol(3);
    g.setRow(4);
    QCOMPARE(g.currentIndex().row(), 3);
    QCOMPARE(g.currentIndex().column(), 2);

    QSignalSpy selected(&g, &GridView::cellSelected);
    const QRect r = g.visualRect(g.model()->index(1, 0));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(g.col(), 1);
    QCOMPARE(g.row(), 2);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.front().at(0).toInt(), 1);
    QCOMPARE(selected.front().at(1).toInt(), 2);
    QCOMPARE(g.grid().currentCellText(), std::string("1,2"));

    // Keys move the model's current cell too.
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(g.row(), 3);
    QTest::keyClick(&g, Qt::Key_Right);
    QCOMPARE(g.col(), 2);
}

void TestGridView::topRowBothWays() {
    GridView g;
    fill(g, 3, 1000);
    g.resize(300, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setTopRow(500);
    QCOMPARE(g.verticalScrollBar()->value(), 499);
    QCOMPARE(g.topRow(), 500);
    g.verticalScrollBar()->setValue(100);
    QCOMPARE(g.topRow(), 101);
    // A current row below the visible ones scrolls into view.
    g.setRow(900);
    QVERIFY(g.topRow() <= 900);
    QVERIFY(g.topRow() + g.visibleRowCount() >= 900);
    QVERIFY(g.visibleRowCount() > 0);
}

void TestGridView::rowMovingMovesTheModelRow() {
    GridView g;
    fill(g, 3, 5);
    g.setRowMoving(true);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy moved(&g, &GridView::rowMoved);
    // What the row heading does at the end of a drag: section 0 (row 1) to 2.
    g.verticalHeader()->moveSection(0, 2);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.front().at(0).toInt(), 1);
    QCOMPARE(moved.front().at(1).toInt(), 3);
    QCOMPARE(g.cell(1, 1), std::string("1,2"));
    QCOMPARE(g.cell(1, 2), std::string("1,3"));
    QCOMPARE(g.cell(1, 3), std::string("1,1"));
    // The heading's own order stays plain: the model holds the order.
    QCOMPARE(g.verticalHeader()->logicalIndex(2), 2);
    QCOMPARE(header(g, Qt::Vertical, 2), QStringLiteral("0,1"));
}

void TestGridView::columnSizing() {
    GridView g;
    fill(g, 4, 3);
    g.setColSizing(true);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setColWidth(2, 120);
    QCOMPARE(g.colWidth(2), 120);
    QCOMPARE(g.horizontalHeader()->sectionSize(1), 121);  // the grid line beside it
    g.setColWidth(0, 30);
    QCOMPARE(g.verticalHeader()->width(), 31);
    // A column sized by the user.
    QCOMPARE(g.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    g.horizontalHeader()->resizeSection(2, 81);
    QCOMPARE(g.colWidth(3), 80);
    // Widths survive a change of the model's shape.
    g.grid().setRowCount(10);
    QCOMPARE(g.horizontalHeader()->sectionSize(1), 121);
    QCOMPARE(g.colWidth(3), 80);
}

void TestGridView::editingAndTheEditorsClipboard() {
    GridView g;
    fill(g, 3, 4);
    g.setEditing(true);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setFocus();
    g.setCol(1);
    g.setRow(2);
    QSignalSpy edited(&g, &GridView::cellEdited);
    QTest::keyClick(&g, Qt::Key_F2);
    QLineEdit *ed = g.cellEditor();
    QVERIFY(ed);
    QCOMPARE(ed->text(), QStringLiteral("1,2"));
    ed->selectAll();
    g.cutCell(1, 2);
    QCOMPARE(g.grid().undoString(), std::string("1,2"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1,2"));
    QVERIFY(ed->text().isEmpty());
    QTest::keyClicks(ed, QStringLiteral("new"));
    g.pasteCell();
    QCOMPARE(ed->text(), QStringLiteral("new1,2"));
    ed->setSelection(0, 3);
    g.copyCell(1, 2);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("new"));
    QTest::keyClick(ed, Qt::Key_Return);  // the delegate commits a moment later
    QTRY_COMPARE(g.cell(1, 2), std::string("new1,2"));
    QCOMPARE(edited.count(), 1);

    // Without editing no editor opens.
    g.setEditing(false);
    g.setRow(3);
    QTest::keyClick(&g, Qt::Key_F2);
    QCOMPARE(g.cell(1, 3), std::string("1,3"));
    QVERIFY(!g.cellEditor() || !g.cellEditor()->isVisible());
}

void TestGridView::drawHookPaintsCellsAndHeadings() {
    GridView g;
    fill(g, 4, 5);
    g.resize(400, 200);
    g.setOnDrawCell([&g](int col, int row, const QRect &, bool) {
        if (row == 2) g.paintCell(QStringLiteral("x"), col, row, g.font(), Qt::black, Qt::red);
        if (col == 2 && row == 0)
            g.paintCell(QStringLiteral("h"), col, row, g.font(), Qt::black, Qt::cyan);
    });
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const QImage im = g.grab().toImage();
    const auto at = [&](int col, int row) {
        return im.pixelColor(g.cellRect(col, row).topLeft() + QPoint(1, 1));
    };
    QCOMPARE(at(1, 2), QColor(Qt::red));
    QCOMPARE(at(3, 2), QColor(Qt::red));
    QCOMPARE(at(0, 2), QColor(Qt::red));   // the row heading of row 2
    QCOMPARE(at(2, 0), QColor(Qt::cyan));  // a column heading
    QVERIFY(at(1, 3) != QColor(Qt::red));
    // paintCell outside the hook paints nothing and does not fail.
    g.paintCell(QStringLiteral("y"), 1, 1, g.font(), Qt::black, Qt::red);
}

void TestGridView::mouseEventsNameTheirCell() {
    GridView g;
    fill(g, 4, 5);
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setCol(1);
    g.setRow(1);
    QSignalSpy down(&g, &GridView::mouseDown);
    int c = -1, r = -1;

    // A column heading.
    QHeaderView *h = g.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    QCOMPARE(down.count(), 1);
    QVERIFY(g.cellAt(down.back().at(2).toPoint(), c, r));
    QCOMPARE(c, 2);
    QCOMPARE(r, 0);
    // A click on a heading leaves the current cell alone.
    QCOMPARE(g.col(), 1);
    QCOMPARE(g.selectionModel()->selectedIndexes().size(), 1);

    // A row heading.
    QHeaderView *v = g.verticalHeader();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                      QPoint(v->width() / 2, v->sectionViewportPosition(2) + 3));
    QVERIFY(g.cellAt(down.back().at(2).toPoint(), c, r));
    QCOMPARE(c, 0);
    QCOMPARE(r, 3);

    // The corner cell (0, 0) selects nothing.
    auto *corner = g.findChild<QAbstractButton *>();
    QVERIFY(corner);
    QTest::mouseClick(corner, Qt::LeftButton);
    QVERIFY(g.cellAt(down.back().at(2).toPoint(), c, r));
    QCOMPARE(c, 0);
    QCOMPARE(r, 0);
    QCOMPARE(g.selectionModel()->selectedIndexes().size(), 1);

    // A cell, then a double click.
    QSignalSpy dbl(&g, &GridView::dblClick);
    const QRect cell = g.visualRect(g.model()->index(2, 1));
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(g.cellAt(down.back().at(2).toPoint(), c, r));
    QCOMPARE(c, 2);
    QCOMPARE(r, 3);
    QCOMPARE(g.col(), 2);
    QCOMPARE(g.row(), 3);
    QCOMPARE(dbl.count(), 1);

    // Beside the last column there is no cell.
    QVERIFY(!g.cellAt(QPoint(g.width() - 3, g.height() / 2), c, r));
}

// The heading row's viewport gets key, wheel, hover and paint events as well as
// mouse events; none of them is read as a mouse event, and a click still
// tells its heading.
void TestGridView::headingViewportTakesEventsOfEveryKind() {
    GridView g;
    fill(g, 4, 5);
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy clicked(&g, &GridView::headingClicked);
    QHeaderView *h = g.horizontalHeader();
    QWidget *vp = h->viewport();
    const QPoint at(h->sectionViewportPosition(2) + 5, h->height() / 2);

    QTest::mousePress(vp, Qt::LeftButton, {}, at);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(vp, &key);
    QWheelEvent wheel(at, vp->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &wheel);
    QEnterEvent enter(at, at, vp->mapToGlobal(at));
    QApplication::sendEvent(vp, &enter);
    vp->repaint();
    QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.front().at(0).toInt(), 3);  // behind the fixed column
}

// The cell editor is closed (and destroyed a moment later) while the grid goes
// on; its last events, sent while it is being destroyed, reach the grid's
// filter, and the grid then has no editor.
void TestGridView::editorDestroyedWhileTheGridLives() {
    GridView g;
    fill(g, 3, 4);
    g.setEditing(true);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setFocus();
    g.setCol(1);
    g.setRow(1);
    QTest::keyClick(&g, Qt::Key_F2);
    QPointer<QLineEdit> ed = g.cellEditor();
    QVERIFY(ed);
    QVERIFY(ed->hasFocus());
    QTest::keyClick(ed, Qt::Key_Escape);
    QTRY_VERIFY(!ed);
    QVERIFY(!g.cellEditor());
    g.cutCell(1, 1);  // no editor: nothing to cut from
    QCOMPARE(g.cell(1, 1), std::string("1,1"));
}

void TestGridView::keysAndWheelAreReported() {
    GridView g;
    fill(g, 3, 50);
    g.resize(300, 150);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy down(&g, &GridView::keyDown);
    QSignalSpy up(&g, &GridView::keyUp);
    QSignalSpy wdown(&g, &GridView::mouseWheelDown);
    QSignalSpy wup(&g, &GridView::mouseWheelUp);
    QTest::keyClick(&g, Qt::Key_PageDown);
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.front().at(0).toInt(), int(Qt::Key_PageDown));
    QCOMPARE(up.count(), 1);

    const QPoint p = g.viewport()->rect().center();
    QWheelEvent wheel(p, g.viewport()->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.viewport(), &wheel);
    QCOMPARE(wdown.count(), 1);
    QWheelEvent wheelup(p, g.viewport()->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.viewport(), &wheelup);
    QCOMPARE(wup.count(), 1);
}

void TestGridView::manyRowsAtOnce() {
    GridView g;
    g.resize(500, 400);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    int resets = 0;
    connect(g.model(), &QAbstractItemModel::modelReset, this, [&resets] { ++resets; });
    {
        GridModel &m = g.grid();
        GridUpdateBlock block(m);
        m.setColCount(11);
        m.setRowCount(100001);
        for (int r = 1; r <= 100000; ++r) {
            m.setCell(1, r, std::to_string(r));
            m.setRow(r);
        }
        m.setFixedRows(1);
    }
    QCOMPARE(resets, 1);
    QCOMPARE(g.model()->rowCount(), 100000);
    g.setRow(100000);
    QCOMPARE(g.currentIndex().row(), 99999);
    QVERIFY(g.topRow() > 99000);
    QCOMPARE(g.model()->index(99999, 0).data().toString(), QStringLiteral("100000"));
}

namespace {
// A result as a query leaves it: the rows below the headings (none: the
// heading row alone, without a fixed row), the last row current, and the top
// row shown before the query shown again.
void showResult(GridView &g, int rows) {
    const int top = g.topRow();
    {
        GridModel &m = g.grid();
        GridUpdateBlock block(m);
        m.setColCount(4);
        m.setRowCount(rows + 1);
        m.setFixedRows(rows > 0 ? 1 : 0);
        for (int r = 1; r <= rows; ++r) m.setCell(1, r, std::to_string(r));
        m.setRow(rows);
    }
    g.setTopRow(top);
}

// What the view shows of its model, and where the model's top row ended.
QStringList viewState(GridView &g) {
    return {QString("header hidden %1").arg(g.horizontalHeader()->isHidden()),
            QString("rows %1 columns %2").arg(g.model()->rowCount()).arg(g.model()->columnCount()),
            QString("current %1,%2").arg(g.currentIndex().row()).arg(g.currentIndex().column()),
            QString("scrolled %1 of %2, %3 of %4 across")
                .arg(g.verticalScrollBar()->value())
                .arg(g.verticalScrollBar()->maximum())
                .arg(g.horizontalScrollBar()->value())
                .arg(g.horizontalScrollBar()->maximum()),
            QString("top row %1, current cell %2,%3").arg(g.topRow()).arg(g.col()).arg(g.row()),
            QString("last column %1").arg(g.horizontalHeader()->sectionSize(2))};
}
}  // namespace

void TestGridView::heldLayoutEndsAsEveryStepFollowed_data() {
    QTest::addColumn<int>("scrolledTo");  // the top row before the steps (1: not scrolled)
    QTest::addColumn<bool>("scrolledRight");
    QTest::addColumn<QList<int>>("results");
    QTest::newRow("none, some, none") << 1 << false << QList<int>{0, 5, 0};
    QTest::newRow("some, none, some") << 1 << false << QList<int>{5, 0, 300};
    QTest::newRow("scrolled, then fewer rows and more again")
        << 500 << false << QList<int>{3, 1000};
    QTest::newRow("scrolled, then none and some") << 500 << false << QList<int>{0, 1000, 3, 1000};
    QTest::newRow("scrolled right, then none and some") << 1 << true << QList<int>{0, 1000};
}

void TestGridView::heldLayoutEndsAsEveryStepFollowed() {
    QFETCH(int, scrolledTo);
    QFETCH(bool, scrolledRight);
    QFETCH(QList<int>, results);
    // The same steps on two grids: one follows each step, the other holds its
    // layout until the last.
    GridView followed, held;
    for (GridView *g : {&followed, &held}) {
        g->resize(300, 200);
        g->setStretchLastColumn(true);
        g->setColWidth(2, 120);  // wider together than the view
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g));
        showResult(*g, 1000);
        g->setTopRow(scrolledTo);
        QCOMPARE(g->topRow(), scrolledTo);
        if (scrolledRight) {
            g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
            QVERIFY(g->horizontalScrollBar()->value() > 0);
        }
    }
    held.holdLayout();
    for (int rows : results) {
        showResult(followed, rows);
        showResult(held, rows);
        // The model reads the same in between: a query reads its top row.
        QCOMPARE(held.topRow(), followed.topRow());
    }
    held.releaseLayout();
    QCOMPARE(viewState(held), viewState(followed));
    QTest::qWait(50);  // what the event loop lays out later changes neither
    QCOMPARE(viewState(held), viewState(followed));
}

QTEST_MAIN(TestGridView)
#include "tst_gridview.moc"
