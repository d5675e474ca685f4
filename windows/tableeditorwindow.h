// The window that the code table editor and the city coordinates table are
// both made of: a table (row numbers in column 0, data from row 1 and column 1)
// that the user browses, searches, sorts and edits with a one-cell undo, and
// the buttons "Ok", "Cancel" and "Save" with the save prompt.
//
// What the two windows set apart: the key column of the new-entry row, the
// colours of the current row, and what "Ok" hands back.
#pragma once

#include <QColor>
#include <QDialog>
#include <functional>
#include <string>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ondalis {

class ConfirmDialog;
class GridSearchBox;
class GridView;
class RadioGroup;

class TableEditorWindow : public QDialog {
    Q_OBJECT
  public:
    GridView *tableGrid;          // the table
    QPushButton *okButton;        // "Ok"
    QPushButton *cancelButton;    // "Cancel"
    QPushButton *saveButton;      // "Save"
    GridSearchBox *search;        // search box, "Find next", search modes
    QLineEdit *searchEdit;        // the search box
    QPushButton *findNextButton;  // "Find next"
    RadioGroup *searchModeGroup;  // "Match", "Initial", "Includ."
    QMenu *tableMenu;
    QAction *undoAction, *copyAction, *cutAction, *pasteAction, *deleteAction, *insertRowAction,
        *deleteRowAction, *sortAction, *saveAction;

    // Full path of the file the table shows.
    std::string tableFile;
    // There may be edits that are not saved.
    bool changed = false;

    // The confirmation window that asks "Save changes?".
    void setConfirmDialog(ConfirmDialog *dialog) { confirm_ = dialog; }

    // "Save": the table written to tableFile; changed cleared. A file that
    // cannot be written raises IoError and leaves changed set.
    void saveTable();
    // Runs after every successful "Save" (also one made by the save prompt).
    std::function<void()> afterSave;
    // Asks "Save changes?" and saves on "Ok"; "No" or closing the prompt saves
    // nothing.
    void askToSave();
    // "Ok": asks first when there are edits, then keeps the choice of the
    // current row and closes with OK.
    void acceptTable();
    // "Cancel": asks first when there are edits, then closes with Cancel.
    void cancelTable();

    // A key went down in the table (or its cell editor).
    void onTableKeyDown(int key);
    // A character was typed into the table: the cell's text before it is kept
    // for "Undo".
    void onCharacterTyped();
    // Menu commands.
    void undoCellEdit();
    void copyCurrentCell();
    void cutCurrentCell();
    void pasteIntoCurrentCell();
    void emptyCurrentCell();
    void insertRow();
    void deleteRow();
    void sortTable();
    // A mouse button went down on the table: a heading sorts its column.
    void onTableMouseDown(const QPoint &pos);

    // The frame's close box and Esc give Cancel; nothing is asked or saved.
    void reject() override;

    // When set, the first click on a heading after each showing sorts its
    // column ascending (A to Z), the next ones flip the direction as always;
    // the Sort command keeps the grid's direction. A picker sets it, so that
    // its list reads the same way at every opening.
    bool firstHeadingSortAscends = false;

  protected:
    struct RowColors {
        QColor currentText;
        QColor currentBackground;
        QColor rowBackground;
    };
    TableEditorWindow(const QString &objectname, const QString &caption, int cols, RowColors colors,
                      QWidget *parent);

    // The choice of the current row, kept when "Ok" closes the window.
    virtual void keepChoice() = 0;
    // Paints over a cell after the grid drew it: the current row, the marked
    // search hit.
    virtual void drawCell(int col, int row);

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    // The cell editor, when a cell is being edited.
    QLineEdit *openEditor() const;
    void keepUndo();

    ConfirmDialog *confirm_ = nullptr;
    RowColors colors_;
    bool headingSortedSinceShown_ = false;
};

}  // namespace ondalis
