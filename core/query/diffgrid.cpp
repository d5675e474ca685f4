#include "query/diffgrid.h"

#include <array>
#include <span>
#include <string_view>

#include "grid/gridmodel.h"
#include "query/query.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

void fillRows(GridModel &grid, std::size_t count, auto &&recordOf) {
    GridUpdateBlock block(grid);
    setupResultGrid(grid);
    grid.setRowCount(static_cast<int>(count) + 1);
    std::array<std::string_view, kResultColumnCount> texts;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view record = recordOf(i);
        for (int c = rcFreq; c < kResultColumnCount; ++c) texts[c] = resultCell(record, c);
        grid.setRowCells(static_cast<int>(i) + 1, rcFreq,
                         std::span<const std::string_view>(texts).subspan(rcFreq));
    }
    grid.numberRows(rcNumber);
}

}  // namespace

void fillResultGrid(GridModel &grid, const std::vector<std::string> &records) {
    fillRows(grid, records.size(), [&](std::size_t i) { return std::string_view(records[i]); });
}

void fillMovedGrid(GridModel &grid, const std::vector<MovedBroadcast> &moved) {
    GridUpdateBlock block(grid);
    fillRows(grid, moved.size(), [&](std::size_t i) { return std::string_view(moved[i].after); });
    grid.setColCount(kOldKhzColumn + 1);
    grid.setCell(kOldKhzColumn, 0, "Old kHz");
    for (std::size_t i = 0; i < moved.size(); ++i)
        grid.setCell(kOldKhzColumn, static_cast<int>(i) + 1,
                     std::string(resultCell(moved[i].before, rcFreq)));
}

}  // namespace ondalis
