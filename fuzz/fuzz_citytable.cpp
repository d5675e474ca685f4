// The city table (coord.dat): any file opens in the table, the city asked for
// is found where it is (or nowhere), the rows are numbered, and what the table
// writes opens again as the same table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/textroutines.h"
#include "codes/citytable.h"
#include "fuzzinput.h"
#include "grid/gridmodel.h"

using namespace ondalis;

namespace {

bool containsIgnoringCase(std::string_view text, const std::string &part) {
    return !part.empty() &&
           toUpperAscii(std::string(text)).find(toUpperAscii(part)) != std::string::npos;
}

}  // namespace

// Input: coord.dat, %%, the city chosen before.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const fuzz::ScratchDir &dir = fuzz::ScratchDir::instance();
    const auto in = fuzz::parts(data, size, 2);
    dir.write("coord.dat", in[0]);
    const std::string chosen = cutToShortText(in[1]);

    GridModel grid;
    setupCityTable(grid);
    const int found = openCityTable(grid, dir.file("coord.dat"), chosen);
    fuzz::require(grid.colCount() == 5, "five columns");
    fuzz::require(grid.rowCount() >= 1, "a table has a row");
    fuzz::require(grid.cell(1, 0) == "City" && grid.cell(4, 0) == "Latitude", "the headings");
    if (found >= 0) {
        fuzz::require(found >= 2 && found < grid.rowCount(), "a city found below row 1");
        fuzz::require(containsIgnoringCase(grid.cell(1, found), chosen), "the city found matches");
        fuzz::require(grid.row() == found && grid.topRow() == found, "the city found is shown");
    } else {
        for (int r = 2; r < grid.rowCount(); ++r)
            fuzz::require(!containsIgnoringCase(grid.cell(1, r), chosen), "no city is missed");
    }
    for (int r = 1; r < grid.rowCount(); ++r)
        fuzz::require(grid.cell(0, r) == std::to_string(r), "the rows are numbered");
    fuzz::require(chosenCity(grid).size() <= 255, "the chosen city is a short text");

    // Written and opened again: after one round (long lines are cut, surplus
    // fields left out) the file stays the same.
    grid.saveToFile(dir.file("coord1.dat"));
    GridModel again;
    setupCityTable(again);
    openCityTable(again, dir.file("coord1.dat"), chosen);
    again.saveToFile(dir.file("coord2.dat"));
    fuzz::require(again.rowCount() == grid.rowCount() || grid.rowCount() == 1,
                  "the written table has the same rows");
    fuzz::require(fuzz::readFile(dir.file("coord1.dat")) == fuzz::readFile(dir.file("coord2.dat")),
                  "the table writes what it read");
    return 0;
}
