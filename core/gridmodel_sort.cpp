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

// One row to be sorted: its key, eight bytes of it as a number, and where the
// row comes from. A plain row's key is read where its cell holds it (nothing is
// copied: a buffer of every key would be megabytes of fresh memory to fault in
// for each sort); a key is the text upper-cased (ASCII letters), with blanks in
// front for a numeric sort.
struct SortEntry {
    std::uint64_t prefix;  // eight key bytes of the round being sorted (sortByKeys)
    const char *text;      // the key's bytes after its blanks in front
    std::uint32_t length;  // of the whole key, blanks in front included
    std::uint32_t blanks;  // blanks in front of the text
    std::uint32_t row;     // source row
    std::uint32_t line;    // index into the cut lines + 1, 0 for a plain row
};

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
    return {0, cell.data() + b, static_cast<std::uint32_t>(blanks + (e - b)), blanks, 0, 0};
}

// Eight key bytes from byte `from` on, big-endian, zero-padded.
std::uint64_t keyWord(const SortEntry &e, std::uint32_t from) {
    std::uint64_t word = 0;
    for (std::uint32_t i = from; i < from + 8; ++i) {
        const char c = i >= e.length ? '\0' : i < e.blanks ? ' ' : upper(e.text[i - e.blanks]);
        word = word << 8 | static_cast<unsigned char>(c);
    }
    return word;
}

using EntryIt = std::vector<SortEntry>::iterator;

// Orders entries whose keys agree on their first `depth` bytes by the rest of
// their keys: bytes compare as unsigned values, a key that is the start of
// another comes before it, and equal keys keep the rows' order in both
// directions (down is the exact reverse of up for distinct keys).
//
// The eight bytes after `depth` are taken into the entries as one number, and
// the entries are sorted by it, then by where a key ends within it, then by
// source row (every entry distinct, so an unstable sort gives the stable
// order). Runs that agree on those bytes and go on past them are ordered by
// the next eight in turn. Each entry's key is read once per round rather than
// at each comparison: keys sharing long beginnings (station names) would
// otherwise cost two scattered reads per comparison.
void sortByKeys(EntryIt first, EntryIt last, std::uint32_t depth, bool down) {
    for (EntryIt it = first; it != last; ++it) {
        // The keys lie in their rows' cells, scattered: ask ahead.
        if (last - it > 8) __builtin_prefetch((it + 8)->text + depth);
        it->prefix = keyWord(*it, depth);
    }
    const std::uint32_t end = depth + 8;
    // Where a key ends, as far as these bytes tell: past them counts as end + 1.
    const auto reach = [end](const SortEntry &e) { return std::min(e.length, end + 1); };
    std::sort(first, last, [&](const SortEntry &a, const SortEntry &b) {
        if (a.prefix != b.prefix) return (a.prefix < b.prefix) != down;
        const std::uint32_t ra = reach(a), rb = reach(b);
        if (ra != rb) return (ra < rb) != down;
        return a.row < b.row;
    });
    for (EntryIt run = first; run != last;) {
        EntryIt next = run + 1;
        if (reach(*run) > end) {
            while (next != last && next->prefix == run->prefix && reach(*next) > end) ++next;
            if (next - run > 1) sortByKeys(run, next, end, down);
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
    // The sort orders small entries that point at the keys, and the rows are
    // moved once, into their sorted places.
    std::vector<SortEntry> entries;
    std::vector<std::string> lines;
    std::string lineKeys;  // the keys of the rows that go through their lines
    std::vector<std::pair<std::size_t, std::size_t>> lineKeyAt;  // entry, offset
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
        SortEntry entry{};
        if (plain && length <= kShortText) {
            // The cells stay where they are until the rows are moved below.
            const std::string_view key = keycol < colCount_ ? cell(keycol, r) : std::string_view();
            if (numericSort_)
                entry = numericKey(key);
            else
                entry = {0, key.data(), static_cast<std::uint32_t>(key.size()), 0, 0, 0};
        } else {
            std::string line;
            for (int c = startDataCol_; c < colCount_ && line.size() <= kShortText; ++c) {
                if (c > startDataCol_) line += separator_;
                line += cell(c, r);
            }
            if (line.size() > kShortText) line.resize(kShortText);
            const std::string key = sortKey(line, field, numericSort_, separator_);
            lineKeyAt.emplace_back(entries.size(), lineKeys.size());
            lineKeys += key;
            entry.length = static_cast<std::uint32_t>(key.size());
            lines.push_back(std::move(line));
            entry.line = static_cast<std::uint32_t>(lines.size());
        }
        entry.row = static_cast<std::uint32_t>(r);
        entries.push_back(entry);
    }
    for (const auto &[index, offset] : lineKeyAt) entries[index].text = lineKeys.data() + offset;
    if (sortMode_ == SortedUp || sortMode_ == SortedDown)
        sortByKeys(entries.begin(), entries.end(), 0, sortMode_ == SortedDown);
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
