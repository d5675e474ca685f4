// Sorting the data rows of a grid by one column, in memory.
//
// The result is that of writing the rows as delimited lines (data cells joined
// by the separator, each line cut at 255 characters, empty lines left out),
// ordering the lines by their keys with a stable sort and loading them back the
// way a file is loaded. Rows with equal keys keep their order in both
// directions. Rows that such a round trip would not change are moved instead of
// being joined and split again. The keys are worked out once per row and the
// rows are moved once, into their sorted places.
//
// With 100,000 rows the time goes into memory, not into comparisons: each row's
// cells are read once, in the order the rows lie in (the same pass clears what a
// loaded line would not fill), the order is found on small entries, and the
// rows are then moved without touching their cells again.
#include <algorithm>
#include <cstdint>
#include <string_view>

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

namespace {

// One row to be sorted: where its key lies in the buffer of all keys, the
// key's first eight bytes as a number, and where the row comes from.
struct SortEntry {
    std::uint64_t prefix;  // first eight key bytes, big-endian, zero-padded
    std::uint32_t offset;  // the key in the key buffer
    std::uint32_t length;
    std::uint32_t row;   // source row
    std::uint32_t line;  // index into the cut lines + 1, 0 for a plain row
};

// Appends the key, upper-cased (ASCII letters only), to the buffer.
void appendUpper(std::string &keys, std::string_view key) {
    const std::size_t at = keys.size();
    keys.append(key);
    for (std::size_t i = at; i < keys.size(); ++i)
        if (keys[i] >= 'a' && keys[i] <= 'z') keys[i] = static_cast<char>(keys[i] - ('a' - 'A'));
}

// The numeric key of a plain cell: trimmed of blanks, then blanks in front up to
// 10 characters (sortKey's rule for a text without separator).
void appendNumericKey(std::string &keys, std::string_view cell) {
    std::size_t b = 0, e = cell.size();
    while (b < e && cell[b] == ' ') ++b;
    while (e > b && cell[e - 1] == ' ') --e;
    if (e - b < 10) keys.append(10 - (e - b), ' ');
    appendUpper(keys, cell.substr(b, e - b));
}

}  // namespace

void GridModel::sortColumn(int col) {
    const int field = std::max(col - startDataCol_ + 1, 1);
    const int keycol = startDataCol_ + field - 1;
    const int first = std::min(startDataRow_, rowCount());
    const int count = rowCount() - first;

    // A row is "plain" when its line would read back into the same data cells:
    // at most 255 characters and no separator inside a data cell. A plain row
    // moves as it is (its key is its cell); any other row becomes its cut line
    // and is split again, exactly as a sort file would give it back.
    //
    // The keys are worked out once, upper-cased, into one buffer; the sort
    // orders small entries that point into it, and the rows are moved once,
    // into their sorted places.
    std::vector<SortEntry> entries;
    std::vector<std::string> lines;
    std::string keys;
    entries.reserve(count);
    const int rows = rowCount();
    for (int r = first; r < rows; ++r) {
        // Each row's cells lie elsewhere in memory (after a sort, in no order):
        // ask for those of a row some way ahead, so that their loads overlap.
        if (r + kPrefetchDistance < rows) prefetchCells(rows_[r + kPrefetchDistance]);
        // Texts too long to be kept inside their cell lie elsewhere again.
        if (r + kPrefetchDistance / 2 < rows)
            for (const std::string &text : rows_[r + kPrefetchDistance / 2])
                __builtin_prefetch(text.data());
        RowCells &cells = rows_[r];
        // As loaded from its line: nothing left of the data columns, nothing
        // beyond the last column. Done here, while the row's cells are at hand.
        if (cells.size() > static_cast<std::size_t>(colCount_)) cells.resize(colCount_);
        for (int c = 0; c < startDataCol_ && c < static_cast<int>(cells.size()); ++c)
            cells[c].clear();
        const std::size_t end = std::min<std::size_t>(cells.size(), colCount_);
        std::size_t length = 0;
        bool plain = true;
        for (std::size_t c = startDataCol_; c < end; ++c) {
            length += cells[c].size();
            if (cells[c].find(separator_) != std::string::npos) plain = false;
        }
        if (colCount_ > startDataCol_) length += colCount_ - startDataCol_ - 1;
        if (length == 0) continue;  // an empty line: dropped
        const std::size_t offset = keys.size();
        std::uint32_t lineindex = 0;
        if (plain && length <= kShortText) {
            const std::string_view key = keycol < colCount_ ? cell(keycol, r) : std::string_view();
            if (numericSort_)
                appendNumericKey(keys, key);
            else
                appendUpper(keys, key);
        } else {
            std::string line;
            for (int c = startDataCol_; c < colCount_ && line.size() <= kShortText; ++c) {
                if (c > startDataCol_) line += separator_;
                line += cell(c, r);
            }
            if (line.size() > kShortText) line.resize(kShortText);
            appendUpper(keys, sortKey(line, field, numericSort_, separator_));
            lines.push_back(std::move(line));
            lineindex = static_cast<std::uint32_t>(lines.size());
        }
        entries.push_back({0, static_cast<std::uint32_t>(offset),
                           static_cast<std::uint32_t>(keys.size() - offset),
                           static_cast<std::uint32_t>(r), lineindex});
    }
    for (SortEntry &e : entries) {
        for (std::uint32_t i = 0; i < 8; ++i) {
            const unsigned char byte =
                i < e.length ? static_cast<unsigned char>(keys[e.offset + i]) : 0;
            e.prefix = e.prefix << 8 | byte;
        }
    }

    // Bytes compare as unsigned values and a key that is a prefix of another is
    // the smaller: the prefix numbers order keys that differ in their first
    // eight bytes, keys of at most eight bytes with equal prefixes differ in
    // length only, and string_view (char_traits<char>) orders the others.
    // Equal keys keep the rows' order in both directions: the source row breaks
    // the tie, which makes every entry distinct, so an unstable sort (in place,
    // no buffer) gives the stable order.
    const auto compare = [&keys](const SortEntry &a, const SortEntry &b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
        if (a.length <= 8 && b.length <= 8)
            return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
        return std::string_view(keys)
            .substr(a.offset, a.length)
            .compare(std::string_view(keys).substr(b.offset, b.length));
    };
    if (sortMode_ == SortedUp) {
        std::sort(entries.begin(), entries.end(), [&](const SortEntry &a, const SortEntry &b) {
            const int c = compare(a, b);
            return c != 0 ? c < 0 : a.row < b.row;
        });
    } else if (sortMode_ == SortedDown) {
        std::sort(entries.begin(), entries.end(), [&](const SortEntry &a, const SortEntry &b) {
            const int c = compare(a, b);
            return c != 0 ? c > 0 : a.row < b.row;
        });
    }
    // Unsorted: the rows keep their order.

    // The rows in their new order, behind the title rows: each plain row is
    // moved once, in place, by following the cycles of the order (no second
    // array of rows); then the rows that go through their lines are split into
    // their places (with Autosize that may add columns, as the load does).
    GridUpdateBlock block(*this);
    const std::size_t titles = static_cast<std::size_t>(startDataRow_);
    if (!entries.empty()) {
        // Here the data rows start at the first row after the titles. Place p
        // (counted from there) takes row from[p]; the dropped rows fill the
        // places behind the kept ones, to be cut off below.
        const std::size_t places = rows_.size() - titles;
        std::vector<std::uint32_t> from(places);
        std::vector<bool> taken(places);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            from[i] = entries[i].row - static_cast<std::uint32_t>(titles);
            taken[from[i]] = true;
        }
        for (std::size_t r = 0, p = entries.size(); r < places; ++r)
            if (!taken[r]) from[p++] = static_cast<std::uint32_t>(r);
        RowCells *const data = rows_.data() + titles;
        for (std::uint32_t start = 0; start < places; ++start) {
            if (from[start] == start) continue;
            RowCells held = std::move(data[start]);
            std::uint32_t p = start;
            while (from[p] != start) {
                const std::uint32_t next = from[p];
                data[p] = std::move(data[next]);
                from[p] = p;
                p = next;
            }
            data[p] = std::move(held);
            from[p] = p;
        }
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].line != 0) fillCells(data[i], std::move(lines[entries[i].line - 1]));
    }

    // As a load leaves it: startLoad() sees the title row 0 alone (it keeps it
    // only when it is a title row), the other title rows come back empty, and
    // the grid ends after the last kept row.
    std::vector<RowCells> sorted;
    sorted.swap(rows_);
    rows_.resize(1);
    if (titles > 0) rows_[0] = std::move(sorted[0]);
    startLoad();
    if (titles > 0) sorted[0] = std::move(rows_[0]);
    for (std::size_t r = 1; r < std::min(titles, sorted.size()); ++r) sorted[r].clear();
    const std::size_t total = std::max<std::size_t>(titles + entries.size(), 1);
    sorted.resize(total);
    if (titles == 0 && entries.empty()) sorted[0].clear();
    rows_.swap(sorted);
}
