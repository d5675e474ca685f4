// The grid model: cells, shape, current cell, change notification and the
// delimited-file operations. The sort is in gridsort.cpp.
#include "grid/gridmodel.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "base/atomicfile.h"
#include "base/errors.h"
#include "base/textroutines.h"

namespace ondalis {

namespace {

const std::string kEmpty;

std::string ioErrorText(const char *what, const std::string &name, int code) {
    return std::string(what) + " " + name + ": " + std::strerror(code);
}

struct FileCloser {
    void operator()(std::FILE *f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Copies n characters over n characters. Cells are short: up to 16 characters
// go as two overlapping words (or halves, or single characters) instead of a
// call of memcpy.
inline void copySameLength(char *to, const char *from, std::size_t n) {
    if (n >= 8 && n <= 16) {
        std::uint64_t a, b;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + n - 8, 8);
        std::memcpy(to, &a, 8);
        std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4 && n < 8) {
        std::uint32_t a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
    } else if (n > 0 && n < 4) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    } else if (n > 16) {
        std::memcpy(to, from, n);
    }
}

// Whether the text holds the byte. A query writes a grid's rows cell by cell and
// its cells are short: up to 16 characters are looked at as two overlapping
// words, without a call of memchr.
inline bool holdsByte(std::string_view text, char byte) {
    const std::size_t n = text.size();
    if (n >= 8 && n <= 16) {
        constexpr std::uint64_t ones = 0x0101010101010101u;
        std::uint64_t a, b;
        std::memcpy(&a, text.data(), 8);
        std::memcpy(&b, text.data() + n - 8, 8);
        const std::uint64_t pattern = ones * static_cast<unsigned char>(byte);
        a ^= pattern;
        b ^= pattern;
        // A byte of a word is zero where the text holds the byte.
        return (((a - ones) & ~a) | ((b - ones) & ~b)) & (ones << 7);
    }
    if (n < 8) {
        for (const char c : text)
            if (c == byte) return true;
        return false;
    }
    return std::memchr(text.data(), byte, n) != nullptr;
}

// What data cells changing from old texts to new ones bring to their row's
// counts (modulo 2^32: added less removed). A row that held no separator cannot
// lose one, so the old texts are searched only in a row that did.
struct LineCountChange {
    std::uint32_t chars = 0;
    std::uint32_t separators = 0;

    void add(std::string_view old, std::string_view text, char separator, bool rowHeldSeparator) {
        chars += static_cast<std::uint32_t>(text.size()) - static_cast<std::uint32_t>(old.size());
        separators += holdsByte(text, separator);
        separators -= rowHeldSeparator && holdsByte(old, separator);
    }
};

// The texts of the row numbers 0 to kMax, shared by every grid: made a chunk
// at a time as rows need them and never moved or freed, so that a cell's view
// of its number stays valid however the grids change.
class NumberTexts {
  public:
    static constexpr std::uint32_t kMax = 99999999;  // eight digits to a slot

    std::string_view text(std::uint32_t n) const {
        const char *chunk = chunks_[n / kPerChunk].load(std::memory_order_acquire);
        std::size_t digits = 1;
        for (std::uint32_t p = 10; digits < kSlot && n >= p; p *= 10) ++digits;
        return std::string_view(chunk + (n % kPerChunk) * kSlot, digits);
    }
    // Makes the texts of 0 to n (at most kMax).
    void make(std::uint32_t n) {
        const std::uint32_t last = n / kPerChunk;
        if (chunks_[last].load(std::memory_order_acquire)) return;
        const std::lock_guard<std::mutex> lock(mutex_);
        for (std::uint32_t c = 0; c <= last; ++c) {
            if (chunks_[c].load(std::memory_order_relaxed)) continue;
            char *chunk = new char[kPerChunk * kSlot];
            for (std::uint32_t i = 0; i < kPerChunk; ++i)
                std::to_chars(chunk + i * kSlot, chunk + (i + 1) * kSlot, c * kPerChunk + i);
            chunks_[c].store(chunk, std::memory_order_release);
        }
    }

  private:
    static constexpr std::uint32_t kPerChunk = 4096;
    static constexpr std::size_t kSlot = 8;
    std::atomic<char *> chunks_[kMax / kPerChunk + 1] = {};
    std::mutex mutex_;
};

NumberTexts &numberTexts() {
    static NumberTexts texts;
    return texts;
}

}  // namespace

GridModel::GridModel() : rows_(5) {
    // A result row of many is four words (the heap a query takes per row).
    static_assert(sizeof(Row) == 32);
    static std::atomic<std::uint64_t> made{0};
    serial_ = ++made;
}

// ---- notification ----------------------------------------------------------

void GridModel::setListener(GridListener listener) {
    listener_ = std::move(listener);
}

void GridModel::beginUpdate() {
    if (updateDepth_++ == 0) ++blockSerial_;
}

void GridModel::endUpdate() {
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    letGoUnheld();
    const bool reset = pendingReset_;
    const bool cells = pendingCells_ && !reset;
    const bool current = pendingCurrent_;
    pendingReset_ = pendingCells_ = pendingCurrent_ = false;
    if (reset) {
        if (listener_.reset) listener_.reset();
    } else if (cells) {
        // The shape may have shrunk since the cells changed: keep the rectangle inside.
        const int c2 = std::min(pc2_, colCount_ - 1);
        const int r2 = std::min(pr2_, rowCount() - 1);
        if (pc1_ <= c2 && pr1_ <= r2 && listener_.cellsChanged)
            listener_.cellsChanged(pc1_, pr1_, c2, r2);
    }
    if (current && listener_.currentChanged) listener_.currentChanged();
}

void GridModel::notifyReset() {
    if (updateDepth_ > 0) {
        pendingReset_ = true;
    } else if (listener_.reset) {
        listener_.reset();
    }
}

void GridModel::notifyCells(int c1, int r1, int c2, int r2) {
    // Cells beyond the last column are not shown: nothing to tell.
    c2 = std::min(c2, colCount_ - 1);
    if (c1 > c2 || r1 > r2) return;
    if (updateDepth_ > 0) {
        if (pendingReset_) return;
        if (!pendingCells_) {
            pendingCells_ = true;
            pc1_ = c1, pr1_ = r1, pc2_ = c2, pr2_ = r2;
        } else {
            pc1_ = std::min(pc1_, c1), pr1_ = std::min(pr1_, r1);
            pc2_ = std::max(pc2_, c2), pr2_ = std::max(pr2_, r2);
        }
    } else if (listener_.cellsChanged) {
        listener_.cellsChanged(c1, r1, c2, r2);
    }
}

void GridModel::notifyCurrent() {
    if (updateDepth_ > 0) {
        pendingCurrent_ = true;
    } else if (listener_.currentChanged) {
        listener_.currentChanged();
    }
}

// ---- shape and current cell ------------------------------------------------

// A string grid whose fixed rows or columns change starts over at the first
// cell outside them: that cell becomes current and its row the first visible.
void GridModel::homeCurrent() {
    col_ = fixedCols_;
    row_ = fixedRows_;
    topRow_ = fixedRows_;
    notifyCurrent();
}

void GridModel::clampCurrent() {
    const int lastrow = rowCount() - 1;
    const int lastcol = colCount_ - 1;
    bool moved = false;
    if (row_ > lastrow) row_ = lastrow, moved = true;
    if (topRow_ > lastrow) topRow_ = lastrow, moved = true;
    if (col_ > lastcol) col_ = lastcol, moved = true;
    if (moved) notifyCurrent();
}

void GridModel::setRowCount(int n) {
    if (n < 1) n = 1;
    if (n == rowCount()) return;
    releaseRows(static_cast<std::size_t>(n), rows_.size());
    rows_.resize(static_cast<std::size_t>(n));
    if (fixedRows_ >= n) {
        fixedRows_ = n - 1;
        homeCurrent();
    }
    clampCurrent();
    notifyReset();
}

void GridModel::setColCount(int n) {
    if (n < 1) n = 1;
    if (n == colCount_) return;
    if (n < colCount_) {
        for (Row &row : rows_) {
            // A record row's cells beyond the new count are dropped as well.
            if (row.backed() && layout_.columns > n) ownCells(row);
            if (row.own && row.own->cells.size() > static_cast<std::size_t>(n))
                row.own->cells.resize(n);
        }
    }
    colCount_ = n;
    lineCountsStale_ = true;
    if (fixedCols_ >= n) {
        fixedCols_ = n - 1;
        homeCurrent();
    }
    clampCurrent();
    notifyReset();
}

void GridModel::setFixedRows(int n) {
    n = std::clamp(n, 0, rowCount() - 1);
    if (n == fixedRows_) return;
    fixedRows_ = n;
    homeCurrent();
    notifyReset();
}

void GridModel::setFixedCols(int n) {
    n = std::clamp(n, 0, colCount_ - 1);
    if (n == fixedCols_) return;
    fixedCols_ = n;
    homeCurrent();
    notifyReset();
}

void GridModel::setCol(int c) {
    c = std::clamp(c, 0, colCount_ - 1);
    if (c == col_) return;
    col_ = c;
    notifyCurrent();
}

void GridModel::setRow(int r) {
    r = std::clamp(r, 0, rowCount() - 1);
    if (r == row_) return;
    row_ = r;
    notifyCurrent();
}

void GridModel::setTopRow(int r) {
    r = std::clamp(r, 0, rowCount() - 1);
    if (r == topRow_) return;
    topRow_ = r;
    notifyCurrent();
}

// ---- cells and rows --------------------------------------------------------

std::string_view GridModel::cell(int col, int row) const {
    if (row < 0 || row >= rowCount() || col < 0) return {};
    const Row &r = rows_[row];
    if (r.backed()) return recordCell(r, col);
    if (!r.own) return {};
    const RowCells &cells = r.own->cells;
    if (static_cast<std::size_t>(col) >= cells.size()) return {};
    return cells[col];
}

void GridModel::setCell(int col, int row, std::string_view text) {
    if (row < 0 || row >= rowCount() || col < 0) return;
    Row &r = rows_[row];
    if (!r.own && text == cell(col, row)) return;
    // The text may be a cell of this grid, which making room can move.
    const std::string copy(text);
    OwnCells &own = ownCells(r);
    RowCells &cells = own.cells;
    if (static_cast<std::size_t>(col) >= cells.size()) {
        if (copy.empty()) return;
        // Rows are filled cell by cell: make room for the whole row at once.
        cells.reserve(std::max(col + 1, colCount_));
        cells.resize(col + 1);
    }
    if (cells[col] == copy) return;
    countChange(own, col, cells[col], copy);
    cells[col] = copy;
    notifyCells(col, row, col, row);
}

void GridModel::setRowCells(int row, int firstcol, std::span<const std::string_view> texts) {
    if (row < 0 || row >= rowCount() || firstcol < 0 || texts.empty()) return;
    OwnCells &r = ownCells(rows_[row]);
    RowCells &cells = r.cells;
    const std::size_t first = static_cast<std::size_t>(firstcol);
    const std::size_t end = first + texts.size();
    if (cells.size() < end) {
        cells.reserve(std::max(end, static_cast<std::size_t>(colCount_)));
        cells.resize(end);
    }
    // The row's counts change by what the run brings, summed here from copies
    // of the members: the cells' bytes could be any of the grid's members, which
    // the compiler would otherwise read again after every write.
    const std::size_t countedFrom = static_cast<std::size_t>(startDataCol_);
    const std::size_t countedEnd = static_cast<std::size_t>(colCount_);
    const char separator = separator_;
    const bool rowHeldSeparator = r.separatorCells != 0;
    LineCountChange change;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string &cell = cells[first + i];
        const std::string_view text = texts[i];
        if (first + i >= countedFrom && first + i < countedEnd)
            change.add(cell, text, separator, rowHeldSeparator);
        // A row written over a row of the same layout (the fixed columns of
        // the station database) mostly gets texts of the old lengths: copied
        // in place, without the general replace.
        if (cell.size() == text.size()) {
            copySameLength(cell.data(), text.data(), text.size());
        } else {
            cell.assign(text);
        }
    }
    r.dataChars += change.chars;
    r.separatorCells += change.separators;
    notifyCells(firstcol, row, static_cast<int>(end) - 1, row);
}

void GridModel::copyRow(int from, int to) {
    if (from < 0 || from >= rowCount() || to < 0 || to >= rowCount() || from == to) return;
    copyInto(rows_[to], rows_[from]);
    notifyCells(0, to, colCount_ - 1, to);
}

void GridModel::clearRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    release(rows_[row]);
    notifyCells(0, row, colCount_ - 1, row);
}

// ---- rows that point into records -----------------------------------------

void GridModel::setRecordLayout(const RecordLayout &layout) {
    // Rows cut by the old layout keep their cells as strings.
    for (Row &row : rows_)
        if (row.backed()) ownCells(row);
    layout_ = layout;
}

int GridModel::holdRecords(std::shared_ptr<const void> storage) {
    for (std::size_t i = 0; i < holders_.size(); ++i) {
        if (holders_[i] == storage) {
            heldIn_[i] = blockSerial_;
            return static_cast<int>(i) + 1;
        }
    }
    letGoUnheld();
    auto free = std::find(holders_.begin(), holders_.end(), nullptr);
    if (free == holders_.end() && holders_.size() == 255) {
        // Every place taken: the rows become strings, and the places they
        // held are free.
        for (Row &row : rows_)
            if (row.backed()) ownCells(row);
        letGoUnheld();
        free = std::find(holders_.begin(), holders_.end(), nullptr);
        if (free == holders_.end()) throw std::length_error("too many record storages held");
    }
    if (free == holders_.end()) {
        holders_.emplace_back();
        heldRows_.push_back(0);
        heldIn_.push_back(0);
        free = holders_.end() - 1;
    }
    const std::size_t i = static_cast<std::size_t>(free - holders_.begin());
    holders_[i] = std::move(storage);
    heldIn_[i] = blockSerial_;
    return static_cast<int>(i) + 1;
}

void GridModel::letGoUnheld() {
    // Inside a block, what was held in it is kept for the rows still to come.
    for (std::size_t i = 0; i < holders_.size(); ++i)
        if (heldRows_[i] == 0 && (updateDepth_ == 0 || heldIn_[i] != blockSerial_))
            holders_[i].reset();
}

std::uint16_t GridModel::nameNumber(std::string_view name) {
    if (const auto it = nameNumbers_.find(name); it != nameNumbers_.end()) return it->second;
    if (names_.size() >= 65535) return 0;
    const std::string &kept = names_.emplace_back(name);
    const auto number = static_cast<std::uint16_t>(names_.size());
    nameNumbers_.emplace(kept, number);
    return number;
}

void GridModel::setRecordRow(int row, std::string_view record, int held, std::uint32_t number,
                             const std::uint16_t (&names)[2]) {
    if (row < 0 || row >= rowCount() || held < 1 || held > static_cast<int>(holders_.size()) ||
        !holders_[held - 1])
        return;
    Row &r = rows_[row];
    const bool numbered = makeNumbers(number);
    ++heldRows_[held - 1];  // before the old row lets go of what it held
    release(r);
    r.record = record.data() ? record.data() : "";
    r.length = static_cast<std::uint16_t>(std::min<std::size_t>(record.size(), 65535));
    r.number = numbered ? number : 0;
    r.names[0] = names[0];
    r.names[1] = names[1];
    r.held = static_cast<std::uint8_t>(held);
    notifyCells(0, row, colCount_ - 1, row);
    // A number beyond the shared texts makes it a row of strings.
    if (!numbered) setCell(0, row, std::to_string(number));
}

void GridModel::setCellName(int col, int row, std::uint16_t name) {
    if (row < 0 || row >= rowCount() || name == 0 || name > names_.size()) return;
    Row &r = rows_[row];
    if (r.backed()) {
        for (int i = 0; i < 2; ++i) {
            if (col != layout_.nameColumns[i]) continue;
            if (cell(col, row) == names_[name - 1]) return;
            r.names[i] = name;
            r.counted = false;
            notifyCells(col, row, col, row);
            return;
        }
    }
    setCell(col, row, names_[name - 1]);
}

std::string_view GridModel::recordCell(const Row &row, int col) const {
    if (col == 0) return row.number ? numberText(row.number) : std::string_view();
    if (col >= layout_.columns) return {};
    for (int i = 0; i < 2; ++i)
        if (col == layout_.nameColumns[i] && row.names[i]) return names_[row.names[i] - 1];
    return layout_.cell(std::string_view(row.record, row.length), col);
}

GridModel::OwnCells &GridModel::ownCells(Row &row) {
    if (row.own) return *row.own;
    auto own = std::make_unique<OwnCells>();
    if (row.backed()) {
        own->cells.reserve(std::max(layout_.columns, colCount_));
        for (int c = 0; c < layout_.columns; ++c) own->cells.emplace_back(recordCell(row, c));
        release(row);
    }
    row.own = std::move(own);
    countLine(*row.own);
    return *row.own;
}

void GridModel::release(Row &row) {
    // The storage itself is let go when no row needs it any more and no
    // update block is open (letGoUnheld): a writer holds it before its rows.
    if (row.backed() && row.held) --heldRows_[row.held - 1];
    row = Row{};
}

void GridModel::releaseRows(std::size_t from, std::size_t to) {
    for (std::size_t r = from; r < to && r < rows_.size(); ++r)
        if (rows_[r].backed()) release(rows_[r]);
}

void GridModel::copyInto(Row &to, const Row &from) {
    if (&to == &from) return;
    if (from.own) {
        auto own = std::make_unique<OwnCells>(*from.own);
        release(to);
        to.own = std::move(own);
        return;
    }
    if (from.backed()) ++heldRows_[from.held - 1];
    release(to);
    to.record = from.record;
    to.number = from.number;
    to.length = from.length;
    to.names[0] = from.names[0];
    to.names[1] = from.names[1];
    to.held = from.held;
    to.counted = from.counted;
    to.separatorInLine = from.separatorInLine;
    to.lineChars = from.lineChars;
}

std::pair<std::size_t, bool> GridModel::lineCounts(Row &row) {
    const std::size_t separators =
        colCount_ > startDataCol_ ? static_cast<std::size_t>(colCount_ - startDataCol_ - 1) : 0;
    if (row.own) return {row.own->dataChars + separators, row.own->separatorCells != 0};
    if (!row.backed()) return {separators, false};
    if (!row.counted) {
        std::size_t chars = 0;
        bool separator = false;
        for (int c = startDataCol_; c < colCount_; ++c) {
            const std::string_view text = recordCell(row, c);
            chars += text.size();
            separator = separator || holdsByte(text, separator_);
        }
        row.lineChars = static_cast<std::uint16_t>(std::min<std::size_t>(chars, 65535));
        row.separatorInLine = separator;
        row.counted = true;
    }
    return {row.lineChars + separators, row.separatorInLine};
}

std::string_view GridModel::numberText(std::uint32_t n) const {
    return numberTexts().text(n);
}

bool GridModel::makeNumbers(std::uint32_t upTo) {
    if (upTo > NumberTexts::kMax) return false;
    numberTexts().make(upTo);
    return true;
}

std::string GridModel::rowText(int row) const {
    std::string text;
    for (int c = 0; c < colCount_; ++c) {
        text += cell(c, row);
        text += "\r\n";
    }
    return text;
}

void GridModel::moveRow(int from, int to) {
    const int n = rowCount();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
    auto first = rows_.begin();
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    notifyReset();
}

void GridModel::countChange(OwnCells &row, std::size_t col, std::string_view old,
                            std::string_view text) const {
    if (!countsInLine(col)) return;
    LineCountChange change;
    change.add(old, text, separator_, row.separatorCells != 0);
    row.dataChars += change.chars;
    row.separatorCells += change.separators;
}

void GridModel::countLine(OwnCells &row) const {
    row.dataChars = 0;
    row.separatorCells = 0;
    const std::size_t end = std::min<std::size_t>(row.cells.size(), colCount_);
    for (std::size_t c = startDataCol_; c < end; ++c) {
        row.dataChars += static_cast<std::uint32_t>(row.cells[c].size());
        row.separatorCells += row.cells[c].find(separator_) != std::string::npos;
    }
}

// ---- properties ------------------------------------------------------------

void GridModel::setFilename(const std::string &name) {
    filename_ = cutToShortText(name);
    if (filename_ != "None") loadFromFile(filename_);
}

void GridModel::setUndoString(std::string_view s) {
    undoString_ = cutToShortText(std::string(s));
}

std::string GridModel::delimited() const {
    return delimitedRow(row_);
}

std::string GridModel::delimitedRow(int row) const {
    // Every cell followed by the separator, cut at 255, then the last character
    // dropped: at most 254 characters, normally without the trailing separator.
    std::string line;
    for (int c = startDataCol_; c < colCount_ && line.size() <= kShortText; ++c) {
        line += cell(c, row);
        line += separator_;
    }
    if (line.size() > kShortText) line.resize(kShortText);
    if (!line.empty()) line.pop_back();
    return line;
}

void GridModel::setDelimited(const std::string &text) {
    fillRow(cutToShortText(text), row_);
}

std::string GridModel::currentCellText() const {
    return cutToShortText(std::string(cell(col_, row_)));
}

// ---- operations ------------------------------------------------------------

void GridModel::fillCells(Row &row, std::string text) {
    // Splits by the rule of extractField: a separator at the very end adds no
    // empty field after it; two in a row give an empty field.
    release(row);
    row.own = std::make_unique<OwnCells>();
    OwnCells &own = *row.own;
    RowCells &cells = own.cells;
    int c = startDataCol_;
    std::size_t pos = 0;
    const std::size_t len = text.size();
    while (pos < len) {
        if (autoSize_ && c == colCount_) {
            ++colCount_;
            lineCountsStale_ = true;
            notifyReset();
        }
        std::size_t end = text.find(separator_, pos);
        if (end == std::string::npos) end = len;
        if (static_cast<std::size_t>(c) >= cells.size()) cells.resize(c + 1);
        cells[c].assign(text, pos, end - pos);
        pos = end + 1;
        ++c;
    }
    countLine(own);
}

void GridModel::fillRow(std::string text, int row) {
    if (row < 0 || row >= rowCount()) return;
    GridUpdateBlock block(*this);
    fillCells(rows_[row], std::move(text));
    notifyCells(0, row, colCount_ - 1, row);
}

void GridModel::startLoad() {
    // The grid goes down to one row (fixed rows released, the current cell moves
    // to row 0) and grows again: title rows below row 0 come back empty, and
    // row 0 keeps its cells only when it is a title row.
    releaseRows(1, rows_.size());
    rows_.resize(1);
    fixedRows_ = 0;
    clampCurrent();
    if (startDataRow_ == 0) release(rows_[0]);
    notifyReset();
}

void GridModel::loadLines(const std::vector<std::string> &lines) {
    GridUpdateBlock block(*this);
    startLoad();
    rows_.resize(std::max<std::size_t>(startDataRow_ + lines.size(), 1));
    for (std::size_t i = 0; i < lines.size(); ++i) fillCells(rows_[startDataRow_ + i], lines[i]);
    notifyReset();
}

void GridModel::loadFromFile(const std::string &name) {
    if (name.empty()) return;
    GridUpdateBlock block(*this);
    FilePtr file(std::fopen(name.c_str(), "rb"));
    if (!file) {
        // Not reported: the title rows and one empty data row remain.
        loadLines({});
        setRowCount(startDataRow_ + 1);
        return;
    }
    std::string content;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        content.append(buffer, got);
    if (std::ferror(file.get())) {
        const int code = errno;
        throw IoError(code, ioErrorText("Cannot read", name, code));
    }
    if (std::fclose(file.release()) != 0) {
        const int code = errno;
        throw IoError(code, ioErrorText("Cannot close", name, code));
    }

    // Lines end in LF, normally CR LF; a last line without its end still counts.
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        const std::size_t next = end == std::string::npos ? content.size() : end + 1;
        if (end == std::string::npos) end = content.size();
        if (end > pos && content[end - 1] == '\r') --end;
        lines.emplace_back(content, pos, end - pos);
        pos = next;
    }
    loadLines(lines);
}

void GridModel::saveToFile(const std::string &name) const {
    AtomicFile out(name);
    for (int r = startDataRow_; r < rowCount(); ++r) out.writeLine(delimitedRow(r));
    out.commit();
}

void GridModel::clearData() {
    GridUpdateBlock block(*this);
    for (int r = startDataRow_; r < rowCount(); ++r) release(rows_[r]);
    notifyReset();
    setRowCount(startDataRow_ + 1);
}

void GridModel::numberRows(int col) {
    if (col < 0 || startDataRow_ >= rowCount()) return;
    const int rows = rowCount();
    for (int r = startDataRow_; r < rows; ++r) {
        if (r + kPrefetchDistance < rows) prefetchCells(rows_[r + kPrefetchDistance]);
        Row &row = rows_[r];
        const auto n = static_cast<std::uint32_t>(r - startDataRow_ + 1);
        if (col == 0 && row.backed() && makeNumbers(n)) {
            // A record row keeps its number as a number.
            row.number = n;
            if (startDataCol_ == 0) row.counted = false;
            continue;
        }
        OwnCells &own = ownCells(row);
        RowCells &cells = own.cells;
        if (static_cast<std::size_t>(col) >= cells.size()) cells.resize(col + 1);
        char number[16];
        const auto [end, ec] = std::to_chars(number, number + sizeof number, r - startDataRow_ + 1);
        countChange(own, col, cells[col], std::string_view(number, end - number));
        cells[col].assign(number, end);
    }
    notifyCells(col, startDataRow_, col, rowCount() - 1);
}

void GridModel::insertEmptyRow(int row) {
    row = std::clamp(row, 0, rowCount());
    rows_.insert(rows_.begin() + row, Row{});
    notifyReset();
}

void GridModel::removeRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    undoString_ = cutToShortText(rowText(row));
    if (rowCount() == 1) return;
    GridUpdateBlock block(*this);
    release(rows_[row]);
    rows_.erase(rows_.begin() + row);
    if (fixedRows_ >= rowCount()) fixedRows_ = rowCount() - 1;
    clampCurrent();
    notifyReset();
}

int GridModel::findInColumn(std::string text, int col) const {
    text = toUpperAscii(std::move(text));
    for (int r = row_ + 1; r < rowCount(); ++r) {
        const std::string upper = toUpperAscii(std::string(cell(col, r)));
        bool match = false;
        switch (searchMode_) {
            case smExact:
                match = trim(upper) == text;
                break;
            case smInitial:
                match = !text.empty() && upper.compare(0, text.size(), text) == 0;
                break;
            case smIncluded:
                match = !text.empty() && upper.find(text) != std::string::npos;
                break;
        }
        if (match) return r;
    }
    return -1;
}

}  // namespace ondalis
