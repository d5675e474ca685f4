// Search, Remove and Extract on a grid's current column, as the search window
// runs them on the result table, with the backup copy that undoes the last
// Remove or Extract.
//
// Matching: the search text and the cell are both upper-cased (ASCII letters
// only) and the cell matches when the text occurs anywhere in it. Row 0, the
// heading row, is never searched, removed or extracted.
#pragma once

#include <string>
#include <string_view>

#include "grid/gridmodel.h"

namespace ondalis {

// True when the upper-cased text occurs in the upper-cased cell. An empty text
// matches nothing.
bool searchMatch(std::string_view cell, std::string_view text);

// The first row below the current row, in the current column, that matches;
// -1 when none does (or the text is empty).
int searchDown(const GridModel &grid, std::string_view text);
// The first row above the current row, down to row 1, that matches; -1 when
// none does (also from row 0 or 1, or with an empty text).
int searchUp(const GridModel &grid, std::string_view text);

// Copies the grid's row count, column count, fixed rows, the cells of rows 1
// onward (row 0 is not copied) and the current cell into backup.
void backupGrid(const GridModel &grid, GridModel &backup);
// Puts the rows of a backup back: row count, fixed rows, the cells of rows 1
// onward and the current cell. Row 0 of the grid keeps its cells.
void restoreGrid(GridModel &grid, const GridModel &backup);

// Drops, in one pass, every data row whose cell in the current column matches
// (remove true) or does not match (remove false); the kept rows keep their
// order and row 0 stays. Returns the number of rows dropped. Sends one
// notification. An empty text drops nothing.
int compactGrid(GridModel &grid, std::string_view text, bool remove);

}  // namespace ondalis
