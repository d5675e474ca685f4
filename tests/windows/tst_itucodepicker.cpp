// The ITU country code picker driven as a user drives it: the list read once,
// the country search that ignores letter case, "Search for next", the empty
// last row, "Ok" and "Cancel", and a missing itu.lst.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gridview.h"
#include "itucodepicker.h"
#include "modalresult.h"
#include "tablewindowfixture.h"
#include "tablewindowtest.h"
#include "testfiles.h"

using namespace ondalis;

using namespace tabletest;

// Runs the picker against a small itu.lst that init() writes anew for each test, so a test that
// changes or removes the file does not affect the next. The list is loaded when an ItuCodePicker
// is constructed, which is why the file must be ready before that. execWith() shows the picker and
// runs the given steps while it is open; they must end by closing it or pressing a button. Results
// are read from the grid's current row, the modal result and chosenCode.
class TestItuCodePicker : public QObject, private TableWindowFixture {
    Q_OBJECT

  private:
    void writeList(const QByteArray &content) { writefile(dir->filePath("itu.lst"), content); }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() {
        setUp();
        // Written after setUp(), which provides the directory. Two names begin with "German",
        // which the search tests rely on, and the countries fill rows 0 to 4.
        writeList(
            "D|Germany\r\nDDR|German Democratic Republic\r\nE|Spain\r\nI|Italy\r\nUSA|UNITED "
            "STATES\r\n");
    }
    void cleanup() { tearDown(); }

    void windowAndList();
    void searchIgnoresLetterCase();
    void searchForNextStopsAtTheLastMatch();
    void okCancelAndTheEmptyLastRow();
    void listIsReadOnceAtCreation();
    void missingListIsReportedAndGivesAnEmptyCode();
};

void TestItuCodePicker::windowAndList() {
    ItuCodePicker p;
    QCOMPARE(p.objectName(), QString("ITUCodes"));
    QCOMPARE(p.windowTitle(), QString("ITU Country codes"));
    QCOMPARE(p.size(), QSize(645, 292));
    QCOMPARE(p.countryGrid->objectName(), QString("StringGrid1"));
    QCOMPARE(p.searchEdit->objectName(), QString("Edit1"));
    QCOMPARE(p.searchNextButton->objectName(), QString("button3"));
    QCOMPARE(p.searchNextButton->toolTip(), QString("Search for next"));
    QCOMPARE(p.okButton->toolTip(), QString("Accept the selected value"));
    QCOMPARE(p.searchEdit->text(), QString("Search"));
    const GridModel &g = p.countryGrid->grid();
    QCOMPARE(g.rowCount(), 6);  // five countries and the empty row
    QCOMPARE(g.fixedRows(), 0);
    // Column 0 holds the codes and is the fixed one; cell() takes the column first, then the row.
    QCOMPARE(g.fixedCols(), 1);
    QCOMPARE(g.cell(0, 2), std::string("E"));
    QCOMPARE(g.cell(1, 2), std::string("Spain"));
    // The codes are the row headings, the names fill the rest.
    QCOMPARE(p.countryGrid->model()->headerData(3, Qt::Vertical).toString(), QString("I"));
    QCOMPARE(p.countryGrid->colWidth(1), p.countryGrid->width() - 64);
}

void TestItuCodePicker::searchIgnoresLetterCase() {
    ItuCodePicker p;
    const GridModel &g = p.countryGrid->grid();
    // The cases share one picker and run in this order: "xq" expects row 2 because "Sp" has just
    // left it there. "germ" fits rows 0 and 1 and must stop at the first.
    const struct {
        const char *typed;
        int row;
    } cases[] = {
        {"italy", 3},  {"ITALY", 3}, {"Italy", 3}, {"germ", 0},
        {"united", 4}, {"Sp", 2},    {"xq", 2},  // no match: the row stays where it was
    };
    execWith(p, [&] {
        for (const auto &c : cases) {
            QTest::mouseClick(p.searchEdit, Qt::LeftButton);
            // Selecting the old text makes the first key replace it instead of adding to it.
            p.searchEdit->selectAll();
            QTest::keyClicks(p.searchEdit, c.typed);
            QCOMPARE(g.row(), c.row);
            QCOMPARE(p.searchEdit->text(), QString(c.typed));
        }
        p.close();
    });
}

void TestItuCodePicker::searchForNextStopsAtTheLastMatch() {
    ItuCodePicker p;
    const GridModel &g = p.countryGrid->grid();
    execWith(p, [&] {
        QTest::mouseClick(p.searchEdit, Qt::LeftButton);
        QCOMPARE(p.searchEdit->text(), QString());  // the placeholder went
        // Capitals match both "Germany" in row 0 and "German Democratic Republic" in row 1. The
        // first press moves from 0 to 1; the second finds nothing below and stays at 1 instead of
        // wrapping round.
        QTest::keyClicks(p.searchEdit, "GERMAN");
        QCOMPARE(g.row(), 0);
        QTest::mouseClick(p.searchNextButton, Qt::LeftButton);
        QCOMPARE(g.row(), 1);
        QTest::mouseClick(p.searchNextButton, Qt::LeftButton);
        QCOMPARE(g.row(), 1);
        // An empty text finds nothing.
        p.searchEdit->clear();
        QCOMPARE(g.row(), 1);
        p.close();
    });
}

void TestItuCodePicker::okCancelAndTheEmptyLastRow() {
    ItuCodePicker p;
    GridModel &g = p.countryGrid->grid();
    QCOMPARE(execWith(p,
                      [&] {
                          // Set without key presses: the search follows any change of the text,
                          // and selects row 2.
                          p.searchEdit->setText("spain");
                          QTest::mouseClick(p.okButton, Qt::LeftButton);
                      }),
             int(mrOk));
    QCOMPARE(p.chosenCode, std::string("E"));
    // The current row stays for the next showing; Cancel keeps the code.
    QCOMPARE(execWith(p,
                      [&] {
                          QCOMPARE(g.row(), 2);
                          // Row 4 is USA; after Cancel the code must still be the "E" accepted
                          // before.
                          clickCell(*p.countryGrid, 1, 4);
                          QTest::mouseClick(p.cancelButton, Qt::LeftButton);
                      }),
             int(mrCancel));
    QCOMPARE(p.chosenCode, std::string("E"));
    // The empty row after the last country gives the empty code.
    execWith(p, [&] {
        // Six rows are numbered 0 to 5, so row 5 is the empty one.
        clickCell(*p.countryGrid, 1, 5);
        QTest::mouseClick(p.okButton, Qt::LeftButton);
    });
    QCOMPARE(p.chosenCode, std::string());
}

void TestItuCodePicker::listIsReadOnceAtCreation() {
    ItuCodePicker p;
    // Comes after the construction: a picker that read the file again would show two rows, France
    // and the empty one, instead of six.
    writeList("F|France\r\n");
    execWith(p, [&] {
        QCOMPARE(p.countryGrid->grid().rowCount(), 6);
        QCOMPARE(p.countryGrid->grid().cell(1, 0), std::string("Germany"));
        p.close();
    });
}

void TestItuCodePicker::missingListIsReportedAndGivesAnEmptyCode() {
    QVERIFY(QFile::remove(dir->filePath("itu.lst")));
    // Must come before the picker is created, since the constructor makes the report.
    reports.expect();
    ItuCodePicker p;
    QCOMPARE(reports.texts.size(), 1);
    QVERIFY(reports.texts[0].contains("itu.lst"));
    QCOMPARE(p.countryGrid->grid().rowCount(), 1);
    // A code is set beforehand, so the empty result shows that "Ok" replaced it and not that it
    // was never set.
    p.chosenCode = std::string(1, 'D');
    execWith(p, [&] { QTest::mouseClick(p.okButton, Qt::LeftButton); });
    QCOMPARE(p.chosenCode, std::string());
}

QTEST_MAIN(TestItuCodePicker)
#include "tst_itucodepicker.moc"
