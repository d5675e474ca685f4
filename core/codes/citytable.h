// The city coordinates table: coord.dat in the program directory, one city a
// line as City "," ITU "," Longitude "," Latitude (no quoting; the coordinates
// are kept as typed), shown in columns 1 to 4 below the headings, the row
// numbers in column 0.
#pragma once

#include <string>

#include "grid/gridmodel.h"

namespace ondalis {

inline constexpr const char *kCityFile = "coord.dat";

// Five columns (row number, City, ITU, Longitude, Latitude); files read into
// and written from columns 1 to 4 of rows 1 onwards with "," between the fields.
void setupCityTable(GridModel &grid);

// Loads coord.dat (path) as every showing of the table does: headings written
// and fixed when there are data rows (a missing file gives one empty data row,
// an empty file none), row 1 current, then the first row below it whose City
// contains chosencity (any letter case) becomes current and first visible, and
// the rows are numbered. The grid keeps searching "included" afterwards. The
// row found, or -1.
int openCityTable(GridModel &grid, const std::string &path, const std::string &chosencity);

// The City of the current row (cut at 255): what the table keeps on OK.
std::string chosenCity(const GridModel &grid);

// True when the row's ITU cell equals the ITU cell of the current row: the
// number column marks every city of the current row's country.
bool sameCountryAsCurrent(const GridModel &grid, int row);

}  // namespace ondalis
