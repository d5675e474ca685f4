// The fixture of the table tests: the table's file in a fresh directory and
// the grid that shows it. A test writes the file, opens it into the grid with
// its table's rules, and reads back what the grid saves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "dbtestutil.h"
#include "grid/gridmodel.h"

namespace ondalis {

class TableFileTest : public ::testing::Test {
  protected:
    explicit TableFileTest(std::string_view fileName) : path(dir.file(fileName)) {}

    void writeTable(std::string_view content) const { dbtest::writeFile(path, content); }
    // The grid saved to the table's file, and what the file then holds.
    std::string saveAndRead() {
        grid.saveToFile(path);
        return dbtest::readFile(path);
    }

    dbtest::TempDir dir;
    const std::string path;
    GridModel grid;
};

}  // namespace ondalis
