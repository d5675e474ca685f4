// The band window: loading, the band selector and its limits, the new-band
// row, "Delete row" and "Undo", "Done" and "Cancel".
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "bandswindow.h"
#include "base/programdir.h"
#include "errorreport.h"
#include "errorreports.h"
#include "modalresult.h"
#include "testfiles.h"

using namespace ondalis;

namespace {

const QByteArray kThreeBands = "LW|150|285\r\nMW|531|1602\r\nSW\r\n";

QStringList items(const QComboBox &combo) {
    QStringList list;
    for (int i = 0; i < combo.count(); ++i) list << combo.itemText(i);
    return list;
}

}  // namespace

class TestBandsWindow : public QObject {
    Q_OBJECT
    ErrorReports reports;

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString ini() const { return dir_->filePath("bands.ini"); }
    QString first() const { return dir_->filePath("bands.1st"); }

    void showActive(BandsWindow &bands) {
        bands.show();
        QApplication::setActiveWindow(&bands);
        QVERIFY(QTest::qWaitForWindowActive(&bands));
        bands.bandGrid->setFocus();
    }
    // Types into whatever has the focus: the grid, then the cell editor it opens.
    void type(const QString &text) {
        for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

  private slots:
    void initTestCase() { reports.install(); }
    void cleanup() { reports.verifyAsAnnounced(); }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        setProgramDir(dir_->path().toStdString());
        reports.reset();
    }

    void loadsTheBandFileIntoTableAndSelector();
    void firstRunDefaultIsLoadedAndSaved();
    void withoutAnyFileTheSelectorHoldsOneEmptyEntry();
    void typingANameOpensTheNextRow();
    void deleteRowAndUndo();
    void deletingTheOnlyRowAndTyping();
    void doneWritesTheTableWithoutAnEmptyLastLine();
    void cancelKeepsTheEditsInMemory();
    void aFailedSaveIsReportedAndKeepsTheWindowOpen();
};

void TestBandsWindow::loadsTheBandFileIntoTableAndSelector() {
    writefile(ini(), kThreeBands);
    QComboBox selector;
    selector.addItems({"All", "LW"});  // the design-time list is replaced
    BandsWindow bands(&selector);

    QCOMPARE(bands.windowTitle(), QString("Bands"));
    QCOMPARE(bands.size(), QSize(426, 182));
    QCOMPARE(bands.bandGrid->columnCount(), 3);
    QCOMPARE(bands.bandGrid->rowCount(), 4);
    QCOMPARE(bands.bandGrid->horizontalHeaderItem(1)->text(), QString("Lower lim."));
    QCOMPARE(bands.cellText(0, 0), QString("Band"));
    QCOMPARE(bands.cellText(2, 0), QString("Upper lim."));
    QCOMPARE(bands.cellText(1, 2), QString("531"));
    QCOMPARE(bands.bandGrid->item(1, 2)->text(), QString("1602"));
    QCOMPARE(items(selector), (QStringList{"LW", "MW", "SW", ""}));
    QCOMPARE(bands.bandNames(), items(selector));

    // The selector's limits: entry i reads cells (1, i + 1) and (2, i + 1); a
    // band without limits, the new-band row and a missing entry give empty ones.
    using Limits = std::pair<QString, QString>;
    QCOMPARE(bands.bandLimits(0), (Limits{"150", "285"}));
    QCOMPARE(bands.bandLimits(1), (Limits{"531", "1602"}));
    QCOMPARE(bands.bandLimits(2), (Limits{"", ""}));
    QCOMPARE(bands.bandLimits(3), (Limits{"", ""}));
    QCOMPARE(bands.bandLimits(9), (Limits{"", ""}));
    QCOMPARE(bands.bandLimits(-1), (Limits{"", ""}));
    QVERIFY(!bands.undoAction->isEnabled());
    QCOMPARE(readfile(ini()), kThreeBands);  // loading writes nothing
}

void TestBandsWindow::firstRunDefaultIsLoadedAndSaved() {
    writefile(first(), "All||\r\nMW|531|1602\r\n");
    QComboBox selector;
    BandsWindow bands(&selector);
    QCOMPARE(items(selector), (QStringList{"All", "MW", ""}));
    QCOMPARE(readfile(ini()), QByteArray("All||\r\nMW|531|1602\r\n"));
    QVERIFY(QFile::exists(first()));
}

void TestBandsWindow::withoutAnyFileTheSelectorHoldsOneEmptyEntry() {
    QComboBox selector;
    BandsWindow bands(&selector);
    QCOMPARE(bands.bandGrid->rowCount(), 1);
    QCOMPARE(items(selector), QStringList{""});
    QCOMPARE(readfile(ini()), QByteArray(""));
}

void TestBandsWindow::typingANameOpensTheNextRow() {
    writefile(ini(), kThreeBands);
    QComboBox selector;
    BandsWindow bands(&selector);
    showActive(bands);
    bands.bandGrid->setCurrentCell(3, 0);  // the new-band row
    type("X");
    // The row opens while the name is still being typed, and the cell editor
    // stays open.
    QCOMPARE(bands.bandGrid->rowCount(), 5);
    QVERIFY(bands.bandGrid->indexWidget(bands.bandGrid->currentIndex()) != nullptr);
    type("Y");
    QCOMPARE(bands.bandGrid->rowCount(), 5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(bands.cellText(0, 4), QString("XY"));
    QCOMPARE(bands.bandGrid->item(3, 0)->text(), QString("XY"));
    QCOMPARE(bands.cellText(0, 5), QString(""));
    // A limit typed into the new-band row opens nothing.
    bands.bandGrid->setCurrentCell(4, 1);
    type("7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(bands.bandGrid->rowCount(), 5);
    QCOMPARE(bands.bandLimits(4).first, QString("7"));
    // The selector keeps its names until "Done".
    QCOMPARE(items(selector), (QStringList{"LW", "MW", "SW", ""}));
}

void TestBandsWindow::deleteRowAndUndo() {
    writefile(ini(), kThreeBands);
    QComboBox selector;
    BandsWindow bands(&selector);
    showActive(bands);

    // Ctrl+D on the grid deletes the current row; its cells go to the undo store.
    bands.bandGrid->setCurrentCell(1, 1);
    QTest::keyClick(bands.bandGrid, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(bands.bandNames(), (QStringList{"LW", "SW", ""}));
    QCOMPARE(bands.bandGrid->rowCount(), 3);
    QCOMPARE(bands.deletedRowMemo->toPlainText(), QString("MW\n531\n1602"));
    QVERIFY(bands.deletedRowMemo->isHidden());
    QVERIFY(bands.undoAction->isEnabled());
    // A choice in the selector reads the edited table by position.
    QCOMPARE(bands.bandLimits(1).first, QString(""));

    bands.undoAction->trigger();
    QCOMPARE(bands.bandNames(), (QStringList{"LW", "MW", "SW", ""}));
    QCOMPARE(bands.cellText(2, 2), QString("1602"));
    QCOMPARE(bands.bandGrid->currentRow(), 1);
    QVERIFY(!bands.undoAction->isEnabled());

    // Deleting the last band moves the new-band row up; undo puts it back above.
    bands.bandGrid->setCurrentCell(2, 0);
    bands.deleteRowAction->trigger();
    QCOMPARE(bands.bandNames(), (QStringList{"LW", "MW", ""}));
    bands.undoAction->trigger();
    QCOMPARE(bands.bandNames(), (QStringList{"LW", "MW", "SW", ""}));

    // A second deletion replaces the undo store: undo restores only that row.
    bands.bandGrid->setCurrentCell(0, 0);
    bands.deleteRowAction->trigger();
    bands.deleteRowAction->trigger();
    QCOMPARE(bands.bandNames(), (QStringList{"SW", ""}));
    bands.undoAction->trigger();
    QCOMPARE(bands.bandNames(), (QStringList{"MW", "SW", ""}));
    QCOMPARE(bands.bandGrid->currentRow(), 0);
    // Only once.
    QVERIFY(!bands.undoAction->isEnabled());
    QCOMPARE(bands.cellText(0, 1), QString("MW"));
}

void TestBandsWindow::deletingTheOnlyRowAndTyping() {
    QComboBox selector;
    BandsWindow bands(&selector);
    showActive(bands);
    bands.bandGrid->setCurrentCell(0, 0);
    bands.deleteRowAction->trigger();
    QCOMPARE(bands.bandGrid->rowCount(), 0);
    QVERIFY(bands.bandNames().isEmpty());
    // With the header alone, the next key released in the grid appends a row.
    QTest::keyClick(bands.bandGrid, Qt::Key_Down);
    QCOMPARE(bands.bandGrid->rowCount(), 1);
    QCOMPARE(bands.bandNames(), QStringList{""});
}

void TestBandsWindow::doneWritesTheTableWithoutAnEmptyLastLine() {
    writefile(ini(), kThreeBands);
    QComboBox selector;
    {
        BandsWindow bands(&selector);
        showActive(bands);
        bands.bandGrid->item(2, 1)->setText("2300");
        bands.bandGrid->item(2, 2)->setText("26100");
        bands.bandGrid->setCurrentCell(0, 0);
        bands.deleteRowAction->trigger();
        QTest::mouseClick(bands.doneButton, Qt::LeftButton);
        QCOMPARE(bands.result(), int(mrOk));
        QVERIFY(!bands.isVisible());
        QCOMPARE(readfile(ini()), QByteArray("MW|531|1602\r\nSW|2300|26100\r\n"));
        QCOMPARE(items(selector), (QStringList{"MW", "SW", ""}));
    }
    // The next run reads the same bands and one new-band row, and pressing
    // "Done" again writes the same file.
    BandsWindow again(&selector);
    QCOMPARE(items(selector), (QStringList{"MW", "SW", ""}));
    QTest::mouseClick(again.doneButton, Qt::LeftButton);
    QCOMPARE(readfile(ini()), QByteArray("MW|531|1602\r\nSW|2300|26100\r\n"));
}

void TestBandsWindow::cancelKeepsTheEditsInMemory() {
    writefile(ini(), kThreeBands);
    QComboBox selector;
    BandsWindow bands(&selector);
    showActive(bands);
    bands.bandGrid->item(0, 0)->setText("Long wave");
    QTest::mouseClick(bands.cancelButton, Qt::LeftButton);
    QCOMPARE(bands.result(), int(mrCancel));
    QVERIFY(!bands.isVisible());
    QCOMPARE(readfile(ini()), kThreeBands);
    QCOMPARE(items(selector), (QStringList{"LW", "MW", "SW", ""}));

    // Shown again, the window still holds the edit; closing by Esc writes
    // nothing either; a later "Done" writes it.
    showActive(bands);
    QCOMPARE(bands.bandGrid->item(0, 0)->text(), QString("Long wave"));
    QTest::keyClick(&bands, Qt::Key_Escape);
    QCOMPARE(bands.result(), int(mrCancel));
    QCOMPARE(readfile(ini()), kThreeBands);
    QTest::mouseClick(bands.doneButton, Qt::LeftButton);
    QCOMPARE(readfile(ini()), QByteArray("Long wave|150|285\r\nMW|531|1602\r\nSW||\r\n"));
    QCOMPARE(items(selector), (QStringList{"Long wave", "MW", "SW", ""}));
}

void TestBandsWindow::aFailedSaveIsReportedAndKeepsTheWindowOpen() {
    writefile(ini(), kThreeBands);
    QComboBox selector;
    BandsWindow bands(&selector);
    showActive(bands);
    // bands.ini turns into a directory: it cannot be written any more.
    QVERIFY(QFile::remove(ini()));
    QVERIFY(QDir(dir_->path()).mkdir("bands.ini"));
    bands.setResult(0);
    reports.expect();
    QTest::mouseClick(bands.doneButton, Qt::LeftButton);
    QCOMPARE(reports.texts.size(), 1);
    QVERIFY(reports.texts[0].contains("bands.ini"));
    QVERIFY(bands.isVisible());
    QCOMPARE(bands.result(), 0);
}

QTEST_MAIN(TestBandsWindow)
#include "tst_bandswindow.moc"
