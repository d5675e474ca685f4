// The lists of what changed between two schedules (station/schedulediff.h)
// shown as result grids: each broadcast a row with the cells the query shows of
// a record, so that the lists read, save and sort as a query's result does.
#pragma once

#include <string>
#include <vector>


namespace ondalis {

class GridModel;

// The result grid (setupResultGrid) holding one row per record, numbered.
void fillResultGrid(GridModel &grid, const std::vector<std::string> &records);

}  // namespace ondalis
