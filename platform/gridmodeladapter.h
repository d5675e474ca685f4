// GridModelAdapter: shows a GridModel to Qt's item views. The model's fixed title
// row and column are not items: row 0 becomes the horizontal header and column 0
// the vertical header while they are fixed, so the view's rows and columns are
// the model's from fixedRows() and fixedCols() on. The adapter reads the model's
// shape again only when the model says it changed (reset), so a view asks
// nothing of the model that costs more than one cell.
#pragma once

#include <QAbstractTableModel>

#include "grid/gridmodel.h"

namespace ondalis {

class GridModelAdapter : public QAbstractTableModel {
    Q_OBJECT
  public:
    GridModelAdapter(GridModel &grid, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void setEditable(bool on) { editable_ = on; }
    bool editable() const { return editable_; }

    // The fixed rows and columns the view was last told about.
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    // Model cell of a view index and back (an invalid index outside the items).
    int modelRow(int viewrow) const { return viewrow + fixedRows_; }
    int modelCol(int viewcol) const { return viewcol + fixedCols_; }
    QModelIndex indexOfCell(int col, int row) const;

    // The model's shape changed: every view reads everything again.
    void refresh();
    // The cells of the rectangle got new text.
    void cellsChanged(int c1, int r1, int c2, int r2);

  signals:
    // A cell changed through the view's editor.
    void cellEdited(int col, int row);

  private:
    GridModel &grid_;
    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    bool editable_ = false;
};

}  // namespace ondalis
