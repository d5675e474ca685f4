// The code table editor's table: a code list (lines code "|" meaning, the
// format of the code translator) in columns 1 and 2 below the headings "Code"
// and "Meaning", the row numbers in column 0.
#pragma once

#include <string>

#include "grid/gridmodel.h"

namespace ondalis {

// The grid as the editor uses it: three columns (row number, code, meaning),
// files read into and written from columns 1 and 2 of rows 1 onwards with "|"
// between the fields.
void setupCodeTable(GridModel &grid);

// The name that ensureListFile gets for a table file: the file-name part of
// the path with its first ".lst", in any letter case, cut out.
std::string listStemOfTable(const std::string &tablefile);

// Loads the table file into the grid as every showing of the editor does: the
// table emptied, a missing list replaced by its first-run default (".1st"), the
// file loaded (a file that cannot be opened gives one empty data row), the
// headings written and fixed when there are data rows, row 1 current. The
// grid then searches exactly, and the result is the row below row 1 whose code
// is chosencode, or -1. The row found is not made current here: the caller does
// that after its own search settings have been applied.
int openCodeTable(GridModel &grid, const std::string &tablefile, const std::string &chosencode);

// The code of the current row (cut at 255): what the editor hands back on OK.
std::string chosenCode(const GridModel &grid);

}  // namespace ondalis
