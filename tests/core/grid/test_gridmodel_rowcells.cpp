// Writing a run of cells of one row at once (setRowCells): the cells it sets,
// the cells it leaves, hidden columns, and the one notification it sends.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "grid/gridmodel.h"

using namespace ondalis;

namespace {

struct Notices {
    int reset = 0, cells = 0;
    std::vector<int> rect;
};

void listen(GridModel &g, Notices &n) {
    g.setListener({[&n] { ++n.reset; },
                   [&n](int c1, int r1, int c2, int r2) {
                       ++n.cells;
                       n.rect = {c1, r1, c2, r2};
                   },
                   nullptr});
}

std::vector<std::string> row(const GridModel &g, int r, int cols) {
    std::vector<std::string> v;
    for (int c = 0; c < cols; ++c) v.emplace_back(g.cell(c, r));
    return v;
}

}  // namespace

TEST(GridRowCells, SetsTheRunAndLeavesTheOtherCells) {
    GridModel g;  // 5 x 5
    for (int c = 0; c < 5; ++c) g.setCell(c, 2, "old" + std::to_string(c));
    const std::vector<std::string_view> texts{"a", "", "a text longer than a short string"};
    g.setRowCells(2, 1, texts);
    EXPECT_EQ(row(g, 2, 5), (std::vector<std::string>{
                                "old0", "a", "", "a text longer than a short string", "old4"}));
    // Texts of the old lengths and of other lengths over the same cells.
    const std::vector<std::string_view> again{"b", "x", "A TEXT LONGER THAN A SHORT STRING"};
    g.setRowCells(2, 1, again);
    EXPECT_EQ(row(g, 2, 5), (std::vector<std::string>{
                                "old0", "b", "x", "A TEXT LONGER THAN A SHORT STRING", "old4"}));
    g.setRowCells(2, 1, texts);
    // A row that never had cells, the run reaching past the last column: the
    // cells are kept as setCell keeps them, neither shown nor counted.
    const std::vector<std::string_view> wide{"x", "y", "z"};
    g.setRowCells(4, 3, wide);
    EXPECT_EQ(row(g, 4, 6), (std::vector<std::string>{"", "", "", "x", "y", "z"}));
    EXPECT_EQ(g.colCount(), 5);
    EXPECT_EQ(g.rowText(4), "\r\n\r\n\r\nx\r\ny\r\n");
    // Written the same way as cell by cell.
    GridModel h;
    for (int c = 0; c < 5; ++c) h.setCell(c, 2, "old" + std::to_string(c));
    h.setCell(1, 2, "a");
    h.setCell(2, 2, "");
    h.setCell(3, 2, "a text longer than a short string");
    EXPECT_EQ(g.rowText(2), h.rowText(2));
}

TEST(GridRowCells, OutsideTheGridNothingHappens) {
    GridModel g;
    Notices n;
    listen(g, n);
    const std::vector<std::string_view> texts{"a", "b"};
    for (auto [r, c] : std::vector<std::pair<int, int>>{{-1, 0}, {5, 0}, {99, 1}, {1, -1}})
        g.setRowCells(r, c, texts);
    g.setRowCells(1, 1, std::span<const std::string_view>());
    EXPECT_EQ(n.cells + n.reset, 0);
    for (int r = 0; r < g.rowCount(); ++r)
        EXPECT_EQ(row(g, r, 5), std::vector<std::string>(5)) << "row " << r;
}

TEST(GridRowCells, OneNotificationForTheRun) {
    GridModel g;
    Notices n;
    listen(g, n);
    const std::vector<std::string_view> texts{"a", "b", "c"};
    g.setRowCells(3, 1, texts);
    EXPECT_EQ(n.cells, 1);
    EXPECT_EQ(n.rect, (std::vector<int>{1, 3, 3, 3}));
    // Sent again for the same texts; cut to the shown columns.
    g.setRowCells(3, 3, texts);
    EXPECT_EQ(n.cells, 2);
    EXPECT_EQ(n.rect, (std::vector<int>{3, 3, 4, 3}));
    // Inside a block: bounded together with the other changes.
    {
        GridUpdateBlock block(g);
        g.setRowCells(1, 0, texts);
        g.setCell(4, 4, "z");
        EXPECT_EQ(n.cells, 2);
    }
    EXPECT_EQ(n.cells, 3);
    EXPECT_EQ(n.rect, (std::vector<int>{0, 1, 4, 4}));
    EXPECT_EQ(n.reset, 0);
}
