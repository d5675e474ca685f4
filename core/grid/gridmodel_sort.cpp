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
// With 100,000 rows the time goes into memory, not into comparisons. Whether a
// row is plain, and how long its line is, come from counts that every write
// keeps with the row, so one pass in the order the rows lie in reads of each row
// only the cells it must clear and its key (taking the key's first 24 bytes
// while the cell is at hand); the order is found on small items holding those
// bytes, and the rows are then moved without touching their cells again.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "base/textroutines.h"
#include "grid/gridmodel.h"

namespace ondalis {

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

// Where a row's key lies. A plain row's key is read where its cell holds it
// (nothing is copied: a buffer of every key would be megabytes of fresh memory
// to fault in for each sort); a key is the text upper-cased (ASCII letters),
// with blanks in front for a numeric sort.
struct SortEntry {
    const char *text;      // the key's bytes after its blanks in front
    std::uint32_t length;  // of the whole key, blanks in front included
    std::uint32_t blanks;  // blanks in front of the text
    std::uint32_t line;    // index into the cut lines + 1, 0 for a plain row
};

// What the order is found on: 24 key bytes as three numbers, then where the key
// ends within them and the row's place among the data rows. The numbers compare
// as wholes, so a comparison reads no key and branches little; 24 bytes hold
// all of most keys of a result grid (station names included), so most sorts
// take one round.
struct SortItem {
    std::uint64_t words[3];  // key bytes of the round, big-endian (inverted going down)
    std::uint64_t rest;      // reach << 32 | place (reach inverted going down)
    bool operator<(const SortItem &o) const {
        if (words[0] != o.words[0]) return words[0] < o.words[0];
        if (words[1] != o.words[1]) return words[1] < o.words[1];
        if (words[2] != o.words[2]) return words[2] < o.words[2];
        return rest < o.rest;
    }
    bool sameBytes(const SortItem &o) const {
        return words[0] == o.words[0] && words[1] == o.words[1] && words[2] == o.words[2] &&
               rest >> 32 == o.rest >> 32;
    }
};

constexpr std::uint32_t kRoundBytes = sizeof(SortItem::words);
// Where a key ends as far as the bytes of a round tell: 0 to kRoundBytes, or
// kPastRound when it goes on past them.
constexpr std::uint64_t kPastRound = kRoundBytes + 1;

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// The numeric key of a plain cell: trimmed of blanks, then blanks in front up to
// 10 characters (sortKey's rule for a text without separator).
SortEntry numericKey(std::string_view cell) {
    std::size_t b = 0, e = cell.size();
    while (b < e && cell[b] == ' ') ++b;
    while (e > b && cell[e - 1] == ' ') --e;
    const std::uint32_t blanks = e - b < 10 ? static_cast<std::uint32_t>(10 - (e - b)) : 0;
    return {cell.data() + b, static_cast<std::uint32_t>(blanks + (e - b)), blanks, 0};
}

// Eight key bytes from byte `from` on, big-endian, zero-padded.
std::uint64_t keyWord(const SortEntry &e, std::uint32_t from) {
    if (from >= e.blanks && from + 8 <= e.length) {
        // All eight are text: one load, ASCII letters upper-cased eight at a
        // time (a byte is lower case when its low seven bits reach 'a' but not
        // past 'z' and its high bit is clear).
        std::uint64_t word;
        std::memcpy(&word, e.text + (from - e.blanks), 8);
        constexpr std::uint64_t ones = 0x0101010101010101u;
        const std::uint64_t low7 = word & (0x7f * ones);
        const std::uint64_t fromA = low7 + (0x80 - 'a') * ones;
        const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * ones;
        const std::uint64_t lower = fromA & ~pastZ & ~word & (0x80 * ones);
        return __builtin_bswap64(word ^ (lower >> 2));
    }
    if (from >= e.length) return 0;
    std::uint64_t word = 0;
    for (std::uint32_t i = from; i < from + 8; ++i) {
        const char c = i >= e.length ? '\0' : i < e.blanks ? ' ' : upper(e.text[i - e.blanks]);
        word = word << 8 | static_cast<unsigned char>(c);
    }
    return word;
}

// The item of entry `index` for the round of the key bytes from `depth`. Going
// down, the key bytes and where the key ends count inverted and the index does
// not, so equal keys keep the rows' order in both directions and down is the
// exact reverse of up for distinct keys.
SortItem sortItem(const SortEntry &e, std::uint32_t index, std::uint32_t depth, bool down) {
    SortItem item;
    for (std::uint32_t w = 0; w < 3; ++w) {
        const std::uint64_t word = keyWord(e, depth + 8 * w);
        item.words[w] = down ? ~word : word;
    }
    const std::uint64_t reach = e.length > depth + kRoundBytes ? kPastRound : e.length - depth;
    item.rest = (down ? kPastRound - reach : reach) << 32 | index;
    return item;
}

std::uint64_t reachOf(const SortItem &item, bool down) {
    const std::uint64_t reach = item.rest >> 32;
    return down ? kPastRound - reach : reach;
}

// Orders items whose keys agree on their first `depth` bytes (the items hold
// the bytes of the round after those) by the rest of their keys: bytes compare
// as unsigned values, a key that is the start of another comes before it, and
// equal keys keep the rows' order. Runs that agree on the round's bytes and go
// on past them are ordered by the next round's in turn.
//
// entryOf(index) tells where the key of an item's row lies.
template <typename EntryOf>
void sortByKeys(std::span<SortItem> items, const EntryOf &entryOf, std::uint32_t depth, bool down) {
    std::sort(items.begin(), items.end());
    for (std::size_t run = 0; run < items.size();) {
        std::size_t next = run + 1;
        if (reachOf(items[run], down) == kPastRound) {
            while (next < items.size() && items[next].sameBytes(items[run])) ++next;
            if (next - run > 1) {
                const std::uint32_t deeper = depth + kRoundBytes;
                for (std::size_t i = run; i < next; ++i) {
                    const std::uint32_t index = static_cast<std::uint32_t>(items[i].rest);
                    items[i] = sortItem(entryOf(index), index, deeper, down);
                }
                sortByKeys(items.subspan(run, next - run), entryOf, deeper, down);
            }
        }
        run = next;
    }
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
    // The sort orders small items that hold the keys' first bytes (nothing else
    // is kept per row: fresh memory costs a page fault per 4 KiB), and the rows
    // are moved once, into their sorted places. A key longer than the items
    // hold is looked up again in its row.
    const bool down = sortMode_ == SortedDown;
    std::vector<SortItem> items;
    std::vector<std::string> lines;
    std::string lineKeys;  // the keys of the rows that go through their lines
    struct LineRow {
        std::uint32_t index;  // the row's place among the data rows
        std::size_t item;     // its item
        std::size_t offset;   // of its key in lineKeys
        SortEntry key;
    };
    std::vector<LineRow> lineRows;  // by index
    items.reserve(count);
    const int rows = rowCount();
    // After a change of the data columns or of the separator, every row is
    // counted again once.
    if (lineCountsStale_) {
        for (Row &row : rows_) {
            if (row.own) countLine(*row.own);
            row.counted = false;
        }
        lineCountsStale_ = false;
    }
    // The length of a row's line and whether it is plain come from the row's
    // counts: of its cells the pass reads only those left of the data columns
    // (to clear them) and the key's.
    for (int r = first; r < rows; ++r) {
        // Each row's cells lie elsewhere in memory (after a sort, in no order):
        // ask for those of a row some way ahead, so that their loads overlap,
        // and then for its key's text, which lies elsewhere again when it is
        // too long to be kept inside its cell.
        if (r + kPrefetchDistance < rows) {
            const Row &ahead = rows_[r + kPrefetchDistance];
            if (ahead.own) {
                const char *at = reinterpret_cast<const char *>(ahead.own->cells.data());
                __builtin_prefetch(at);
                __builtin_prefetch(at + static_cast<std::size_t>(keycol) * sizeof(std::string));
            } else if (ahead.record) {
                __builtin_prefetch(ahead.record);
            }
        }
        if (r + kPrefetchDistance / 2 < rows) {
            const Row &ahead = rows_[r + kPrefetchDistance / 2];
            if (ahead.own && static_cast<std::size_t>(keycol) < ahead.own->cells.size())
                __builtin_prefetch(ahead.own->cells[keycol].data());
        }
        Row &row = rows_[r];
        // As loaded from its line: nothing left of the data columns, nothing
        // beyond the last column (neither counts in the line). A record row
        // has no cells beyond its layout's; of those left of the data columns
        // only its number is not a string of the record's.
        if (row.backed() && startDataCol_ > 1) ownCells(row);
        if (row.backed()) {
            if (startDataCol_ == 1) row.number = 0;
        } else if (row.own) {
            RowCells &cells = row.own->cells;
            if (cells.size() > static_cast<std::size_t>(colCount_)) cells.resize(colCount_);
            for (int c = 0; c < startDataCol_ && c < static_cast<int>(cells.size()); ++c)
                cells[c].clear();
        }
        const auto [length, separatorInside] = lineCounts(row);
        const bool plain = !separatorInside;
        if (length == 0) continue;  // an empty line: dropped
        SortEntry entry{};
        if (plain && length <= kShortText) {
            // The cells stay where they are until the rows are moved below.
            const std::string_view key = keycol < colCount_ ? cell(keycol, r) : std::string_view();
            if (numericSort_)
                entry = numericKey(key);
            else
                entry = {key.data(), static_cast<std::uint32_t>(key.size()), 0, 0};
        } else {
            std::string line;
            for (int c = startDataCol_; c < colCount_ && line.size() <= kShortText; ++c) {
                if (c > startDataCol_) line += separator_;
                line += cell(c, r);
            }
            if (line.size() > kShortText) line.resize(kShortText);
            const std::string key = sortKey(line, field, numericSort_, separator_);
            lineRows.push_back({0, items.size(), lineKeys.size(), {}});
            lineKeys += key;
            entry.length = static_cast<std::uint32_t>(key.size());
            lines.push_back(std::move(line));
            entry.line = static_cast<std::uint32_t>(lines.size());
        }
        const auto index = static_cast<std::uint32_t>(r - first);
        // The key's first bytes are taken now, while its cell is at hand; a
        // line's key gets its place in lineKeys below.
        if (entry.line == 0) {
            items.push_back(sortItem(entry, index, 0, down));
        } else {
            lineRows.back().index = index;
            lineRows.back().key = entry;
            items.push_back({{0, 0, 0}, index});
        }
    }
    for (LineRow &row : lineRows) {
        row.key.text = lineKeys.data() + row.offset;
        items[row.item] = sortItem(row.key, row.index, 0, down);
    }
    // The row that goes through its line at data row `index`, if it does.
    const auto lineRowAt = [&](std::uint32_t index) -> const LineRow * {
        const auto row =
            std::lower_bound(lineRows.begin(), lineRows.end(), index,
                             [](const LineRow &row, std::uint32_t at) { return row.index < at; });
        return row != lineRows.end() && row->index == index ? &*row : nullptr;
    };
    // Where the key of data row `index` lies (before the rows are moved).
    const auto entryOf = [&](std::uint32_t index) {
        if (const LineRow *row = lineRowAt(index)) return row->key;
        const std::string_view key =
            keycol < colCount_ ? cell(keycol, first + static_cast<int>(index)) : std::string_view();
        if (numericSort_) return numericKey(key);
        return SortEntry{key.data(), static_cast<std::uint32_t>(key.size()), 0, 0};
    };
    if (sortMode_ == SortedUp || sortMode_ == SortedDown) sortByKeys(items, entryOf, 0, down);
    // Unsorted: the rows keep their order. Place i takes data row source(i).
    const auto source = [&](std::size_t i) { return static_cast<std::uint32_t>(items[i].rest); };

    // The rows in their new order, behind the title rows: each plain row is
    // moved once, in place, by following the cycles of the order (no second
    // array of rows); then the rows that go through their lines are split into
    // their places (with Autosize that may add columns, as the load does).
    GridUpdateBlock block(*this);
    const std::size_t titles = static_cast<std::size_t>(startDataRow_);
    if (!items.empty()) {
        // Here the data rows start at the first row after the titles. Place p
        // (counted from there) takes row from[p]; the dropped rows fill the
        // places behind the kept ones, to be cut off below.
        const std::size_t places = rows_.size() - titles;
        std::vector<std::uint32_t> from(places);
        std::vector<bool> taken(places);
        for (std::size_t i = 0; i < items.size(); ++i) {
            from[i] = source(i);
            taken[from[i]] = true;
        }
        for (std::size_t r = 0, p = items.size(); r < places; ++r)
            if (!taken[r]) from[p++] = static_cast<std::uint32_t>(r);
        Row *const data = rows_.data() + titles;
        for (std::uint32_t start = 0; start < places; ++start) {
            if (from[start] == start) continue;
            Row held = std::move(data[start]);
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
        for (std::size_t i = 0; i < items.size() && !lines.empty(); ++i)
            if (const LineRow *row = lineRowAt(source(i)))
                fillCells(data[i], std::move(lines[row->key.line - 1]));
    }

    // As a load leaves it: startLoad() sees the title row 0 alone (it keeps it
    // only when it is a title row), the other title rows come back empty, and
    // the grid ends after the last kept row.
    std::vector<Row> sorted;
    sorted.swap(rows_);
    rows_.resize(1);
    if (titles > 0) rows_[0] = std::move(sorted[0]);
    startLoad();
    if (titles > 0) sorted[0] = std::move(rows_[0]);
    for (std::size_t r = 1; r < std::min(titles, sorted.size()); ++r) release(sorted[r]);
    const std::size_t total = std::max<std::size_t>(titles + items.size(), 1);
    for (std::size_t r = total; r < sorted.size(); ++r) release(sorted[r]);
    sorted.resize(total);
    if (titles == 0 && items.empty()) release(sorted[0]);
    rows_.swap(sorted);
}

}  // namespace ondalis
