// ItuCodePicker: the ITU country code picker. Lists the codes and country names of
// itu.lst (read once, when the window is made) and lets the user pick one by
// searching the names. The main window shows it modally from its ITU box and,
// on mrOk, reads chosenCode.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace ondalis {

class GridView;

class ItuCodePicker : public QDialog {
    Q_OBJECT
  public:
    // Reads itu.lst from the program directory; a list that cannot be read is
    // reported and leaves the list empty.
    explicit ItuCodePicker(QWidget *parent = nullptr);

    GridView *countryGrid;          // code (fixed column) and country name
    QPushButton *okButton;          // "Ok"
    QPushButton *cancelButton;      // "Cancel"
    QLineEdit *searchEdit;          // "Search"
    QPushButton *searchNextButton;  // "Search for next"

    // The code of the current row when "Ok" was pressed last.
    std::string chosenCode;

    // The country search from a row: the first row from there whose name
    // contains the box's text (letter case ignored) becomes the current and
    // first visible row; nothing moves when none does.
    void searchFrom(int row);
    // "Ok": chosenCode := the current row's code; closes with OK.
    void acceptCode();

    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

}  // namespace ondalis
