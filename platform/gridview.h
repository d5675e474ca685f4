// GridView: the program's table control, a QTableView over a GridModel that it
// owns, or over one kept elsewhere (the main window's query session). The model's first fixed row
// shows as the column headings and its first fixed column as the row headings; the view's current
// cell and first visible row follow the model's Col, Row and topRow and the other way round.
//
// Windows use grid() for everything the table holds and does (cells, files,
// rows, search, sort); this class adds what needs a screen: column widths, row
// height, the options of a string grid (editing, row moving, sizing), the
// draw-cell hook with paintCell, the cell editor's clipboard operations and the
// mouse and keyboard events a window reacts to.
#pragma once

#include <QPointer>
#include <QTableView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/gridmodel.h"

class QLineEdit;

namespace ondalis {

class GridModelAdapter;
class GridViewHeader;

class GridView : public QTableView {
    Q_OBJECT
  public:
    explicit GridView(QWidget *parent = nullptr);
    // Over a model kept elsewhere, which outlives the view.
    explicit GridView(GridModel &shown, QWidget *parent = nullptr);
    ~GridView() override;

    GridModel &grid() { return grid_; }
    const GridModel &grid() const { return grid_; }

    // Shorthands for the model's cells and current cell.
    std::string_view cell(int col, int row) const { return grid_.cell(col, row); }
    void setCell(int col, int row, std::string_view text) { grid_.setCell(col, row, text); }
    int rowCount() const { return grid_.rowCount(); }
    void setRowCount(int n) { grid_.setRowCount(n); }
    int colCount() const { return grid_.colCount(); }
    void setColCount(int n) { grid_.setColCount(n); }
    int col() const { return grid_.col(); }
    void setCol(int c) { grid_.setCol(c); }
    int row() const { return grid_.row(); }
    void setRow(int r) { grid_.setRow(r); }
    int topRow() const { return grid_.topRow(); }
    void setTopRow(int r) { grid_.setTopRow(r); }

    // Width of a column in pixels, without its grid line. A fixed column is as
    // wide as the row headings.
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int defaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int width);  // every column
    int defaultRowHeight() const { return rowHeight_; }
    void setDefaultRowHeight(int height);  // every row
    // Rows wholly visible below the fixed rows.
    int visibleRowCount() const;

    // Options of a string grid.
    void setEditing(bool on);  // in-place editing of the cells
    bool editing() const;
    void setRowMoving(bool on);  // rows dragged by their heading
    void setColSizing(bool on);  // columns sized by dragging their heading's edge
    // The last column also takes the room the others leave free; its own
    // width (colWidth) stays what it was set to.
    void setStretchLastColumn(bool on);
    void setRowSizing(bool on);
    void setRangeSelect(bool on);  // a rectangle of cells can be selected

    // Background colour of the cells (the grid's Color).
    QColor cellBackground() const;
    void setCellBackground(const QColor &color);

    // The cell under a point of this widget; false when the point is on none.
    bool cellAt(const QPoint &pos, int &col, int &row) const;
    // The rectangle of a cell in this widget's coordinates (empty when not shown).
    QRect cellRect(int col, int row) const;

    // Cell drawing: the handler runs after the grid has painted a cell (fixed
    // cells included) and may paint over it with paintCell.
    using DrawCellHandler = std::function<void(int col, int row, const QRect &rect, bool selected)>;
    void setOnDrawCell(DrawCellHandler handler) { onDrawCell_ = std::move(handler); }
    // Paints a cell: fills it with the background and draws the text 2 pixels
    // right of and below its top-left corner, clipped to the cell. Works inside
    // the draw-cell handler.
    void paintCell(const QString &text, int col, int row, const QFont &font,
                   const QColor &fontcolor, const QColor &background);

    // The in-place cell editor: cutCell keeps the cell's text as the model's
    // undo string and cuts the editor's selection to the clipboard; copyCell
    // copies it; pasteCell pastes the clipboard over it. Without an open editor
    // they do nothing (cutCell still sets the undo string).
    void cutCell(int col, int row);
    void copyCell(int col, int row);
    void pasteCell();
    QLineEdit *cellEditor() const;

    // While the layout is held, the table's items follow the model at once,
    // but the headings, the scroll range and the current cell follow it only
    // at releaseLayout(), once for every change made meanwhile: a caller that
    // changes the model many times before anything is painted pays for one
    // layout. The view ends as if it had followed every change, and the model
    // reads the same meanwhile: where following could have moved the view
    // (scrolled away from its top-left corner, or a current cell that the
    // corner does not show), it follows at once. Hold only between two
    // paints: what is painted while held may show an earlier shape.
    void holdLayout();
    void releaseLayout();

    // Paints the whole grid again (after a change of the highlight rules).
    void repaintCells();
    // Paints the whole grid again after a key that moves between rows (Page Up,
    // Page Down, End, Home, Up, Down), so that a highlight of the current row
    // follows it.
    void repaintAfterRowKey(int key);
    // The header's arrow over a column (model column) showing the direction of
    // its last sort; noSortArrow() takes it away.
    void showSortArrow(int col, bool ascending);
    void noSortArrow();

    // For the headers' painting (used by the grid's own header views).
    void drawHeaderCell(QPainter *painter, Qt::Orientation orientation, int section,
                        const QRect &rect) const;
    // For the cell painting (used by the grid's own delegate).
    void drawDataCell(QPainter *painter, const QRect &rect, const QModelIndex &index,
                      bool selected) const;

  signals:
    // A mouse button went down on the grid (cells or headings), after the grid
    // moved its current cell; pos in this widget's coordinates.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void dblClick();
    // A key went down or up on the grid or its cell editor, before the grid acts on it.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    // A key that types a character (a printable one or Backspace) went down on
    // the grid or its cell editor, after keyDown and before the grid acts on it.
    void charTyped(QChar c);
    void mouseWheelDown();
    void mouseWheelUp();
    // A row was dragged from one index to another (model rows).
    void rowMoved(int from, int to);
    // The current cell changed (model column and row).
    void cellSelected(int col, int row);
    // A heading of the fixed row was clicked: pressed and let go on the same
    // column without dragging its edge (model column).
    void headingClicked(int col);
    // A cell got new text from the cell editor.
    void cellEdited(int col, int row);

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    friend class GridViewDelegate;

    void onModelReset();
    void onModelCurrentChanged();
    bool layoutMayWait();
    bool currentCellShowsAtCorner() const;
    void followModel();
    void syncFromModel();
    void onViewCurrentChanged(const QModelIndex &current);
    void onScrolled(int value);
    void onSectionMoved(int logical, int oldvisual, int newvisual);
    void onSectionResized(int logical, int oldsize, int newsize);
    void applyShape();
    void stretchLastSection();
    void pushTopRow();
    void watchEditor(QLineEdit *editor);
    void runDrawCellHandler(QPainter *painter, int col, int row, const QRect &rect, bool selected,
                            bool inviewport) const;

    GridView(GridModel *shown, QWidget *parent);

    std::unique_ptr<GridModel> ownGrid_;  // none when the model is kept elsewhere
    GridModel &grid_;
    GridModelAdapter *adapter_ = nullptr;
    GridViewHeader *columnHeader_ = nullptr;
    bool stretchLast_ = false;
    int headingPressed_ = -1;      // header section under the button, while it is down
    bool headingResized_ = false;  // a column was sized since that press
    GridViewHeader *rowHeader_ = nullptr;
    std::vector<int> colWidths_;
    int defaultColWidth_ = 64;
    int rowHeight_ = 24;
    DrawCellHandler onDrawCell_;
    // The open cell editor, a QLineEdit (cellEditor()); kept as a plain object,
    // since its events reach eventFilter also while it is being destroyed.
    QPointer<QObject> editor_;

    // Painting state while the draw-cell handler runs.
    mutable QPainter *painter_ = nullptr;
    mutable QRect paintRect_;
    mutable int paintCol_ = -1;
    mutable int paintRow_ = -1;
    mutable bool paintInViewport_ = false;

    bool modelDriving_ = false;  // the view follows the model
    bool viewDriving_ = false;   // the model follows the view
    bool shaping_ = false;       // widths being applied by the grid itself
    int lastTopRow_ = -1;
    bool layoutHeld_ = false;
    bool shapeBehind_ = false;    // the headings and widths wait for the model's shape
    bool currentBehind_ = false;  // the current cell and scrolling wait for the model's
};

}  // namespace ondalis
