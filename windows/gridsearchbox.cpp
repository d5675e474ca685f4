#include "gridsearchbox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "codes/tableediting.h"
#include "gridview.h"
#include "handler.h"
#include "latin1.h"
#include "radiogroup.h"
#include "searchplaceholder.h"

namespace ondalis {

GridSearchBox::GridSearchBox(QWidget *window, GridView *grid) : QObject(window), grid_(grid) {
    searchEdit = new QLineEdit(kSearchPlaceholder, window);
    searchEdit->setObjectName("Edit2");
    searchEdit->setToolTip("Type what you want to search ");
    new SearchPlaceholder(searchEdit);

    findNextButton = new QPushButton(window);
    findNextButton->setObjectName("BitBtn1");
    findNextButton->setIcon(window->style()->standardIcon(QStyle::SP_ArrowDown));
    findNextButton->setToolTip("Find next occurrence");
    findNextButton->setAutoDefault(false);
    findNextButton->setEnabled(false);

    modeGroup = new RadioGroup(QString(), {"Match", "Initial", "Includ."}, 2, window);
    modeGroup->setObjectName("RadioGroup1");
    modeGroup->setToolTip("Search modes: Matching, Initial position or Included");
    modeGroup->setItemIndex(2);

    // Connected after the initial text and mode are set, so building the controls starts no
    // search.
    connect(searchEdit, &QLineEdit::textChanged, this, handler([this] { startNewSearch(); }));
    connect(findNextButton, &QPushButton::clicked, this, handler([this] { findNextMatch(); }));
    connect(modeGroup, &RadioGroup::itemIndexChanged, this, handler([this] { applySearchMode(); }));
    connect(grid_, &GridView::cellSelected, this, [this] { clearMark(); });
}

bool GridSearchBox::showsPlaceholder() const {
    return SearchPlaceholder::shows(searchEdit);
}

std::string GridSearchBox::searchText() const {
    return toLatin1(searchEdit->text());
}

void GridSearchBox::clearMark() {
    if (markedRow_ < 0) return;
    markedCol_ = markedRow_ = -1;
    grid_->repaintCells();
}

void GridSearchBox::startNewSearch() {
    clearMark();
    findNextButton->setEnabled(false);
    GridModel &grid = grid_->grid();
    const int found = startSearch(grid, searchText());
    if (found >= 0) {
        findNextButton->setEnabled(true);
        // Set after startSearch has returned, so a cellSelected emitted during the search cannot
        // wipe the new mark.
        markedCol_ = grid.col();
        markedRow_ = found;
    }
    grid_->repaintCells();
}

void GridSearchBox::findNextMatch() {
    // Disabled first, so a miss leaves the button off until a new search finds something.
    findNextButton->setEnabled(false);
    clearMark();
    if (findNext(grid_->grid(), searchText()) >= 0) findNextButton->setEnabled(true);
    grid_->repaintCells();
}

void GridSearchBox::applySearchMode() {
    grid_->grid().setSearchMode(searchModeOfChoice(modeGroup->itemIndex()));
    // Without this check a mode change would search for the placeholder's own text.
    if (!showsPlaceholder()) startNewSearch();
}

bool GridSearchBox::paintMarkedCell(int col, int row) {
    // For other cells false leaves the drawing to the caller; the (-1, -1) of no mark matches no
    // real cell.
    if (col != markedCol_ || row != markedRow_) return false;
    QFont bold = grid_->font();
    bold.setBold(true);
    grid_->paintCell(toQString(grid_->cell(col, row)), col, row, bold, QColor(255, 0, 0),
                     grid_->cellBackground());
    return true;
}

}  // namespace ondalis
