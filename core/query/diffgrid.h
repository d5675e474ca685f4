// The lists of what changed between two schedules (station/schedulediff.h)
// shown as result grids: each broadcast a row with the cells the query shows of
// a record, so that the lists read, save and sort as a query's result does.
#pragma once

#include <string>
#include <vector>

#include "station/schedulediff.h"

namespace ondalis {

class GridModel;

// The result grid (setupResultGrid) holding one row per record, numbered.
void fillResultGrid(GridModel &grid, const std::vector<std::string> &records);
// The same for the moved broadcasts: the rows of their new records, with one
// column more behind "Service", "Old kHz", the kHz each moved from (so that it
// stays with its row through a sort).
inline constexpr int kOldKhzColumn = 11;
void fillMovedGrid(GridModel &grid, const std::vector<MovedBroadcast> &moved);

}  // namespace ondalis
