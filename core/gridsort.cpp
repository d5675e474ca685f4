// Sorting the data rows of a grid by one column, in memory.
//
// The rows are turned into the delimited lines a sort file would hold (data
// cells joined by the separator, each line cut at 255 characters, empty lines
// left out), ordered by their keys with a stable sort, and loaded back the way
// a file is loaded. Rows with equal keys keep their order in both directions.
#include <algorithm>
#include <cstdint>
#include <numeric>

#include "myGrid1class.h"
#include "routines2.h"

std::string sortkey(std::string line, int field, bool numeric, char separator) {
    for (int i = 1; i < field && !line.empty(); ++i) extractfield(line, separator);
    std::string key = extractfield(line, separator);
    if (numeric) {
        key = trim(key);
        if (key.size() < 10) key.insert(0, 10 - key.size(), ' ');
    }
    return key;
}

std::string MyGridModel::dataline(int row) const {
    // Cells from StartDataCol to the last column, a separator between them.
    // Only the first 255 characters are ever used: stop building beyond them.
    std::string line;
    for (int c = startdatacol_; c < colcount_ && line.size() <= kShortText; ++c) {
        if (c > startdatacol_) line += separator_;
        line += Cells(c, row);
    }
    if (line.size() > kShortText) line.resize(kShortText);
    return line;
}

void MyGridModel::sortcolumn(int col) {
    const int field = col - startdatacol_ + 1;

    std::vector<std::string> lines;
    std::vector<std::string> keys;
    const int count = std::max(RowCount() - startdatarow_, 0);
    lines.reserve(count);
    keys.reserve(count);
    for (int r = startdatarow_; r < RowCount(); ++r) {
        std::string line = dataline(r);
        if (line.empty()) continue;
        keys.push_back(upcase(sortkey(line, field, numericsort_, separator_)));
        lines.push_back(std::move(line));
    }

    // std::string compares through char_traits<char>, which orders bytes as
    // unsigned values; a key that is a prefix of another is the smaller.
    std::vector<std::uint32_t> order(lines.size());
    std::iota(order.begin(), order.end(), 0u);
    if (sortmode_ == SortedUp) {
        std::stable_sort(order.begin(), order.end(),
                         [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    } else if (sortmode_ == SortedDown) {
        std::stable_sort(order.begin(), order.end(),
                         [&keys](std::uint32_t a, std::uint32_t b) { return keys[b] < keys[a]; });
    }
    // Unsorted: the rows keep their order.

    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    for (std::uint32_t i : order) sorted.push_back(std::move(lines[i]));

    GridUpdateBlock block(*this);
    cleardata();
    loadlines(sorted);
}
