// The objects inspector's lists: the windows of the program and the controls
// placed directly on each, the object map that gives sorted rows their objects
// back, and the window layout file Objects.csv.
//
// Both lists keep their data from column 0 (the number column travels with its
// row when a list is sorted) below one heading row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grid/gridmodel.h"

namespace ondalis {

inline constexpr const char *kObjectsFile = "Objects.csv";

// A window as the windows list shows it.
struct WindowEntry {
    std::string name;
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = false;
};

// A control as the controls list shows it.
struct ControlEntry {
    int index = 0;  // position among the controls of its window
    std::string name, className, owner, parent;
    int left = 0, top = 0, width = 0, height = 0;
    bool enabled = false, visible = false;
    int32_t color = 0;  // colorNumber() of its colour
    std::string fontName;
};

// Columns of the controls list that the inspector acts on.
enum ControlColumn {
    ccIndex = 1,
    ccName = 2,
    ccLeft = 6,
    ccTop = 7,
    ccWidth = 8,
    ccHeight = 9,
    ccEnabled = 10,
    ccVisible = 11,
    ccColor = 12,
    ccFont = 13
};
// Columns of the windows list.
enum WindowColumn { wcNumber = 0, wcName = 1, wcLeft = 2, wcTop = 3, wcWidth = 4, wcHeight = 5 };

// "Yes" or "No".
std::string yesNo(bool flag);

// The colour number of a colour given by its red, green and blue parts (0 to
// 255): red + 256 * green + 65536 * blue, the layout in which colours are kept
// in the settings files (pure red 255, pure blue 16711680).
int32_t colorNumber(int red, int green, int blue);

// A list's grid: the given number of columns, one fixed column, data from
// column 0 of row 1 on, "|" between fields.
void setupObjectList(GridModel &grid, int cols);

// The windows list: headings "#", "Window", "x", "y", "W", "H", "Vis." and one
// row per window (its number from 0, name, left, top, width, height, "1" or
// "0" for visible); an empty text is kept as one blank.
void fillWindowsList(GridModel &grid, const std::vector<WindowEntry> &windows);
// The controls list: headings "Index" to "Visible" in columns 1 to 11, one row
// per control, the rows numbered from 1 in column 0, the heading row fixed.
void fillControlsList(GridModel &grid, const std::vector<ControlEntry> &controls);

// Sorts a list by a heading click and keeps every row's object: rowobjects[r]
// is the object (an index the caller gives meaning to, -1 for none) attached
// to row r. The object map (map) first gets, in the row whose number is the
// row's number cell, the row's name cell (namecol) and object; the direction
// flips, the list is sorted by the column (numbers compared as numbers when
// numeric), its heading row fixed again and its first visible row kept; then
// each row takes its object back from the map row of its number cell. Rows
// whose number does not name a map row get no object.
void sortKeepingObjects(GridModel &list, GridModel &map, int col, bool numeric, int namecol,
                        std::vector<int> &rowobjects);

// The lines of Objects.csv: "[Windows]", then for every data row of the
// windows list its name, x, y, W, H and Vis. cells each followed by "|", in the
// list's order; every line cut at 255 characters.
std::vector<std::string> objectsFileLines(const GridModel &windows);
// Writes them with CR LF line ends; a file that cannot be written raises IoError.
void writeObjectsFile(const std::string &path, const GridModel &windows);

}  // namespace ondalis
