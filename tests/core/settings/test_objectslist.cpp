// The objects inspector's lists: filling them, the colour number, sorting with
// the objects kept, and Objects.csv.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "dbtestutil.h"
#include "settings/objectslist.h"

using namespace ondalis;

using dbtest::TempDir;
using Cells = std::vector<std::string>;

namespace {

Cells column(const GridModel &g, int col) {
    Cells out;
    for (int r = 1; r < g.rowCount(); ++r) out.emplace_back(g.cell(col, r));
    return out;
}

std::vector<WindowEntry> threeWindows() {
    return {{"MainFormTN", 10, 20, 800, 600, true},
            {"", 0, 0, 738, 285, false},
            {"ITUCodes", 5, 6, 645, 292, false}};
}

ControlEntry control(int index, const std::string &name) {
    ControlEntry e;
    e.index = index;
    e.name = name;
    e.className = "QPushButton";
    e.owner = e.parent = "services";
    e.left = 8;
    e.top = 250;
    e.width = 75;
    e.height = 25;
    e.enabled = true;
    e.visible = index != 1;
    e.color = colorNumber(240, 240, 240);
    e.fontName = "Tahoma";
    return e;
}

}  // namespace

TEST(ObjectsList, ColorNumber) {
    const struct {
        int r, g, b;
        int32_t number;
    } cases[] = {{0, 0, 0, 0},          {255, 0, 0, 255},          {0, 255, 0, 65280},
                 {0, 0, 255, 16711680}, {255, 255, 255, 16777215}, {192, 192, 192, 12632256}};
    for (const auto &c : cases) EXPECT_EQ(colorNumber(c.r, c.g, c.b), c.number);
}

TEST(ObjectsList, WindowsListRowsAndBlanks) {
    GridModel g;
    setupObjectList(g, 7);
    g.setRowCount(9);
    g.setCell(3, 8, "stale");
    fillWindowsList(g, threeWindows());
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    Cells heading;
    for (int c = 0; c <= 6; ++c) heading.emplace_back(g.cell(c, 0));
    EXPECT_EQ(heading, (Cells{"#", "Window", "x", "y", "W", "H", "Vis."}));
    EXPECT_EQ(column(g, 0), (Cells{"0", "1", "2"}));
    EXPECT_EQ(column(g, 1), (Cells{"MainFormTN", " ", "ITUCodes"}));
    EXPECT_EQ(column(g, 4), (Cells{"800", "738", "645"}));
    EXPECT_EQ(column(g, 6), (Cells{"1", "0", "0"}));
}

TEST(ObjectsList, ControlsListRows) {
    GridModel g;
    setupObjectList(g, 14);
    fillControlsList(g, {control(0, "Button1"), control(1, "Button2"), control(0, "Edit1")});
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.cell(1, 0), "Index");
    EXPECT_EQ(g.cell(11, 0), "Visible");
    EXPECT_EQ(g.cell(12, 0), "");
    EXPECT_EQ(column(g, 0), (Cells{"1", "2", "3"}));
    EXPECT_EQ(column(g, ccIndex), (Cells{"0", "1", "0"}));
    EXPECT_EQ(column(g, ccVisible), (Cells{"Yes", "No", "Yes"}));
    EXPECT_EQ(column(g, ccColor), (Cells{"15790320", "15790320", "15790320"}));
    EXPECT_EQ(g.cell(3, 1), "QPushButton");
    EXPECT_EQ(g.cell(ccFont, 3), "Tahoma");
    // Refilled with fewer controls: exactly one row per control.
    fillControlsList(g, {control(0, "Label1")});
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(ccName, 1), "Label1");
}

TEST(ObjectsList, SortingKeepsEveryRowsObject) {
    GridModel g, map;
    setupObjectList(g, 14);
    setupObjectList(map, 2);
    fillControlsList(g, {control(0, "Edit2"), control(1, "Button1"), control(2, "Label1"),
                         control(3, "BitBtn1")});
    // Row r carries object 10 * r.
    std::vector<int> objects{-1, 10, 20, 30, 40};

    sortKeepingObjects(g, map, ccName, false, ccName, objects);  // first click: down
    EXPECT_EQ(column(g, ccName), (Cells{"Label1", "Edit2", "Button1", "BitBtn1"}));
    EXPECT_EQ(objects, (std::vector<int>{-1, 30, 10, 20, 40}));
    EXPECT_EQ(g.fixedRows(), 1);

    sortKeepingObjects(g, map, ccName, false, ccName, objects);
    EXPECT_EQ(column(g, ccName), (Cells{"BitBtn1", "Button1", "Edit2", "Label1"}));
    EXPECT_EQ(objects, (std::vector<int>{-1, 40, 20, 10, 30}));
    EXPECT_EQ(map.cell(0, 3), "Label1");  // the map row of number 3

    // The number column sorts as numbers: 10 after 9.
    std::vector<ControlEntry> many;
    for (int i = 0; i < 11; ++i) many.push_back(control(i, "C" + std::to_string(i)));
    fillControlsList(g, many);
    std::vector<int> refs(12);
    for (int r = 0; r < 12; ++r) refs[r] = r;
    sortKeepingObjects(g, map, 0, true, ccName, refs);  // down
    sortKeepingObjects(g, map, 0, true, ccName, refs);  // up
    EXPECT_EQ(g.cell(0, 10), "10");
    EXPECT_EQ(g.cell(ccName, 11), "C10");
    for (int r = 1; r < 12; ++r) EXPECT_EQ(refs[r], r);
}

TEST(ObjectsList, WindowsListSortsAsTextWithNumbersFromZero) {
    GridModel g, map;
    setupObjectList(g, 7);
    fillWindowsList(g, threeWindows());
    std::vector<int> objects{-1, 0, 1, 2};
    sortKeepingObjects(g, map, 1, false, 1, objects);
    EXPECT_EQ(column(g, 1), (Cells{"MainFormTN", "ITUCodes", " "}));
    EXPECT_EQ(objects, (std::vector<int>{-1, 0, 2, 1}));
}

TEST(ObjectsList, ObjectsFile) {
    TempDir dir;
    GridModel g;
    setupObjectList(g, 7);
    std::vector<WindowEntry> windows = threeWindows();
    windows[2].name = std::string(260, 'w');
    fillWindowsList(g, windows);
    writeObjectsFile(dir.file("Objects.csv"), g);
    const std::string text = dbtest::readFile(dir.file("Objects.csv"));
    const Cells lines = dbtest::crlfLines(text);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[Windows]");
    EXPECT_EQ(lines[1], "MainFormTN|10|20|800|600|1|");
    EXPECT_EQ(lines[2], " |0|0|738|285|0|");
    EXPECT_EQ(lines[3], std::string(255, 'w'));
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

    EXPECT_THROW(writeObjectsFile(dir.path(), g), IoError);  // a directory
}
