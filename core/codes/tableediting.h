// The rules that the editable tables share (the code table editor, the city
// table and the objects inspector's lists): the row numbers in column 0, the
// empty row kept at the end for a new entry, sorting by a heading or the
// current column, and the search box's new search and "Find next".
//
// Every table here has one title row (row 0, the headings) and its data rows
// from row 1; the row numbers live in column 0.
#pragma once

#include <string>

#include "grid/gridmodel.h"

namespace ondalis {

// The text the search boxes show while nothing was typed.
inline constexpr const char *kSearchPlaceholder = "Search";

// The search mode of the choices "Match", "Initial", "Includ." (0, 1, 2);
// any other index leaves the search included.
SearchMode searchModeOfChoice(int index);

// Writes 1, 2, 3 ... into column 0 of the data rows.
void renumberRows(GridModel &grid);

// Keeps an empty row at the end for a new entry: when the key cell (keycol) of
// the last row holds text, appends an empty row and renumbers. True when a row
// was appended.
bool appendNewEntryRow(GridModel &grid, int keycol);

// The heading row fixed again after a load or sort released it: one fixed row
// (the grid's StartDatarow) when the table has more than one row.
void restoreHeaderRow(GridModel &grid);

// The direction of the next heading sort: SortedUp becomes SortedDown, anything
// else SortedUp.
SortMode flippedSortMode(SortMode mode);

// A click on a heading: the direction flips, the data rows are sorted by the
// column, the heading row is fixed again, the first visible row stays and the
// rows are renumbered.
void sortByHeading(GridModel &grid, int col);
// "Sort": the data rows sorted by the current column in the grid's direction,
// the heading row fixed again and the rows renumbered.
void sortCurrentColumn(GridModel &grid);

// "Insert Row" and "Delete Row" on the current row, then the rows renumbered.
// Deleting keeps the row's text as the undo string.
void insertRowAtCurrent(GridModel &grid);
void deleteCurrentRow(GridModel &grid);

// A new search for text in the current column: row 1 becomes current, then the
// first match below it becomes the current and first visible row. The row
// found, or -1 (row 1 itself is never found: the search starts below it).
int startSearch(GridModel &grid, const std::string &text);
// "Find next": the first match below the current row becomes the current and
// first visible row. The row found, or -1 (nothing moves).
int findNext(GridModel &grid, const std::string &text);

// Puts the found row in place as current and first visible row; -1 does nothing.
void showFoundRow(GridModel &grid, int row);

}  // namespace ondalis
