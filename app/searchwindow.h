// SearchWindow: the search window over the main window's result table. On the
// table's current column it searches down or up (mode 0, Search), removes the
// matching rows (mode 1, Remove) or keeps only them (mode 2, Extract); the last
// Remove or Extract can be undone from a hidden backup copy.
//
// What the main window uses:
//   - setGrid(resultGrid->grid()) once; setShowRow() with what makes a row
//     current and visible in the widget (the search sets the table's topRow
//     and Row first, so a view that follows the model needs nothing more);
//   - setMode(1 or 2) before showing it for Remove or Extract (Search shows it
//     as it is: every close brings the mode back to 0); then show();
//   - FormActivate() to hand it a new current cell while it is visible.
#pragma once

#include <QDialog>
#include <functional>

#include "grid/gridmodel.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ondalis {

class SearchWindow : public QDialog {
    Q_OBJECT
  public:
    enum Mode { modeSearch = 0, modeRemove = 1, modeExtract = 2 };

    explicit SearchWindow(QWidget *parent = nullptr);

    void setGrid(GridModel &grid) { grid_ = &grid; }
    // Makes this a tool window of owner (the main window): it stays above it,
    // and a click in the owner's grid, which its work needs, leaves it there.
    void keepAbove(QWidget *owner);
    void setShowRow(std::function<void(int row)> showrow) { showRow_ = std::move(showrow); }
    // Called after a Remove or Extract changed the rows, and after an Undo.
    void setRowsChanged(std::function<void(bool undone)> changed) {
        rowsChanged_ = std::move(changed);
    }

    int mode() const { return mode_; }
    // A new mode relabels the window at once, also while it is shown.
    void setMode(int mode);
    bool undoAvailable() const { return undoAvailable_; }

    QLabel *fieldLabel;           // "Field: " + heading of the current column
    QLineEdit *searchTextEdit;    // the text to look for
    QLabel *notFoundLabel;        // "Not found", red, hidden
    QPushButton *downOrDoButton;  // "Dwn" / "Do"
    QPushButton *upOrUndoButton;  // "Up" / "Undo"
    QPushButton *doneButton;      // "Done"
    GridModel undoTable;          // hidden: the table before the last Remove or Extract

    void onActivated();
    void onClosing();
    void searchDownOrDo();
    void searchUpOrUndo();
    void closeWindow();

    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

  private:
    void relabel();
    // Widens the window so that the title bar shows the whole caption.
    void fitCaption();
    void showRow(int row);

    GridModel *grid_ = nullptr;
    std::function<void(int)> showRow_;
    std::function<void(bool)> rowsChanged_;
    int mode_ = modeSearch;
    bool undoAvailable_ = false;
};

}  // namespace ondalis
