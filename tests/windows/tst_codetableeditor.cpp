// The code table editor driven as a user drives it: loading and preselection,
// the search box, the cell undo and clipboard commands, rows, sorting, the
// new-entry row, and closing with and without the save prompt.
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "gridsearchbox.h"
#include "gridview.h"
#include "modalresult.h"
#include "radiogroup.h"
#include "tablewindowfixture.h"
#include "tablewindowtest.h"
#include "testfiles.h"

using namespace ondalis;

using namespace tabletest;

namespace {

const QByteArray kLanguages =
    "-CW|Morse Station\r\nD|German\r\nE|English\r\nS|Spanish\r\nE,S|English, Spanish\r\n";

}  // namespace

class TestCodeTableEditor : public QObject, private TableWindowFixture {
    Q_OBJECT

  private:
    QString list() const { return dir->filePath("language.lst"); }

    // The editor set for language.lst with a code to preselect; the test then
    // shows it and works inside its modal loop.
    CodeTableEditor &open(const std::string &chosen = "") {
        editor->tableFile = list().toStdString();
        editor->chosenCode = chosen;
        return *editor;
    }
    GridModel &grid() { return editor->tableGrid->grid(); }
    void typeInTable(const QString &text) {
        for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() {
        setUp();
        writefile(list(), kLanguages);
        createEditor();
    }
    void cleanup() { tearDown(); }

    void windowAndControls();
    void loadsNumbersAndPreselects();
    void preselectedCodeInRowOneStaysThere();
    void firstRunDefaultAndMissingList();
    void searchBoxModesAndFindNext();
    void searchMatchingOnlyRowOne();
    void okGivesTheCodeWhateverTheColumn();
    void enterThenOkAsksNothing();
    void editsAskOnOkAndCancel();
    void escapeWithNothingToUndoIsCancel();
    void newEntryRowIsSavedAsASeparatorLine();
    void undoAfterPasteCutDeleteAndTyping();
    void headingSortBothWaysRenumbers();
    void menuRowsAndSort();
    void saveErrorKeepsTheEditsMarked();
};

void TestCodeTableEditor::windowAndControls() {
    CodeTableEditor &e = *editor;
    QCOMPARE(e.objectName(), QString("services"));
    QCOMPARE(e.windowTitle(), QString("Services"));
    QCOMPARE(e.size(), QSize(738, 285));
    const struct {
        QObject *object;
        const char *name;
    } names[] = {
        {e.tableGrid, "Stringgrid1"},
        {e.okButton, "Button1"},
        {e.cancelButton, "Button2"},
        {e.saveButton, "Button3"},
        {e.searchEdit, "Edit2"},
        {e.findNextButton, "BitBtn1"},
        {e.searchModeGroup, "RadioGroup1"},
        {e.tableMenu, "PopupMenu1"},
        {e.undoAction, "Undo1"},
        {e.sortAction, "Sort1"},
        {e.insertRowAction, "InsertRow1"},
    };
    for (const auto &n : names) QCOMPARE(n.object->objectName(), QString(n.name));
    QCOMPARE(e.okButton->text(), QString("Ok"));
    QCOMPARE(e.okButton->toolTip(), QString("Accept the value. Don't forget to save the changes"));
    QCOMPARE(e.searchEdit->text(), QString("Search"));
    QCOMPARE(e.searchModeGroup->itemIndex(), 2);
    QCOMPARE(e.searchModeGroup->button(2)->text(), QString("Includ."));
    QVERIFY(!e.undoAction->isEnabled());
    QVERIFY(!e.findNextButton->isEnabled());
    QCOMPARE(e.deleteRowAction->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    QCOMPARE(e.tableMenu->actions().size(), 11);  // with the two separators
}

void TestCodeTableEditor::loadsNumbersAndPreselects() {
    const int result = execWith(open("S"), [&] {
        QCOMPARE(grid().rowCount(), 6);
        QCOMPARE(grid().fixedRows(), 1);
        QCOMPARE(editor->tableGrid->horizontalHeader()->isVisible(), true);
        QCOMPARE(grid().cell(1, 0), std::string("Code"));
        QCOMPARE(grid().cell(2, 0), std::string("Meaning"));
        QCOMPARE(column(*editor->tableGrid, 0), (Cells{"1", "2", "3", "4", "5"}));
        QCOMPARE(grid().row(), 4);
        QVERIFY(!editor->changed);
        // The preselected code leaves the box as it was.
        QCOMPARE(editor->searchEdit->text(), QString("Search"));
        QCOMPARE(grid().searchMode(), smIncluded);
        editor->cancelButton->click();
    });
    QCOMPARE(result, int(mrCancel));
    QCOMPARE(editor->chosenCode, std::string("S"));
    QCOMPARE(readfile(list()), kLanguages);
}

void TestCodeTableEditor::preselectedCodeInRowOneStaysThere() {
    execWith(open("-CW"), [&] {
        QCOMPARE(grid().row(), 1);
        editor->okButton->click();
    });
    QCOMPARE(editor->chosenCode, std::string("-CW"));
}

void TestCodeTableEditor::firstRunDefaultAndMissingList() {
    QVERIFY(QFile::remove(list()));
    writefile(dir->filePath("language.1st"), "D|German\r\n");
    execWith(open(), [&] {
        QCOMPARE(grid().rowCount(), 2);
        QCOMPARE(grid().cell(2, 1), std::string("German"));
        editor->close();
    });
    QVERIFY(QFile::exists(list()));
    QVERIFY(!QFile::exists(dir->filePath("language.1st")));

    // Neither list nor default: one empty row below the headings, no message.
    editor->tableFile = dir->filePath("target.lst").toStdString();
    execWith(*editor, [&] {
        QCOMPARE(grid().rowCount(), 2);
        QCOMPARE(grid().fixedRows(), 1);
        QCOMPARE(grid().cell(1, 1), std::string(""));
        editor->close();
    });
}

void TestCodeTableEditor::searchBoxModesAndFindNext() {
    execWith(open(), [&] {
        CodeTableEditor &e = *editor;
        // The search looks in the current column: the meanings.
        clickCell(*e.tableGrid, 2, 2);
        QCOMPARE(grid().col(), 2);
        // A click in the box clears its placeholder; each typed letter searches
        // again from row 1.
        QTest::mouseClick(e.searchEdit, Qt::LeftButton);
        QCOMPARE(e.searchEdit->text(), QString());
        QTest::keyClicks(e.searchEdit, "span");
        QCOMPARE(grid().row(), 4);
        QVERIFY(e.findNextButton->isEnabled());
        QCOMPARE(e.search->markedRow(), 4);
        QCOMPARE(e.search->markedCol(), 2);

        QTest::mouseClick(e.findNextButton, Qt::LeftButton);
        QCOMPARE(grid().row(), 5);
        QVERIFY(e.findNextButton->isEnabled());
        QCOMPARE(e.search->markedRow(), -1);
        // No match below the last one: the row stays, the button goes grey.
        QTest::mouseClick(e.findNextButton, Qt::LeftButton);
        QCOMPARE(grid().row(), 5);
        QVERIFY(!e.findNextButton->isEnabled());

        // "Match" searches again at once with the new mode: "span" is no meaning.
        QTest::mouseClick(e.searchModeGroup->button(0), Qt::LeftButton);
        QCOMPARE(grid().searchMode(), smExact);
        QCOMPARE(grid().row(), 1);
        QVERIFY(!e.findNextButton->isEnabled());
        e.searchEdit->setText("english");
        QCOMPARE(grid().row(), 3);
        // "Initial": from the start of the meaning.
        QTest::mouseClick(e.searchModeGroup->button(1), Qt::LeftButton);
        QCOMPARE(grid().row(), 3);
        QTest::mouseClick(e.findNextButton, Qt::LeftButton);
        QCOMPARE(grid().row(), 5);

        // Leaving the box empty puts the placeholder back.
        e.searchEdit->setFocus();
        e.searchEdit->clear();
        e.tableGrid->setFocus();
        QCOMPARE(e.searchEdit->text(), QString("Search"));
        e.close();
    });
    // The next showing keeps the box's text and mode.
    QCOMPARE(editor->searchModeGroup->itemIndex(), 1);
}

void TestCodeTableEditor::searchMatchingOnlyRowOne() {
    execWith(open(), [&] {
        CodeTableEditor &e = *editor;
        QTest::mouseClick(e.searchEdit, Qt::LeftButton);
        QTest::keyClicks(e.searchEdit, "-C");
        QCOMPARE(grid().row(), 1);
        QVERIFY(!e.findNextButton->isEnabled());
        QCOMPARE(e.search->markedRow(), -1);
        e.close();
    });
}

void TestCodeTableEditor::okGivesTheCodeWhateverTheColumn() {
    const int result = execWith(open(), [&] {
        clickCell(*editor->tableGrid, 2, 3);
        QCOMPARE(grid().col(), 2);
        QTest::mouseClick(editor->okButton, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    QCOMPARE(editor->chosenCode, std::string("E"));
}

void TestCodeTableEditor::enterThenOkAsksNothing() {
    PromptAnswer answer(*prompt, prompt->okButton);
    execWith(open(), [&] {
        clickCell(*editor->tableGrid, 2, 2);
        typeInTable("Deutsch");
        QVERIFY(editor->changed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(grid().cell(2, 2), std::string("Deutsch"));
        QVERIFY(!editor->changed);
        QTest::mouseClick(editor->okButton, Qt::LeftButton);
    });
    QCOMPARE(answer.shown, 0);
    QCOMPARE(readfile(list()), kLanguages);
    // The next showing reads the file again: the edit is gone.
    execWith(*editor, [&] {
        QCOMPARE(grid().cell(2, 2), std::string("German"));
        editor->close();
    });
}

void TestCodeTableEditor::escapeWithNothingToUndoIsCancel() {
    {
        // Nothing typed: Esc on the table closes the window as Cancel.
        PromptAnswer answer(*prompt, prompt->noButton);
        const int result = execWith(open(), [&] {
            clickCell(*editor->tableGrid, 2, 2);
            QTest::keyClick(editor->tableGrid, Qt::Key_Escape);
        });
        QCOMPARE(result, int(mrCancel));
        QCOMPARE(answer.shown, 0);
    }
    {
        // An edit: the first Esc undoes it, the second is Cancel, which asks.
        PromptAnswer answer(*prompt, prompt->noButton);
        const int result = execWith(open(), [&] {
            clickCell(*editor->tableGrid, 2, 3);
            editor->deleteAction->trigger();
            QTest::keyClick(editor->tableGrid, Qt::Key_Escape);
            QCOMPARE(grid().cell(2, 3), std::string("English"));
            QVERIFY(editor->isVisible());
            QTest::keyClick(editor->tableGrid, Qt::Key_Escape);
        });
        QCOMPARE(result, int(mrCancel));
        QCOMPARE(answer.shown, 1);
        QCOMPARE(readfile(list()), kLanguages);
    }
}

void TestCodeTableEditor::editsAskOnOkAndCancel() {
    {
        PromptAnswer answer(*prompt, prompt->noButton);
        const int result = execWith(open(), [&] {
            clickCell(*editor->tableGrid, 2, 2);
            typeInTable("X");
            QTest::mouseClick(editor->cancelButton, Qt::LeftButton);
        });
        QCOMPARE(result, int(mrCancel));
        QCOMPARE(answer.shown, 1);
        QCOMPARE(answer.question, QString("Save changes?"));
        QVERIFY(prompt->cancelButton->isHidden());
        QCOMPARE(readfile(list()), kLanguages);
    }
    {
        PromptAnswer answer(*prompt, prompt->okButton);
        const int result = execWith(open(), [&] {
            clickCell(*editor->tableGrid, 2, 2);
            typeInTable("Tedesco");
            // The prompt comes before the choice is taken.
            QTest::mouseClick(editor->okButton, Qt::LeftButton);
        });
        QCOMPARE(result, int(mrOk));
        QCOMPARE(answer.shown, 1);
        QVERIFY(!editor->changed);
        QCOMPARE(editor->chosenCode, std::string("D"));
        // The keys opened the new-entry row, saved as a bare separator.
        QCOMPARE(readfile(list()), QByteArray(kLanguages).replace("German", "Tedesco") + "|\r\n");
    }
    {
        // Closing by the frame asks nothing and saves nothing.
        PromptAnswer answer(*prompt, prompt->okButton);
        execWith(open(), [&] {
            clickCell(*editor->tableGrid, 2, 2);
            typeInTable("Y");
            QVERIFY(editor->changed);
            editor->close();
        });
        QCOMPARE(answer.shown, 0);
    }
}

void TestCodeTableEditor::newEntryRowIsSavedAsASeparatorLine() {
    execWith(open(), [&] {
        QCOMPARE(grid().rowCount(), 6);
        QTest::keyClick(editor->tableGrid, Qt::Key_Down);
        QCOMPARE(grid().rowCount(), 7);
        QCOMPARE(column(*editor->tableGrid, 0), (Cells{"1", "2", "3", "4", "5", "6"}));
        // Only one: the last row's code is empty now.
        QTest::keyClick(editor->tableGrid, Qt::Key_Down);
        QCOMPARE(grid().rowCount(), 7);
        QTest::mouseClick(editor->saveButton, Qt::LeftButton);
        QVERIFY(!editor->changed);
        QVERIFY(editor->isVisible());
        editor->close();
    });
    QCOMPARE(readfile(list()), kLanguages + "|\r\n");
}

void TestCodeTableEditor::undoAfterPasteCutDeleteAndTyping() {
    execWith(open(), [&] {
        CodeTableEditor &e = *editor;
        clickCell(*e.tableGrid, 2, 3);
        QApplication::clipboard()->setText("Inglese");
        e.pasteAction->trigger();
        QCOMPARE(grid().cell(2, 3), std::string("Inglese"));
        QVERIFY(e.undoAction->isEnabled());
        e.undoAction->trigger();
        QCOMPARE(grid().cell(2, 3), std::string("English"));
        QVERIFY(!e.undoAction->isEnabled());
        QVERIFY(e.changed);  // Undo runs as the Esc key

        // Ctrl+X on the table: the cell goes to the clipboard; Esc brings it back.
        QTest::keyClick(e.tableGrid, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(grid().cell(2, 3), std::string(""));
        QCOMPARE(QApplication::clipboard()->text(), QString("English"));
        QTest::keyClick(e.tableGrid, Qt::Key_Escape);
        QCOMPARE(grid().cell(2, 3), std::string("English"));
        QVERIFY(e.isVisible());  // Esc in the table is its undo, not Cancel

        e.deleteAction->trigger();
        QCOMPARE(grid().cell(2, 3), std::string(""));
        // Moving to another cell forgets the undo.
        clickCell(*e.tableGrid, 2, 2);
        QVERIFY(!e.undoAction->isEnabled());
        clickCell(*e.tableGrid, 2, 3);
        QVERIFY(!e.undoAction->isEnabled());
        QCOMPARE(grid().cell(2, 3), std::string(""));

        // The first character typed keeps the cell's earlier text.
        clickCell(*e.tableGrid, 1, 2);
        typeInTable("G");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(grid().cell(1, 2), std::string("G"));
        e.undoAction->trigger();
        QCOMPARE(grid().cell(1, 2), std::string("D"));

        // Copy takes the whole cell when no cell is being edited.
        e.copyAction->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("D"));
        e.close();
    });
}

void TestCodeTableEditor::headingSortBothWaysRenumbers() {
    execWith(open(), [&] {
        GridView &g = *editor->tableGrid;
        clickHeading(g, 1);
        QCOMPARE(column(g, 1), (Cells{"S", "E,S", "E", "D", "-CW"}));
        QCOMPARE(column(g, 0), (Cells{"1", "2", "3", "4", "5"}));
        QCOMPARE(grid().fixedRows(), 1);
        clickHeading(g, 1);
        QCOMPARE(column(g, 1), (Cells{"-CW", "D", "E", "E,S", "S"}));
        QCOMPARE(column(g, 0), (Cells{"1", "2", "3", "4", "5"}));
        clickHeading(g, 2);
        QCOMPARE(column(g, 2),
                 (Cells{"Spanish", "Morse Station", "German", "English, Spanish", "English"}));
        QCOMPARE(column(g, 0), (Cells{"1", "2", "3", "4", "5"}));
        // Sorting is no edit.
        QVERIFY(!editor->changed);
        editor->close();
    });
}

void TestCodeTableEditor::menuRowsAndSort() {
    execWith(open(), [&] {
        CodeTableEditor &e = *editor;
        GridView &g = *e.tableGrid;
        clickCell(g, 1, 2);
        // Shift going down already opens the new-entry row at the end.
        QTest::keyClick(&g, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(column(g, 1), (Cells{"-CW", "", "D", "E", "S", "E,S", ""}));
        QCOMPARE(column(g, 0), (Cells{"1", "2", "3", "4", "5", "6", "7"}));
        e.deleteRowAction->trigger();
        QCOMPARE(column(g, 1), (Cells{"-CW", "D", "E", "S", "E,S", ""}));
        QCOMPARE(column(g, 0), (Cells{"1", "2", "3", "4", "5", "6"}));
        // "Sort" keeps the grid's direction (up at the start) on the current
        // column; the empty row (a line "|") sorts first.
        clickCell(g, 2, 1);
        QTest::keyClick(&g, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(column(g, 2),
                 (Cells{"", "English", "English, Spanish", "German", "Morse Station", "Spanish"}));
        QCOMPARE(column(g, 0), (Cells{"1", "2", "3", "4", "5", "6"}));
        // A dragged row is renumbered.
        g.grid().setCell(0, 3, "x");
        emit g.rowMoved(1, 3);
        QCOMPARE(column(g, 0), (Cells{"1", "2", "3", "4", "5", "6"}));
        e.close();
    });
}

void TestCodeTableEditor::saveErrorKeepsTheEditsMarked() {
    PromptAnswer answer(*prompt, prompt->okButton);
    execWith(open(), [&] {
        clickCell(*editor->tableGrid, 2, 2);
        typeInTable("Z");
        // The list turns into a directory: it cannot be written any more.
        QVERIFY(QFile::remove(list()));
        QVERIFY(QDir(dir->path()).mkdir("language.lst"));
        reports.expect(2);
        QTest::mouseClick(editor->saveButton, Qt::LeftButton);
        QCOMPARE(reports.texts.size(), 1);
        QVERIFY(reports.texts[0].contains("language.lst"));
        QVERIFY(editor->changed);
        // "Ok" asks, the save fails again: the window stays open with its edits.
        QTest::mouseClick(editor->okButton, Qt::LeftButton);
        QCOMPARE(answer.shown, 1);
        QCOMPARE(reports.texts.size(), 2);
        QVERIFY(editor->isVisible());
        QVERIFY(editor->changed);
        editor->close();
    });
}

QTEST_MAIN(TestCodeTableEditor)
#include "tst_codetableeditor.moc"
