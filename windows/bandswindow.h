// BandsWindow: the band window. Its table is the only copy of the band presets in
// memory: the main window's band selector lists the names of its rows and reads
// a chosen band's limits from it by position.
//
// What the main window uses:
//   - construct it with the band selector (bandSelector), or call
//     setBandSelector(): the selector's items become the band names, the empty
//     new-band row included, now and after every "Done";
//   - exec() from "Bands setup" (the result is not needed);
//   - bandLimits(i) in onBandSelected: the limits of item i (cells (1, i + 1)
//     and (2, i + 1) of the grid), empty texts for an empty or missing band.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <utility>

#include "station/bandfile.h"

class QAction;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace ondalis {

class BandsWindow : public QDialog {
    Q_OBJECT
  public:
    explicit BandsWindow(QComboBox *bandselector = nullptr, QWidget *parent = nullptr);

    // The main window's band selector; fills it from the table at once.
    void setBandSelector(QComboBox *selector);
    // The selector's entries: the name of every band row, new-band row included.
    QStringList bandNames() const;
    // The lower and upper limit of selector entry i (counted from 0).
    std::pair<QString, QString> bandLimits(int item) const;
    // A cell of the grid as the window shows it: row 0 is the header, the bands
    // follow from row 1; outside the table the empty text.
    QString cellText(int col, int row) const;
    const BandTable &table() const { return table_; }

    QTableWidget *bandGrid;
    QPushButton *doneButton;         // "Done"
    QPushButton *cancelButton;       // "Cancel"
    QPlainTextEdit *deletedRowMemo;  // hidden: the cells of the last deleted row
    QMenu *gridMenu;
    QAction *deleteRowAction;  // "Delete row", Ctrl+D
    QAction *undoAction;       // "Undo"

    void loadBands();
    void openNewBandRow();
    void saveAndClose();
    void deleteCurrentRow();
    void undoDelete();

    // Writes bands.ini from the table and refills the band selector.
    void saveFile();
    // Puts a band into grid row index (1 = first band), moving the rows from
    // there on down by one.
    void insertRow(int index, const QStringList &cells);

    // Closing by the frame or Esc writes nothing and gives Cancel.
    void reject() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    friend class BandCellDelegate;

    void loadFile(const std::string &path);
    void showTable();
    void fillSelector();
    void storeCell(QTableWidgetItem *item);
    void watchEditor(QWidget *editor);

    BandTable table_;
    QComboBox *selector_ = nullptr;
};

}  // namespace ondalis
