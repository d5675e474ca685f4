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

void MyGridModel::sortcolumn(int col) {
    const int field = std::max(col - startdatacol_ + 1, 1);
    const int keycol = startdatacol_ + field - 1;
    const int first = std::min(startdatarow_, RowCount());
    const int count = RowCount() - first;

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
    for (int r = first; r < RowCount(); ++r) {
        const RowCells &cells = rows_[r];
        const std::size_t end = std::min<std::size_t>(cells.size(), colcount_);
        std::size_t length = 0;
        bool plain = true;
        for (std::size_t c = startdatacol_; c < end; ++c) {
            length += cells[c].size();
            if (cells[c].find(separator_) != std::string::npos) plain = false;
        }
        if (colcount_ > startdatacol_) length += colcount_ - startdatacol_ - 1;
        if (length == 0) continue;  // an empty line: dropped
        std::string key;
        std::uint32_t lineindex = 0;
        if (plain && length <= kShortText) {
            if (keycol < colcount_) key = Cells(keycol, r);
            if (numericsort_) key = sortkey(std::move(key), 1, true, separator_);
        } else {
            std::string line;
            for (int c = startdatacol_; c < colcount_ && line.size() <= kShortText; ++c) {
                if (c > startdatacol_) line += separator_;
                line += Cells(c, r);
            }
            if (line.size() > kShortText) line.resize(kShortText);
            key = sortkey(line, field, numericsort_, separator_);
            lines.push_back(std::move(line));
            lineindex = static_cast<std::uint32_t>(lines.size());
        }
        entries.push_back({upcase(std::move(key)), static_cast<std::uint32_t>(r), lineindex});
    }

    // std::string compares through char_traits<char>, which orders bytes as
    // unsigned values; a key that is a prefix of another is the smaller.
    if (sortmode_ == SortedUp) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry &a, const Entry &b) { return a.key < b.key; });
    } else if (sortmode_ == SortedDown) {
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
        if (cells.size() > static_cast<std::size_t>(colcount_)) cells.resize(colcount_);
        for (int c = 0; c < startdatacol_ && c < static_cast<int>(cells.size()); ++c)
            cells[c].clear();
    }

    GridUpdateBlock block(*this);
    startload();
    rows_.resize(std::max<std::size_t>(startdatarow_ + entries.size(), 1));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        RowCells &target = rows_[startdatarow_ + i];
        if (entries[i].line != 0) {
            fillcells(target, std::move(lines[entries[i].line - 1]));
        } else {
            target = std::move(sorted[i]);
        }
    }
}
