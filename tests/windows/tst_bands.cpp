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

#include "bands1.h"
#include "errorreport.h"
#include "modalresult.h"
#include "routines2.h"

namespace {

QByteArray readfile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

void writefile(const QString &path, const QByteArray &content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

const QByteArray kThreeBands = "LW|150|285\r\nMW|531|1602\r\nSW\r\n";

QStringList items(const QComboBox &combo) {
    QStringList list;
    for (int i = 0; i < combo.count(); ++i) list << combo.itemText(i);
    return list;
}

}  // namespace

class TestBands : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString ini() const { return dir_->filePath("bands.ini"); }
    QString first() const { return dir_->filePath("bands.1st"); }

    void showactive(TBands &bands) {
        bands.show();
        QApplication::setActiveWindow(&bands);
        QVERIFY(QTest::qWaitForWindowActive(&bands));
        bands.StringGrid1->setFocus();
    }
    // Types into whatever has the focus: the grid, then the cell editor it opens.
    void type(const QString &text) {
        for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        setprogramdir(dir_->path().toStdString());
        seterrorreporter({});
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

void TestBands::loadsTheBandFileIntoTableAndSelector() {
    writefile(ini(), kThreeBands);
    QComboBox selector;
    selector.addItems({"All", "LW"});  // the design-time list is replaced
    TBands bands(&selector);

    QCOMPARE(bands.windowTitle(), QString("Bands"));
    QCOMPARE(bands.size(), QSize(426, 182));
    QCOMPARE(bands.StringGrid1->columnCount(), 3);
    QCOMPARE(bands.StringGrid1->rowCount(), 4);
    QCOMPARE(bands.StringGrid1->horizontalHeaderItem(1)->text(), QString("Lower lim."));
    QCOMPARE(bands.Cells(0, 0), QString("Band"));
    QCOMPARE(bands.Cells(2, 0), QString("Upper lim."));
    QCOMPARE(bands.Cells(1, 2), QString("531"));
    QCOMPARE(bands.StringGrid1->item(1, 2)->text(), QString("1602"));
    QCOMPARE(items(selector), (QStringList{"LW", "MW", "SW", ""}));
    QCOMPARE(bands.bandnames(), items(selector));

    // The selector's limits: entry i reads cells (1, i + 1) and (2, i + 1); a
    // band without limits, the new-band row and a missing entry give empty ones.
    using Limits = std::pair<QString, QString>;
    QCOMPARE(bands.bandlimits(0), (Limits{"150", "285"}));
    QCOMPARE(bands.bandlimits(1), (Limits{"531", "1602"}));
    QCOMPARE(bands.bandlimits(2), (Limits{"", ""}));
    QCOMPARE(bands.bandlimits(3), (Limits{"", ""}));
    QCOMPARE(bands.bandlimits(9), (Limits{"", ""}));
    QCOMPARE(bands.bandlimits(-1), (Limits{"", ""}));
    QVERIFY(!bands.Undo1->isEnabled());
    QCOMPARE(readfile(ini()), kThreeBands);  // loading writes nothing
}

void TestBands::firstRunDefaultIsLoadedAndSaved() {
    writefile(first(), "All||\r\nMW|531|1602\r\n");
    QComboBox selector;
    TBands bands(&selector);
    QCOMPARE(items(selector), (QStringList{"All", "MW", ""}));
    QCOMPARE(readfile(ini()), QByteArray("All||\r\nMW|531|1602\r\n"));
    QVERIFY(QFile::exists(first()));
}

void TestBands::withoutAnyFileTheSelectorHoldsOneEmptyEntry() {
    QComboBox selector;
    TBands bands(&selector);
    QCOMPARE(bands.StringGrid1->rowCount(), 1);
    QCOMPARE(items(selector), QStringList{""});
    QCOMPARE(readfile(ini()), QByteArray(""));
}

void TestBands::typingANameOpensTheNextRow() {
    writefile(ini(), kThreeBands);
    QComboBox selector;
    TBands bands(&selector);
    showactive(bands);
    bands.StringGrid1->setCurrentCell(3, 0);  // the new-band row
    type("X");
    // The row opens while the name is still being typed, and the cell editor
    // stays open.
    QCOMPARE(bands.StringGrid1->rowCount(), 5);
    QVERIFY(bands.StringGrid1->indexWidget(bands.StringGrid1->currentIndex()) != nullptr);
    type("Y");
    QCOMPARE(bands.StringGrid1->rowCount(), 5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(bands.Cells(0, 4), QString("XY"));
    QCOMPARE(bands.StringGrid1->item(3, 0)->text(), QString("XY"));
    QCOMPARE(bands.Cells(0, 5), QString(""));
    // A limit typed into the new-band row opens nothing.
    bands.StringGrid1->setCurrentCell(4, 1);
    type("7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(bands.StringGrid1->rowCount(), 5);
    QCOMPARE(bands.bandlimits(4).first, QString("7"));
    // The selector keeps its names until "Done".
    QCOMPARE(items(selector), (QStringList{"LW", "MW", "SW", ""}));
}

void TestBands::deleteRowAndUndo() {
    writefile(ini(), kThreeBands);
    QComboBox selector;
    TBands bands(&selector);
    showactive(bands);

    // Ctrl+D on the grid deletes the current row; its cells go to the undo store.
    bands.StringGrid1->setCurrentCell(1, 1);
    QTest::keyClick(bands.StringGrid1, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(bands.bandnames(), (QStringList{"LW", "SW", ""}));
    QCOMPARE(bands.StringGrid1->rowCount(), 3);
    QCOMPARE(bands.Memo1->toPlainText(), QString("MW\n531\n1602"));
    QVERIFY(bands.Memo1->isHidden());
    QVERIFY(bands.Undo1->isEnabled());
    // A choice in the selector reads the edited table by position.
    QCOMPARE(bands.bandlimits(1).first, QString(""));

    bands.Undo1->trigger();
    QCOMPARE(bands.bandnames(), (QStringList{"LW", "MW", "SW", ""}));
    QCOMPARE(bands.Cells(2, 2), QString("1602"));
    QCOMPARE(bands.StringGrid1->currentRow(), 1);
    QVERIFY(!bands.Undo1->isEnabled());

    // Deleting the last band moves the new-band row up; undo puts it back above.
    bands.StringGrid1->setCurrentCell(2, 0);
    bands.Deleterow1->trigger();
    QCOMPARE(bands.bandnames(), (QStringList{"LW", "MW", ""}));
    bands.Undo1->trigger();
    QCOMPARE(bands.bandnames(), (QStringList{"LW", "MW", "SW", ""}));

    // A second deletion replaces the undo store: undo restores only that row.
    bands.StringGrid1->setCurrentCell(0, 0);
    bands.Deleterow1->trigger();
    bands.Deleterow1->trigger();
    QCOMPARE(bands.bandnames(), (QStringList{"SW", ""}));
    bands.Undo1->trigger();
    QCOMPARE(bands.bandnames(), (QStringList{"MW", "SW", ""}));
    QCOMPARE(bands.StringGrid1->currentRow(), 0);
    // Only once.
    QVERIFY(!bands.Undo1->isEnabled());
    QCOMPARE(bands.Cells(0, 1), QString("MW"));
}

void TestBands::deletingTheOnlyRowAndTyping() {
    QComboBox selector;
    TBands bands(&selector);
    showactive(bands);
    bands.StringGrid1->setCurrentCell(0, 0);
    bands.Deleterow1->trigger();
    QCOMPARE(bands.StringGrid1->rowCount(), 0);
    QVERIFY(bands.bandnames().isEmpty());
    // With the header alone, the next key released in the grid appends a row.
    QTest::keyClick(bands.StringGrid1, Qt::Key_Down);
    QCOMPARE(bands.StringGrid1->rowCount(), 1);
    QCOMPARE(bands.bandnames(), QStringList{""});
}

void TestBands::doneWritesTheTableWithoutAnEmptyLastLine() {
    writefile(ini(), kThreeBands);
    QComboBox selector;
    {
        TBands bands(&selector);
        showactive(bands);
        bands.StringGrid1->item(2, 1)->setText("2300");
        bands.StringGrid1->item(2, 2)->setText("26100");
        bands.StringGrid1->setCurrentCell(0, 0);
        bands.Deleterow1->trigger();
        QTest::mouseClick(bands.Button1, Qt::LeftButton);
        QCOMPARE(bands.result(), int(mrOk));
        QVERIFY(!bands.isVisible());
        QCOMPARE(readfile(ini()), QByteArray("MW|531|1602\r\nSW|2300|26100\r\n"));
        QCOMPARE(items(selector), (QStringList{"MW", "SW", ""}));
    }
    // The next run reads the same bands and one new-band row, and pressing
    // "Done" again writes the same file.
    TBands again(&selector);
    QCOMPARE(items(selector), (QStringList{"MW", "SW", ""}));
    QTest::mouseClick(again.Button1, Qt::LeftButton);
    QCOMPARE(readfile(ini()), QByteArray("MW|531|1602\r\nSW|2300|26100\r\n"));
}

void TestBands::cancelKeepsTheEditsInMemory() {
    writefile(ini(), kThreeBands);
    QComboBox selector;
    TBands bands(&selector);
    showactive(bands);
    bands.StringGrid1->item(0, 0)->setText("Long wave");
    QTest::mouseClick(bands.Button2, Qt::LeftButton);
    QCOMPARE(bands.result(), int(mrCancel));
    QVERIFY(!bands.isVisible());
    QCOMPARE(readfile(ini()), kThreeBands);
    QCOMPARE(items(selector), (QStringList{"LW", "MW", "SW", ""}));

    // Shown again, the window still holds the edit; closing by Esc writes
    // nothing either; a later "Done" writes it.
    showactive(bands);
    QCOMPARE(bands.StringGrid1->item(0, 0)->text(), QString("Long wave"));
    QTest::keyClick(&bands, Qt::Key_Escape);
    QCOMPARE(bands.result(), int(mrCancel));
    QCOMPARE(readfile(ini()), kThreeBands);
    QTest::mouseClick(bands.Button1, Qt::LeftButton);
    QCOMPARE(readfile(ini()), QByteArray("Long wave|150|285\r\nMW|531|1602\r\nSW||\r\n"));
    QCOMPARE(items(selector), (QStringList{"Long wave", "MW", "SW", ""}));
}

void TestBands::aFailedSaveIsReportedAndKeepsTheWindowOpen() {
    writefile(ini(), kThreeBands);
    QComboBox selector;
    TBands bands(&selector);
    showactive(bands);
    // bands.ini turns into a directory: it cannot be written any more.
    QVERIFY(QFile::remove(ini()));
    QVERIFY(QDir(dir_->path()).mkdir("bands.ini"));
    QStringList reports;
    seterrorreporter([&](const QString &text) { reports << text; });
    bands.setResult(0);
    QTest::mouseClick(bands.Button1, Qt::LeftButton);
    QCOMPARE(reports.size(), 1);
    QVERIFY(reports[0].contains("bands.ini"));
    QVERIFY(bands.isVisible());
    QCOMPARE(bands.result(), 0);
    seterrorreporter({});
}

QTEST_MAIN(TestBands)
#include "tst_bands.moc"
