// The width of a table's row-number column: the designed width, or more when
// the last row number does not fit it in the grid's font.
#pragma once

namespace ondalis {

class GridView;

int rowNumberWidth(const GridView &grid, int designed);

}  // namespace ondalis
