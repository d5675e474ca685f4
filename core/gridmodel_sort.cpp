// Sorting the data rows of a grid by one column, in memory.
//
// The result is that of writing the rows as delimited lines (data cells joined
// by the separator, each line cut at 255 characters, empty lines left out),
// ordering the lines by their keys with a stable sort and loading them back the
// way a file is loaded. Rows with equal keys keep their order in both
// directions. Rows that such a round trip would not change are moved instead of
// being joined and split again.
#include <algorithm>
#include <cstdint>

#include "gridmodel.h"
#include "textroutines.h"

std::string sortKey(std::string line, int field, bool numeric, char separator) {
    for (int i = 1; i < field && !line.empty(); ++i) extractField(line, separator);
    std::string key = extractField(line, separator);
    if (numeric) {
        key = trim(key);
        if (key.size() < 10) key.insert(0, 10 - key.size(), ' ');
    }
    return key;
}

void GridModel::sortColumn(int col) {
    const int field = std::max(col - startDataCol_ + 1, 1);
    const int keycol = startDataCol_ + field - 1;
    const int first = std::min(startDataRow_, rowCount());
    const int count = rowCount() - first;

    // A row is "plain" when its line would read back into the same data cells:
    // at most 255 characters and no separator inside a data cell. A plain row
    // moves as it is (its key is its cell); any other row becomes its cut line
    // and is split again, exactly as a sort file would give it back.
    struct Entry {
        std::string key;
        std::uint32_t row;   // source row of a plain row
        std::uint32_t line;  // index into lines + 1, 0 for a plain row
    };
    std::vector<Entry> entries;
    std::vector<std::string> lines;
    entries.reserve(count);
    for (int r = first; r < rowCount(); ++r) {
        const RowCells &cells = rows_[r];
        const std::size_t end = std::min<std::size_t>(cells.size(), colCount_);
        std::size_t length = 0;
        bool plain = true;
        for (std::size_t c = startDataCol_; c < end; ++c) {
            length += cells[c].size();
            if (cells[c].find(separator_) != std::string::npos) plain = false;
        }
        if (colCount_ > startDataCol_) length += colCount_ - startDataCol_ - 1;
        if (length == 0) continue;  // an empty line: dropped
        std::string key;
        std::uint32_t lineindex = 0;
        if (plain && length <= kShortText) {
            if (keycol < colCount_) key = cell(keycol, r);
            if (numericSort_) key = sortKey(std::move(key), 1, true, separator_);
        } else {
            std::string line;
            for (int c = startDataCol_; c < colCount_ && line.size() <= kShortText; ++c) {
                if (c > startDataCol_) line += separator_;
                line += cell(c, r);
            }
            if (line.size() > kShortText) line.resize(kShortText);
            key = sortKey(line, field, numericSort_, separator_);
            lines.push_back(std::move(line));
            lineindex = static_cast<std::uint32_t>(lines.size());
        }
        entries.push_back({toUpperAscii(std::move(key)), static_cast<std::uint32_t>(r), lineindex});
    }

    // std::string compares through char_traits<char>, which orders bytes as
    // unsigned values; a key that is a prefix of another is the smaller.
    if (sortMode_ == SortedUp) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry &a, const Entry &b) { return a.key < b.key; });
    } else if (sortMode_ == SortedDown) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry &a, const Entry &b) { return b.key < a.key; });
    }
    // Unsorted: the rows keep their order.

    std::vector<RowCells> sorted(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].line != 0) continue;
        RowCells &cells = sorted[i];
        cells = std::move(rows_[entries[i].row]);
        // As loaded from its line: nothing left of the data columns, nothing
        // beyond the last column.
        if (cells.size() > static_cast<std::size_t>(colCount_)) cells.resize(colCount_);
        for (int c = 0; c < startDataCol_ && c < static_cast<int>(cells.size()); ++c)
            cells[c].clear();
    }

    GridUpdateBlock block(*this);
    startLoad();
    rows_.resize(std::max<std::size_t>(startDataRow_ + entries.size(), 1));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        RowCells &target = rows_[startDataRow_ + i];
        if (entries[i].line != 0) {
            fillCells(target, std::move(lines[entries[i].line - 1]));
        } else {
            target = std::move(sorted[i]);
        }
    }
}
