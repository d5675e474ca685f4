#include "citycoordtable.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "base/programdir.h"
#include "codes/citytable.h"
#include "codetableeditor.h"
#include "controlstyle.h"
#include "gridsearchbox.h"
#include "gridview.h"
#include "handler.h"
#include "latin1.h"
#include "modalresult.h"
#include "rownumberwidth.h"

namespace ondalis {

namespace {
const QColor kMarkGrey(221, 221, 221);
}

CityCoordTable::CityCoordTable(QWidget *parent)
    : TableEditorWindow("Citycoordtable", "Cities coordinates", 5,
                        {QColor(202, 0, 0), QColor(250, 231, 124), kMarkGrey}, parent) {
    setupCityTable(tableGrid->grid());
    tableGrid->setDefaultColWidth(100);
    saveButton->setToolTip("Save the changest to the table");
    findNextButton->setToolTip("Next");
    connect(tableGrid, &GridView::dblClick, this, handler([this] { pickItuCode(); }));
    // Beyond the original table: the current row's city as the listener's place.
    tableMenu->addSeparator();
    useAsLocationAction = tableMenu->addAction(QStringLiteral("Use as my location"));
    useAsLocationAction->setObjectName(QStringLiteral("useAsLocationAction"));
    connect(useAsLocationAction, &QAction::triggered, this, handler([this] {
                if (onUseAsLocation) onUseAsLocation(ondalis::chosenCity(tableGrid->grid()));
            }));
}

void CityCoordTable::activate() {
    applySuiteLook(this, false);
    changed = false;
    tableFile = programDir() + kCityFile;
    openCityTable(tableGrid->grid(), tableFile, chosenCity);
    fitColumns();
}

// Column 0 is measured from the grid's row numbers, so activate calls this only after the table is
// loaded.
void CityCoordTable::fitColumns() {
    tableGrid->setColWidth(0, rowNumberWidth(*tableGrid, 30));
    tableGrid->setColWidth(1, 200);
    tableGrid->setColWidth(2, 40);
    tableGrid->setColWidth(3, 80);
    tableGrid->setColWidth(4, 80);
}

void CityCoordTable::pickItuCode() {
    GridModel &grid = tableGrid->grid();
    if (!codeTableEditor_ || (grid.col() != 1 && grid.col() != 2)) return;
    const int row = grid.row();
    codeTableEditor_->setWindowTitle("ITU Code");
    codeTableEditor_->tableFile = programDir() + "itu.lst";
    codeTableEditor_->chosenCode = grid.cell(2, row);
    // The editor is also the Services window, whose headings sort as they did.
    codeTableEditor_->firstHeadingSortAscends = true;
    const int result = codeTableEditor_->exec();
    codeTableEditor_->firstHeadingSortAscends = false;
    if (result == mrOk) grid.setCell(2, row, codeTableEditor_->chosenCode);
}

void CityCoordTable::keepChoice() {
    chosenCity = ondalis::chosenCity(tableGrid->grid());
}

// The base class paints first, so the number column is painted over its result.
void CityCoordTable::drawCell(int col, int row) {
    TableEditorWindow::drawCell(col, row);
    if (col != 0) return;
    // The number column marks every city of the current row's country.
    const GridModel &grid = tableGrid->grid();
    tableGrid->paintCell(
        toQString(grid.cell(0, row)), 0, row, tableGrid->font(),
        tableGrid->palette().color(QPalette::Text),
        sameCountryAsCurrent(grid, row) ? kMarkGrey : tableGrid->palette().color(QPalette::Button));
}

void CityCoordTable::showEvent(QShowEvent *event) {
    TableEditorWindow::showEvent(event);
    handler([this] { activate(); })();
}

void CityCoordTable::resizeEvent(QResizeEvent *event) {
    TableEditorWindow::resizeEvent(event);
    fitColumns();
}

}  // namespace ondalis
