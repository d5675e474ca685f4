// The city coordinates table driven as a user drives it: coord.dat loaded and
// numbered, a missing file, the ITU code picked through the code table editor,
// the grey marks of the current row's country, a new city saved and read back,
// and the position on the chosen city at the next showing.
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "citycoordtable.h"
#include "gridview.h"
#include "modalresult.h"
#include "tablewindowfixture.h"
#include "tablewindowtest.h"
#include "testfiles.h"

using namespace ondalis;

using namespace tabletest;

namespace {

// The order carries the tests: Roma and Milano (I) land in rows 1 and 3, Berlin and Bonn (D) in
// rows 2 and 4, so the marks of either country alternate. Name, code, longitude and latitude fill
// columns 1 to 4; column 0 holds the row number.
const QByteArray kCities =
    "Roma,I,12.5E,41.9N\r\nBerlin,D,13.4E,52.5N\r\nMilano,I,9.2E,45.5N\r\nBonn,D,7.1E,50.7N\r\n";

}  // namespace

class TestCityCoordTable : public QObject, private TableWindowFixture {
    Q_OBJECT

  private:
    // Holds plain pointers to the prompt and the editor, which init() hands over without giving up
    // ownership.
    std::unique_ptr<CityCoordTable> cities_;
    QString coord() const { return dir->filePath("coord.dat"); }
    GridModel &grid() { return cities_->tableGrid->grid(); }

    // The colour the number column of a row is painted on (a pixel right of
    // the number).
    QColor numberBackground(int row) {
        // cellRect() is used unscaled on the grabbed image, which fits as long as one widget unit
        // is one image pixel.
        GridView &g = *cities_->tableGrid;
        const QImage image = g.grab().toImage();
        const QRect r = g.cellRect(0, row);
        return image.pixelColor(r.right() - 2, r.bottom() - 2);
    }

  private slots:
    void initTestCase() { setUpOnce(); }
    // The folder has to exist before the files are written. coord.dat is read at the showing, not
    // at construction: a test may still remove it after init().
    void init() {
        setUp();
        writefile(coord(), kCities);
        writefile(dir->filePath("itu.lst"), "D|Germany\r\nI|Italy\r\nNOR|Norway\r\n");
        createEditor();
        cities_ = std::make_unique<CityCoordTable>();
        cities_->setConfirmDialog(prompt.get());
        cities_->setCodeTableEditor(editor.get());
    }
    void cleanup() {
        // The window goes first, while the prompt and the editor it points to still exist.
        cities_.reset();
        tearDown();
    }

    void windowAndTable();
    void missingFileGivesOneRowAndSaveCreatesIt();
    void ituCodePickedFromCityAndItuCells();
    void ituPickerSortsAscendingAtEveryOpening();
    void greyMarksFollowTheCurrentRowsCountry();
    void newCitySavedReadBackAndChosen();
};

void TestCityCoordTable::windowAndTable() {
    CityCoordTable &c = *cities_;
    QCOMPARE(c.objectName(), QString("Citycoordtable"));
    QCOMPARE(c.windowTitle(), QString("Cities coordinates"));
    QCOMPARE(c.size(), QSize(738, 285));
    QCOMPARE(c.saveButton->toolTip(), QString("Save the changest to the table"));
    QCOMPARE(c.findNextButton->toolTip(), QString("Next"));
    QCOMPARE(c.tableGrid->toolTip(),
             QString("In the first column the code, in the second  the explanation"));
    execWith(c, [&] {
        QCOMPARE(c.tableFile, dir->filePath("coord.dat").toStdString());
        // The header and four cities. cell() takes the column first, then the row, so (4, 0) is
        // the last heading.
        QCOMPARE(grid().rowCount(), 5);
        QCOMPARE(grid().fixedRows(), 1);
        QCOMPARE(grid().cell(4, 0), std::string("Latitude"));
        QCOMPARE(column(*c.tableGrid, 0), (Cells{"1", "2", "3", "4"}));
        QCOMPARE(column(*c.tableGrid, 3), (Cells{"12.5E", "13.4E", "9.2E", "7.1E"}));
        QCOMPARE(c.tableGrid->colWidth(1), 200);
        QCOMPARE(c.tableGrid->colWidth(2), 40);
        QCOMPARE(grid().searchMode(), smIncluded);
        QCOMPARE(grid().row(), 1);
        c.close();
    });
}

void TestCityCoordTable::missingFileGivesOneRowAndSaveCreatesIt() {
    QVERIFY(QFile::remove(coord()));
    execWith(*cities_, [&] {
        // The header and one empty row remain.
        QCOMPARE(grid().rowCount(), 2);
        QCOMPARE(grid().cell(1, 0), std::string("City"));
        QTest::mouseClick(cities_->saveButton, Qt::LeftButton);
        cities_->close();
    });
    // Four empty fields make three commas.
    QCOMPARE(readfile(coord()), QByteArray(",,,\r\n"));
}

void TestCityCoordTable::ituCodePickedFromCityAndItuCells() {
    // Stands ready to press Ok in the prompt; its count must still be 0 at the end.
    PromptAnswer answer(*prompt, prompt->okButton);
    const int result = execWith(*cities_, [&] {
        GridView &g = *cities_->tableGrid;
        // Columns 3 and 4 open no picker.
        doubleClickCell(g, 3, 2);
        QVERIFY(!editor->isVisible());

        clickCell(g, 1, 2);
        // Queued before the double click, because that call returns only once the editor has
        // closed; the timer fires while the editor is open.
        QTimer::singleShot(0, editor.get(), [&] {
            // A failing QCOMPARE returns from the function around it. The inner lambda confines
            // that return, so the check behind it still closes the editor and the test cannot
            // hang.
            [&] {
                QCOMPARE(editor->windowTitle(), QString("ITU Code"));
                QCOMPARE(editor->tableFile, dir->filePath("itu.lst").toStdString());
                QCOMPARE(editor->chosenCode, std::string("D"));
                const GridModel &e = editor->tableGrid->grid();
                QCOMPARE(e.cell(2, e.row()), std::string("Germany"));  // preselected
                // Row 3 is NOR, after D and I.
                clickCell(*editor->tableGrid, 2, 3);
                QTest::mouseClick(editor->okButton, Qt::LeftButton);
            }();
            if (editor->isVisible()) editor->done(0);
        });
        doubleClickCell(g, 1, 2);
        QCOMPARE(editor->result(), int(mrOk));
        // The code goes to column 2 although column 1 was double-clicked; the name stays.
        QCOMPARE(grid().cell(2, 2), std::string("NOR"));
        QCOMPARE(grid().cell(1, 2), std::string("Berlin"));
        // The picked code is no edit: "Ok" asks nothing.
        QVERIFY(!cities_->changed);
        QTest::mouseClick(cities_->okButton, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    QCOMPARE(answer.shown, 0);
    QCOMPARE(cities_->chosenCity, std::string("Berlin"));
    // "Ok" alone does not write the picked code to the file.
    QCOMPARE(readfile(coord()), kCities);
}

// At every opening of the picker the first click on "Meaning" lists the
// countries A to Z, the second Z to A; the Services window keeps its own way.
void TestCityCoordTable::ituPickerSortsAscendingAtEveryOpening() {
    writefile(dir->filePath("itu.lst"), "I|Italy\r\nNOR|Norway\r\nD|Germany\r\n");
    const Cells up{"Germany", "Italy", "Norway"}, down{"Norway", "Italy", "Germany"};
    execWith(*cities_, [&] {
        GridView &g = *cities_->tableGrid;
        for (int opening = 0; opening < 3; ++opening) {
            QTimer::singleShot(0, editor.get(), [&] {
                [&] {
                    clickHeading(*editor->tableGrid, 2);
                    QCOMPARE(column(*editor->tableGrid, 2), up);
                    clickHeading(*editor->tableGrid, 2);
                    QCOMPARE(column(*editor->tableGrid, 2), down);
                }();
                editor->done(0);
            });
            doubleClickCell(g, 1, 2);
            QVERIFY(!editor->firstHeadingSortAscends);
        }
        cities_->close();
    });
}

void TestCityCoordTable::greyMarksFollowTheCurrentRowsCountry() {
    execWith(*cities_, [&] {
        const QColor grey(221, 221, 221);
        const QColor face = cities_->tableGrid->palette().color(QPalette::Button);
        // If both colours were equal, the comparisons below could not tell a marked row from a
        // plain one.
        QVERIFY(face != grey);
        const QColor italy[] = {grey, face, grey, face};
        for (int r = 1; r <= 4; ++r) QCOMPARE(numberBackground(r), italy[r - 1]);
        // Row 4 is Bonn, so the marks move to the rows with D.
        clickCell(*cities_->tableGrid, 3, 4);
        const QColor germany[] = {face, grey, face, grey};
        for (int r = 1; r <= 4; ++r) QCOMPARE(numberBackground(r), germany[r - 1]);
        // The current cell and the rest of its row.
        const QImage image = cities_->tableGrid->grab().toImage();
        const QRect current = cities_->tableGrid->cellRect(3, 4);
        const QRect other = cities_->tableGrid->cellRect(4, 4);
        QCOMPARE(image.pixelColor(current.right() - 2, current.bottom() - 2),
                 QColor(250, 231, 124));
        QCOMPARE(image.pixelColor(other.right() - 2, other.bottom() - 2), grey);
        cities_->close();
    });
}

void TestCityCoordTable::newCitySavedReadBackAndChosen() {
    execWith(*cities_, [&] {
        GridView &g = *cities_->tableGrid;
        clickCell(g, 1, 4);
        // A key on the table opens the row for a new city.
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(grid().rowCount(), 6);
        QCOMPARE(grid().row(), 5);
        // The focus is looked up for each key, since it can move from the table to a cell editor
        // while typing.
        for (const char c : std::string("Oslo")) QTest::keyClick(QApplication::focusWidget(), c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Retries for a while, as the text may reach the grid only after further events.
        QTRY_COMPARE(grid().cell(1, 5), std::string("Oslo"));
        QTimer::singleShot(0, editor.get(), [&] {
            [&] {
                // The new row has no code yet, so none is passed on.
                QCOMPARE(editor->chosenCode, std::string());
                // "norw" matches the explanation "Norway" but none of the codes, hence the click
                // into column 2 before the search.
                clickCell(*editor->tableGrid, 2, 1);
                QTest::mouseClick(editor->searchEdit, Qt::LeftButton);
                QTest::keyClicks(editor->searchEdit, "norw");
                QTest::mouseClick(editor->okButton, Qt::LeftButton);
            }();
            if (editor->isVisible()) editor->done(0);
        });
        doubleClickCell(g, 1, 5);
        QCOMPARE(grid().cell(2, 5), std::string("NOR"));
        // Saving comes before "Ok", as no answer to a prompt is prepared here.
        QTest::mouseClick(cities_->saveButton, Qt::LeftButton);
        QTest::mouseClick(cities_->okButton, Qt::LeftButton);
    });
    QCOMPARE(readfile(coord()), kCities + "Oslo,NOR,,\r\n");
    QCOMPARE(cities_->chosenCity, std::string("Oslo"));
    // Read back, positioned on the chosen city.
    execWith(*cities_, [&] {
        // Header, four old cities and Oslo. Row 5 instead of the usual row 1 shows that the chosen
        // city set the position.
        QCOMPARE(grid().rowCount(), 6);
        QCOMPARE(grid().row(), 5);
        QCOMPARE(grid().cell(2, 5), std::string("NOR"));
        cities_->close();
    });
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestCityCoordTable)
#include "tst_citycoordtable.moc"
