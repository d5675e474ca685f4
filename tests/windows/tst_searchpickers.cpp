// The pickers of the control panel: a double click on the Language box opens
// the code table editor on language.lst and fills the box with the chosen code,
// a double click on the ITU box opens the ITU picker and fills the box with its
// code; a Find then lists the stations of the picked code.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "base/textroutines.h"
#include "codetableeditor.h"
#include "confirmdialog.h"
#include "gridview.h"
#include "itucodepicker.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "programwindows.h"
#include "radiogroup.h"
#include "tablewindowtest.h"
#include "testfiles.h"

using namespace ondalis;

using namespace tabletest;

namespace {

std::vector<std::string> stations(MainWindow *m) {
    std::vector<std::string> v;
    const GridModel &g = m->resultGrid->grid();
    for (int r = 1; r < g.rowCount(); ++r) v.push_back(trim(g.cell(2, r)));
    return v;
}

// Double-clicks a box of the main window and works inside the modal window it
// opens; a window left open is closed.
void doubleClickAndWork(QWidget *box, QDialog *opened, std::function<void()> work) {
    QTimer::singleShot(0, opened, [opened, work] {
        [&] {
            QVERIFY(opened->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), opened);
            QApplication::setActiveWindow(opened);
            QVERIFY(QTest::qWaitForWindowActive(opened));
            work();
        }();
        if (opened->isVisible()) opened->done(0);
    });
    QTest::mouseDClick(box, Qt::LeftButton);
}

}  // namespace

class TestSearchPickers : public QObject, private MainWindowTest<OtherCopyHome> {
    Q_OBJECT

  private:
    // The program as it starts, once its start-up mode is applied (which shows
    // the main window again and makes it active).
    void start() {
        m = createWindows({});
        m->show();
        QTRY_VERIFY(!m->backgroundModeTimer->isActive());
        QVERIFY(QTest::qWaitForWindowActive(m));
        m->timeEdit->setText("12:00:00");
    }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void languageBoxTakesTheCodeOfTheChosenRow();
    void languageBoxCancelLeavesTheBox();
    void savedLanguageNamesReachTheGridWhenWanted();
    void ituBoxTakesThePickersCode();
};

void TestSearchPickers::languageBoxTakesTheCodeOfTheChosenRow() {
    start();
    CodeTableEditor *e = codeTableEditor;
    doubleClickAndWork(m->languageEdit, e, [&] {
        QCOMPARE(e->tableFile, home->file("language.lst"));
        QCOMPARE(e->windowTitle(), QString("Services"));
        // The meanings are searched once the Meaning column is current.
        clickCell(*e->tableGrid, 2, 1);
        QTest::mouseClick(e->searchModeGroup->button(1), Qt::LeftButton);
        QTest::mouseClick(e->searchEdit, Qt::LeftButton);
        QTest::keyClicks(e->searchEdit, "germ");
        const GridModel &g = e->tableGrid->grid();
        QCOMPARE(g.cell(2, g.row()), std::string("German"));
        QCOMPARE(g.col(), 2);
        QTest::mouseClick(e->okButton, Qt::LeftButton);
    });
    QCOMPARE(e->result(), 1);
    // The code, not the meaning of the current cell: the filter compares codes.
    QCOMPARE(m->languageEdit->text(), QString("D"));
    QTest::mouseClick(m->findButton, Qt::LeftButton);
    QCOMPARE(stations(m), std::vector<std::string>{"Big Radio"});

    // The next showing starts on the chosen code and keeps the search box.
    doubleClickAndWork(m->languageEdit, e, [&] {
        const GridModel &g = e->tableGrid->grid();
        QCOMPARE(g.cell(1, g.row()), std::string("D"));
        QCOMPARE(e->searchEdit->text(), QString("germ"));
        QTest::mouseClick(e->okButton, Qt::LeftButton);
    });
    QCOMPARE(m->languageEdit->text(), QString("D"));
}

void TestSearchPickers::savedLanguageNamesReachTheGridWhenWanted() {
    start();
    m->decodeLanguageBox->setChecked(true);
    const QByteArray langBefore = readfile(QString::fromStdString(home->file("lang.csv")));
    CodeTableEditor *e = codeTableEditor;
    // German renamed and saved; "No" keeps the query's names apart.
    const auto renameGermanAndSave = [&](QPushButton *answer, const char *name) {
        PromptAnswer prompt(*confirmDialog, answer);
        doubleClickAndWork(m->languageEdit, e, [&] {
            GridModel &g = e->tableGrid->grid();
            for (int r = 1; r < g.rowCount(); ++r)
                if (g.cell(1, r) == "D") g.setCell(2, r, name);
            QTest::mouseClick(e->saveButton, Qt::LeftButton);
            QTest::mouseClick(e->cancelButton, Qt::LeftButton);
        });
        return prompt.shown;
    };
    QCOMPARE(renameGermanAndSave(confirmDialog->noButton, "Tedesco"), 1);
    QVERIFY(readfile(QString::fromStdString(home->file("language.lst"))).contains("Tedesco"));
    QCOMPARE(readfile(QString::fromStdString(home->file("lang.csv"))), langBefore);
    m->languageEdit->setText("D");
    QTest::mouseClick(m->findButton, Qt::LeftButton);
    QCOMPARE(trim(m->resultGrid->cell(5, 1)), std::string("German"));
    // "Ok": the grid decodes with the saved names from the next query on.
    QCOMPARE(renameGermanAndSave(confirmDialog->okButton, "Deutsch"), 1);
    QCOMPARE(readfile(QString::fromStdString(home->file("lang.csv"))),
             readfile(QString::fromStdString(home->file("language.lst"))));
    QTest::mouseClick(m->findButton, Qt::LeftButton);
    QCOMPARE(trim(m->resultGrid->cell(5, 1)), std::string("Deutsch"));
}

void TestSearchPickers::languageBoxCancelLeavesTheBox() {
    start();
    m->languageEdit->setText("E");
    doubleClickAndWork(m->languageEdit, codeTableEditor, [&] {
        clickCell(*codeTableEditor->tableGrid, 1, 3);
        QTest::mouseClick(codeTableEditor->cancelButton, Qt::LeftButton);
    });
    QCOMPARE(codeTableEditor->result(), 2);
    QCOMPARE(m->languageEdit->text(), QString("E"));
}

void TestSearchPickers::ituBoxTakesThePickersCode() {
    start();
    ItuCodePicker *p = ituCodePicker;
    doubleClickAndWork(m->ituEdit, p, [&] {
        QTest::mouseClick(p->searchEdit, Qt::LeftButton);
        QTest::keyClicks(p->searchEdit, "germ");
        const GridModel &g = p->countryGrid->grid();
        QCOMPARE(g.cell(1, g.row()), std::string("Germany"));
        QTest::mouseClick(p->okButton, Qt::LeftButton);
    });
    QCOMPARE(m->ituEdit->text(), QString("D"));
    QTest::mouseClick(m->findButton, Qt::LeftButton);
    QCOMPARE(stations(m), std::vector<std::string>{"Big Radio"});

    // Cancel leaves the box as it is.
    m->ituEdit->setText("GRC");
    doubleClickAndWork(m->ituEdit, p, [&] { QTest::mouseClick(p->cancelButton, Qt::LeftButton); });
    QCOMPARE(m->ituEdit->text(), QString("GRC"));
}

QTEST_MAIN(TestSearchPickers)
#include "tst_searchpickers.moc"
