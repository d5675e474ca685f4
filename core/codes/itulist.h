// The ITU country picker's list: itu.lst (lines code "|" country name) with the
// code in the fixed column 0 and the name in column 1, one row a line and one
// empty row after the last; read once, never written.
#pragma once

#include <string>

#include "grid/gridmodel.h"

namespace ondalis {

// Fills the grid from the file: each line cut at 255 characters, its first
// field the code and its second the name (text after a second "|" is left
// out; a line without "|" is all code), then the empty row. A file that cannot
// be opened raises IoError and leaves the list as one empty row.
void loadItuList(GridModel &grid, const std::string &path);

// The first row from `from` on whose country name contains text, letter case
// ignored (ASCII); -1 when none does. An empty text matches no row; the search
// does not wrap around.
int findCountry(const GridModel &grid, const std::string &text, int from);

}  // namespace ondalis
