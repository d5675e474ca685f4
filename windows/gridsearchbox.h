// The search controls of a table window: the search box with its "Search"
// placeholder, the "Find next" button and the search-mode group "Match",
// "Initial", "Includ.". They search the window's grid in its current column:
// every change of the box's text starts a new search, "Find next" goes on below
// the current row, a change of mode searches again.
//
// The controls are placed on the window itself (each keeps its object name);
// this object only ties them to the grid.
#pragma once

#include <QObject>
#include <QString>
#include <string>

class QLineEdit;
class QPushButton;
class QWidget;

namespace ondalis {

class GridView;
class RadioGroup;

class GridSearchBox : public QObject {
    Q_OBJECT
  public:
    GridSearchBox(QWidget *window, GridView *grid);

    QLineEdit *searchEdit;        // "Search"
    QPushButton *findNextButton;  // "Find next occurrence"
    RadioGroup *modeGroup;        // "Match", "Initial", "Includ."

    // The box shows its placeholder, not a text to look for.
    bool showsPlaceholder() const;
    // The box's text as the search uses it.
    std::string searchText() const;

    // A new search for the box's text: row 1 current, then the first match
    // below it current and first visible, "Find next" enabled and the found
    // cell marked; otherwise "Find next" stays disabled.
    void startNewSearch();
    // "Find next": the next match below the current row.
    void findNextMatch();
    // The grid's search mode from the group, then a new search unless the box
    // shows its placeholder.
    void applySearchMode();

    // The cell a new search found, marked until the user moves to another cell
    // or searches again; (-1, -1) for none.
    int markedCol() const { return markedCol_; }
    int markedRow() const { return markedRow_; }
    // Paints the marked cell (in bold red on the window colour) when the grid
    // draws it; true when it did. For the grid's draw-cell handler.
    bool paintMarkedCell(int col, int row);

  private:
    void clearMark();

    GridView *grid_;
    int markedCol_ = -1;
    int markedRow_ = -1;
};

}  // namespace ondalis
