#include "codetableeditor.h"

#include <QLineEdit>

#include "codes/codetable.h"
#include "codes/tableediting.h"
#include "controlstyle.h"
#include "gridsearchbox.h"
#include "gridview.h"
#include "handler.h"
#include "rownumberwidth.h"

namespace ondalis {

CodeTableEditor::CodeTableEditor(QWidget *parent)
    : TableEditorWindow("services", "Services", 3,
                        {QColor(255, 0, 0), QColor(192, 192, 192), QColor(0, 255, 255)}, parent) {
    setupCodeTable(tableGrid->grid());
    tableGrid->setDefaultColWidth(200);
}

void CodeTableEditor::activate() {
    applySuiteLook(this, true);
    // Cleared because the reload replaces whatever an earlier showing left in the grid.
    changed = false;
    GridModel &grid = tableGrid->grid();
    const int found = openCodeTable(grid, tableFile, chosenCode);
    search->applySearchMode();
    showFoundRow(grid, found);
    renumberRows(grid);
    fitColumns();
    if (chosenCode.empty()) searchEdit->setText(kSearchPlaceholder);
}

void CodeTableEditor::fitColumns() {
    tableGrid->setColWidth(0, rowNumberWidth(*tableGrid, 20));
    tableGrid->setColWidth(1, 70);
    // The 130 covers the 70 of the code column and 60 for the row numbers: a grid 600 wide gives
    // 470 here.
    tableGrid->setColWidth(2, tableGrid->width() - 130);
}

void CodeTableEditor::keepChoice() {
    chosenCode = ondalis::chosenCode(tableGrid->grid());
}

void CodeTableEditor::showEvent(QShowEvent *event) {
    TableEditorWindow::showEvent(event);
    handler([this] { activate(); })();
}

void CodeTableEditor::resizeEvent(QResizeEvent *event) {
    TableEditorWindow::resizeEvent(event);
    fitColumns();
}

}  // namespace ondalis
