// CityCoordTable: the city coordinates table. Keeps coord.dat (city, ITU
// code, longitude, latitude) in a table like the code table editor's; a double
// click in the City or ITU column picks the row's ITU code from itu.lst through
// the code table editor. No command opens it: the objects inspector shows it.
#pragma once

#include <functional>
#include <string>

#include "tableeditorwindow.h"

namespace ondalis {

class CodeTableEditor;

class CityCoordTable : public TableEditorWindow {
    Q_OBJECT
  public:
    explicit CityCoordTable(QWidget *parent = nullptr);

    // After OK the City of the current row; the next showing is positioned on
    // the first row below row 1 whose City contains it.
    std::string chosenCity;

    // "Use as my location" on the table's menu: the City of the current row
    // is handed here (the main window makes it the listener's place).
    QAction *useAsLocationAction;
    std::function<void(const std::string &city)> onUseAsLocation;

    // The editor that picks ITU codes.
    void setCodeTableEditor(CodeTableEditor *editor) { codeTableEditor_ = editor; }

    // Every showing: the suite's colours, coord.dat loaded and positioned on
    // chosenCity, the rows numbered.
    void activate();
    // The ITU code of the current row picked in the code table editor (City and
    // ITU columns only).
    void pickItuCode();
    void fitColumns();

  protected:
    void keepChoice() override;
    void drawCell(int col, int row) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    CodeTableEditor *codeTableEditor_ = nullptr;
};

}  // namespace ondalis
