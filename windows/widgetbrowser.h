// WidgetBrowser: the objects inspector, a tool window that lists every
// window of the program and the controls placed directly on each, and lets the
// user show, hide, move, resize, enable, disable, recolour and change the font
// of them while the program runs. "Save" writes the windows list to
// Objects.csv. Nothing it changes is stored.
//
// The program hands it its windows (setWindowSource) and runs listObjects()
// before showing it.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <vector>

class QColorDialog;
class QFontDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ondalis {

class GridSearchBox;
class GridView;
class RadioGroup;

class WidgetBrowser : public QDialog {
    Q_OBJECT
  public:
    explicit WidgetBrowser(QWidget *parent = nullptr);

    GridView *controlsList;       // one row per control
    GridView *windowsList;        // one row per window
    GridView *objectMap;          // hidden: gives sorted rows their objects back
    QLabel *windowCountLabel;     // "Windows: " and the count
    QLabel *label2;               // "Label2"
    GridSearchBox *search;        // the controls list's search
    QLineEdit *searchEdit;        // "Search"
    QPushButton *findNextButton;  // "Find next"
    RadioGroup *searchModeGroup;  // "Match", "Initial", "Includ."
    QPushButton *doneButton;      // "Done"
    QPushButton *saveButton;      // "Save"
    QTimer *repaintTimer;         // repaints the controls list every second
    QColorDialog *colorDialog;
    QFontDialog *fontDialog;

    // The windows of the program in the program's order, hidden ones included;
    // without a source, the application's top-level windows.
    void setWindowSource(std::function<std::vector<QWidget *>()> source);

    // Fills both lists from the live windows and controls and starts the
    // repaint timer.
    void listObjects();
    // "Save": the windows list, in its current order, to Objects.csv in the
    // program directory.
    void saveObjectsFile();

    // The window or control a row of the lists stands for (null for none or a
    // window that has gone).
    QWidget *windowOfRow(int row) const;
    QWidget *controlOfRow(int row) const;

    // A click on a cell of either list, a key released on it, a press on a
    // heading (which sorts the list by that column).
    void onWindowsListClicked();
    void onWindowsListKeyUp();
    void onControlsListClicked();
    void onControlsListKeyUp();
    void sortWindowsList(int col);
    void sortControlsList(int col);

  protected:
    void hideEvent(QHideEvent *event) override;

  private:
    std::vector<QWidget *> programWindows() const;
    // The text of the current cell, as typed so far when it is being edited.
    std::string currentText(const GridView &list) const;
    void drawWindowsCell(int col, int row);
    void drawControlsCell(int col, int row);
    void paintCurrentRow(GridView &list, int col, int row);
    void chooseColor(QWidget *control);
    void chooseFont(QWidget *control);

    std::function<std::vector<QWidget *>()> windowSource_;
    std::vector<QPointer<QWidget>> windows_;
    std::vector<QPointer<QWidget>> controls_;
    // Per list row: the index of its object in windows_ or controls_, -1 for none.
    std::vector<int> windowRows_;
    std::vector<int> controlRows_;
};

}  // namespace ondalis
