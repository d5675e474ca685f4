// Tsearchform: the search window over the main window's result table. On the
// table's current column it searches down or up (mode 0, Search), removes the
// matching rows (mode 1, Remove) or keeps only them (mode 2, Extract); the last
// Remove or Extract can be undone from a hidden backup copy.
//
// What the main window uses:
//   - setgrid(Stringgrid1->grid()) once; setshowrow() with what makes a row
//     current and visible in the widget (the search sets the table's TopRow
//     and Row first, so a view that follows the model needs nothing more);
//   - setmode(1 or 2) before showing it for Remove or Extract (Search shows it
//     as it is: every close brings the mode back to 0); then show();
//   - FormActivate() to hand it a new current cell while it is visible.
#pragma once

#include <QDialog>
#include <functional>

#include "myGrid1class.h"

class QLabel;
class QLineEdit;
class QPushButton;

class Tsearchform : public QDialog {
    Q_OBJECT
  public:
    enum Mode { modeSearch = 0, modeRemove = 1, modeExtract = 2 };

    explicit Tsearchform(QWidget *parent = nullptr);

    void setgrid(MyGridModel &grid) { grid_ = &grid; }
    void setshowrow(std::function<void(int row)> showrow) { showrow_ = std::move(showrow); }

    int mode() const { return mode_; }
    // A new mode relabels the window at once, also while it is shown.
    void setmode(int mode);
    bool undoavailable() const { return undoavailable_; }

    QLabel *Label2;              // "Field: " + heading of the current column
    QLineEdit *Edit1;            // the text to look for
    QLabel *Label1;              // "Not found", red, hidden
    QPushButton *BitBtn1;        // "Dwn" / "Do"
    QPushButton *BitBtn2;        // "Up" / "Undo"
    QPushButton *BitBtn3;        // "Done"
    MyGridModel StringGridback;  // hidden: the table before the last Remove or Extract

    void FormActivate();
    void FormClose();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

  private:
    void relabel();
    void showrow(int row);

    MyGridModel *grid_ = nullptr;
    std::function<void(int)> showrow_;
    int mode_ = modeSearch;
    bool undoavailable_ = false;
};
