// TBands: the band window. Its table is the only copy of the band presets in
// memory: the main window's band selector lists the names of its rows and reads
// a chosen band's limits from it by position.
//
// What the main window uses:
//   - construct it with the band selector (ComboBox1), or call
//     setbandselector(): the selector's items become the band names, the empty
//     new-band row included, now and after every "Done";
//   - exec() from "Bands setup" (the result is not needed);
//   - bandlimits(i) in ComboBox1Select: the limits of item i (cells (1, i + 1)
//     and (2, i + 1) of the grid), empty texts for an empty or missing band.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <utility>

#include "bandfile.h"

class QAction;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class TBands : public QDialog {
    Q_OBJECT
  public:
    explicit TBands(QComboBox *bandselector = nullptr, QWidget *parent = nullptr);

    // The main window's band selector; fills it from the table at once.
    void setbandselector(QComboBox *selector);
    // The selector's entries: the name of every band row, new-band row included.
    QStringList bandnames() const;
    // The lower and upper limit of selector entry i (counted from 0).
    std::pair<QString, QString> bandlimits(int item) const;
    // A cell of the grid as the window shows it: row 0 is the header, the bands
    // follow from row 1; outside the table the empty text.
    QString Cells(int col, int row) const;
    const BandTable &table() const { return table_; }

    QTableWidget *StringGrid1;
    QPushButton *Button1;   // "Done"
    QPushButton *Button2;   // "Cancel"
    QPlainTextEdit *Memo1;  // hidden: the cells of the last deleted row
    QMenu *PopupMenu1;
    QAction *Deleterow1;  // "Delete row", Ctrl+D
    QAction *Undo1;       // "Undo"

    void FormCreate();
    void StringGrid1KeyUp();
    void Button1Click();
    void Deleterow1Click();
    void Undo1Click();

    // Writes bands.ini from the table and refills the band selector.
    void savefile();
    // Puts a band into grid row index (1 = first band), moving the rows from
    // there on down by one.
    void Insertrow(int index, const QStringList &cells);

    // Closing by the frame or Esc writes nothing and gives Cancel.
    void reject() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    friend class BandCellDelegate;

    void loadfile(const std::string &path);
    void showtable();
    void fillselector();
    void cellchanged(QTableWidgetItem *item);
    void watcheditor(QWidget *editor);

    BandTable table_;
    QComboBox *selector_ = nullptr;
};
