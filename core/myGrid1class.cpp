// The grid model: cells, shape, current cell, change notification and the
// delimited-file operations. The sort is in gridsort.cpp.
#include "myGrid1class.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "routines2.h"

namespace {

// Cells hands out a reference to this string for a cell that is not stored, so it cannot be a
// local.
const std::string kEmpty;

std::string ioerrortext(const char *what, const std::string &name, int code) {
    return std::string(what) + " " + name + ": " + std::strerror(code);
}

// Closes the file when an exception leaves loadfromfile or savetofile early; the normal path takes
// the pointer back with release() and closes it itself, to see the result of fclose.
struct FileCloser {
    void operator()(std::FILE *f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// Starts with five rows that hold no cells; a row stores cells only as far as something was
// written, and Cells reads the rest as empty.
MyGridModel::MyGridModel() : rows_(5) {}

// ---- notification ----------------------------------------------------------

void MyGridModel::setListener(GridListener listener) {
    listener_ = std::move(listener);
}

// Calls nest: the listener hears nothing until the outermost endUpdate.
void MyGridModel::beginUpdate() {
    ++updatedepth_;
}

// Sends what the block gathered in at most two calls: either a reset or one cell rectangle, then
// the current-cell change. A call without a matching beginUpdate does nothing.
void MyGridModel::endUpdate() {
    if (updatedepth_ == 0) return;
    if (--updatedepth_ > 0) return;
    const bool reset = pendingreset_;
    const bool cells = pendingcells_ && !reset;
    const bool current = pendingcurrent_;
    // Cleared before the listener runs, so that changes it makes itself are reported afresh and
    // not wiped here.
    pendingreset_ = pendingcells_ = pendingcurrent_ = false;
    if (reset) {
        if (listener_.reset) listener_.reset();
    } else if (cells) {
        // The shape may have shrunk since the cells changed: keep the rectangle inside.
        const int c2 = std::min(pc2_, colcount_ - 1);
        const int r2 = std::min(pr2_, RowCount() - 1);
        if (pc1_ <= c2 && pr1_ <= r2 && listener_.cellsChanged)
            listener_.cellsChanged(pc1_, pr1_, c2, r2);
    }
    if (current && listener_.currentChanged) listener_.currentChanged();
}

void MyGridModel::notifyreset() {
    if (updatedepth_ > 0) {
        pendingreset_ = true;
    } else if (listener_.reset) {
        listener_.reset();
    }
}

// Outside a block the listener is told at once; inside, changes merge into one bounding rectangle,
// so cells (1,2) and (3,5) are reported as columns 1 to 3, rows 2 to 5, unchanged cells included.
void MyGridModel::notifycells(int c1, int r1, int c2, int r2) {
    // Cells beyond the last column are not shown: nothing to tell.
    c2 = std::min(c2, colcount_ - 1);
    if (c1 > c2 || r1 > r2) return;
    if (updatedepth_ > 0) {
        if (pendingreset_) return;
        if (!pendingcells_) {
            pendingcells_ = true;
            pc1_ = c1, pr1_ = r1, pc2_ = c2, pr2_ = r2;
        } else {
            pc1_ = std::min(pc1_, c1), pr1_ = std::min(pr1_, r1);
            pc2_ = std::max(pc2_, c2), pr2_ = std::max(pr2_, r2);
        }
    } else if (listener_.cellsChanged) {
        listener_.cellsChanged(c1, r1, c2, r2);
    }
}

void MyGridModel::notifycurrent() {
    if (updatedepth_ > 0) {
        pendingcurrent_ = true;
    } else if (listener_.currentChanged) {
        listener_.currentChanged();
    }
}

// ---- shape and current cell ------------------------------------------------

// A string grid whose fixed rows or columns change starts over at the first
// cell outside them: that cell becomes current and its row the first visible.
void MyGridModel::homecurrent() {
    col_ = fixedcols_;
    row_ = fixedrows_;
    toprow_ = fixedrows_;
    notifycurrent();
}

// Pulls the current cell and the top row back inside after the grid shrank. Only the upper limits
// are tested, and the listener is told once however many of the three moved.
void MyGridModel::clampcurrent() {
    const int lastrow = RowCount() - 1;
    const int lastcol = colcount_ - 1;
    bool moved = false;
    if (row_ > lastrow) row_ = lastrow, moved = true;
    if (toprow_ > lastrow) toprow_ = lastrow, moved = true;
    if (col_ > lastcol) col_ = lastcol, moved = true;
    if (moved) notifycurrent();
}

// Keeps two rules: there is at least one row, and at least one row is not fixed. With 3 fixed
// rows, n = 2 leaves 1 fixed row and makes row 1 current.
void MyGridModel::setRowCount(int n) {
    if (n < 1) n = 1;
    if (n == RowCount()) return;
    rows_.resize(static_cast<std::size_t>(n));
    if (fixedrows_ >= n) {
        fixedrows_ = n - 1;
        homecurrent();
    }
    clampcurrent();
    notifyreset();
}

void MyGridModel::setColCount(int n) {
    if (n < 1) n = 1;
    if (n == colcount_) return;
    if (n < colcount_) {
        // Cut the stored cells too, or their old text would show again when the grid is widened.
        for (RowCells &cells : rows_)
            if (cells.size() > static_cast<std::size_t>(n)) cells.resize(n);
    }
    colcount_ = n;
    if (fixedcols_ >= n) {
        fixedcols_ = n - 1;
        homecurrent();
    }
    clampcurrent();
    notifyreset();
}

void MyGridModel::setFixedRows(int n) {
    n = std::clamp(n, 0, RowCount() - 1);
    if (n == fixedrows_) return;
    fixedrows_ = n;
    homecurrent();
    notifyreset();
}

void MyGridModel::setFixedCols(int n) {
    n = std::clamp(n, 0, colcount_ - 1);
    if (n == fixedcols_) return;
    fixedcols_ = n;
    homecurrent();
    notifyreset();
}

void MyGridModel::setCol(int c) {
    c = std::clamp(c, 0, colcount_ - 1);
    if (c == col_) return;
    col_ = c;
    notifycurrent();
}

void MyGridModel::setRow(int r) {
    r = std::clamp(r, 0, RowCount() - 1);
    if (r == row_) return;
    row_ = r;
    notifycurrent();
}

void MyGridModel::setTopRow(int r) {
    r = std::clamp(r, 0, RowCount() - 1);
    if (r == toprow_) return;
    toprow_ = r;
    notifycurrent();
}

// ---- cells and rows --------------------------------------------------------

const std::string &MyGridModel::Cells(int col, int row) const {
    if (row < 0 || row >= RowCount() || col < 0) return kEmpty;
    const RowCells &cells = rows_[row];
    if (static_cast<std::size_t>(col) >= cells.size()) return kEmpty;
    return cells[col];
}

void MyGridModel::setCell(int col, int row, const std::string &text) {
    if (row < 0 || row >= RowCount() || col < 0) return;
    RowCells &cells = rows_[row];
    if (static_cast<std::size_t>(col) >= cells.size()) {
        // An empty text past the stored cells reads the same as no cell, so the row stays short
        // and the listener is not told.
        if (text.empty()) return;
        // Rows are filled cell by cell: make room for the whole row at once.
        cells.reserve(std::max(col + 1, colcount_));
        cells.resize(col + 1);
    }
    if (cells[col] == text) return;
    cells[col] = text;
    notifycells(col, row, col, row);
}

// Writes neighbouring cells in one go with a single notification, sent even when the texts are the
// same as before. Texts past the last column are stored but not reported.
void MyGridModel::setRowCells(int row, int firstcol, std::span<const std::string_view> texts) {
    if (row < 0 || row >= RowCount() || firstcol < 0 || texts.empty()) return;
    RowCells &cells = rows_[row];
    const std::size_t first = static_cast<std::size_t>(firstcol);
    const std::size_t end = first + texts.size();
    if (cells.size() < end) {
        cells.reserve(std::max(end, static_cast<std::size_t>(colcount_)));
        cells.resize(end);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string &cell = cells[first + i];
        const std::string_view text = texts[i];
        // A row written over a row of the same layout (the fixed columns of
        // the station database) mostly gets texts of the old lengths: copied
        // in place, without the general replace.
        if (cell.size() == text.size()) {
            if (!text.empty()) std::memcpy(cell.data(), text.data(), text.size());
        } else {
            cell.assign(text);
        }
    }
    notifycells(firstcol, row, static_cast<int>(end) - 1, row);
}

void MyGridModel::copyRow(int from, int to) {
    if (from < 0 || from >= RowCount() || to < 0 || to >= RowCount() || from == to) return;
    rows_[to] = rows_[from];
    notifycells(0, to, colcount_ - 1, to);
}

void MyGridModel::clearRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    rows_[row].clear();
    notifycells(0, row, colcount_ - 1, row);
}

// Ends each cell, the last one too, with CR LF, so columns a, b and an empty one give the lines a,
// b and an empty line. removerow keeps this as the undo text.
std::string MyGridModel::rowText(int row) const {
    std::string text;
    for (int c = 0; c < colcount_; ++c) {
        text += Cells(c, row);
        text += "\r\n";
    }
    return text;
}

// Rotates the rows between the two places, so the others keep their order: moving row 1 to 3
// brings rows 2 and 3 up to 1 and 2. The current row number stays as it is.
void MyGridModel::moveRow(int from, int to) {
    const int n = RowCount();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
    auto first = rows_.begin();
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    notifyreset();
}

// ---- properties ------------------------------------------------------------

void MyGridModel::setFilename(const std::string &name) {
    filename_ = cut255(name);
    // The name None is only stored; an empty one is passed on but loads nothing.
    if (filename_ != "None") loadfromfile(filename_);
}

void MyGridModel::setUndoString(const std::string &s) {
    undostring_ = cut255(s);
}

std::string MyGridModel::Delimited() const {
    // Every cell followed by the separator, cut at 255, then the last character
    // dropped: at most 254 characters, normally without the trailing separator.
    std::string line;
    for (int c = startdatacol_; c < colcount_ && line.size() <= kShortText; ++c) {
        line += Cells(c, row_);
        line += separator_;
    }
    if (line.size() > kShortText) line.resize(kShortText);
    if (!line.empty()) line.pop_back();
    return line;
}

void MyGridModel::setDelimited(const std::string &text) {
    fillrow(cut255(text), row_);
}

std::string MyGridModel::ReturnString() const {
    return cut255(Cells(col_, row_));
}

// ---- operations ------------------------------------------------------------

void MyGridModel::fillcells(RowCells &cells, std::string text) {
    // Splits by the rule of extractfield: a separator at the very end adds no
    // empty field after it; two in a row give an empty field.
    cells.clear();
    // Fields start at startdatacol_; the columns before it are left empty by the clear above. With
    // startdatacol_ 1 and ; as separator, the text a;;b; puts a in column 1, nothing in 2 and b in
    // 3.
    int c = startdatacol_;
    std::size_t pos = 0;
    const std::size_t len = text.size();
    while (pos < len) {
        // Autosize adds a column when a field falls just past the last one; without it, surplus
        // fields are stored but not shown. The resets sent here merge into one because fillrow and
        // loadlines hold an update block.
        if (autosize_ && c == colcount_) {
            ++colcount_;
            notifyreset();
        }
        std::size_t end = text.find(separator_, pos);
        if (end == std::string::npos) end = len;
        if (static_cast<std::size_t>(c) >= cells.size()) cells.resize(c + 1);
        cells[c].assign(text, pos, end - pos);
        pos = end + 1;
        ++c;
    }
}

void MyGridModel::fillrow(std::string text, int row) {
    if (row < 0 || row >= RowCount()) return;
    GridUpdateBlock block(*this);
    fillcells(rows_[row], std::move(text));
    notifycells(0, row, colcount_ - 1, row);
}

void MyGridModel::startload() {
    // The grid goes down to one row (fixed rows released, the current cell moves
    // to row 0) and grows again: title rows below row 0 come back empty, and
    // row 0 keeps its cells only when it is a title row.
    rows_.resize(1);
    fixedrows_ = 0;
    clampcurrent();
    if (startdatarow_ == 0) rows_[0].clear();
    notifyreset();
}

// Replaces the data rows: startload shrinks the grid to one row first, so old data cells cannot
// linger when the rows are added again.
void MyGridModel::loadlines(const std::vector<std::string> &lines) {
    GridUpdateBlock block(*this);
    startload();
    rows_.resize(std::max<std::size_t>(startdatarow_ + lines.size(), 1));
    for (std::size_t i = 0; i < lines.size(); ++i) fillcells(rows_[startdatarow_ + i], lines[i]);
    notifyreset();
}

void MyGridModel::loadfromfile(const std::string &name) {
    if (name.empty()) return;
    GridUpdateBlock block(*this);
    FilePtr file(std::fopen(name.c_str(), "rb"));
    if (!file) {
        // Not reported: the title rows and one empty data row remain.
        loadlines({});
        setRowCount(startdatarow_ + 1);
        return;
    }
    std::string content;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        content.append(buffer, got);
    // The read loop ends at the end of the file and on an error alike, so ask which it was.
    // Throwing here leaves the grid as it was, because nothing is changed before loadlines.
    if (std::ferror(file.get())) {
        const int code = errno;
        throw IoError(code, ioerrortext("Cannot read", name, code));
    }
    if (std::fclose(file.release()) != 0) {
        const int code = errno;
        throw IoError(code, ioerrortext("Cannot close", name, code));
    }

    // Lines end in LF, normally CR LF; a last line without its end still counts.
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        const std::size_t next = end == std::string::npos ? content.size() : end + 1;
        if (end == std::string::npos) end = content.size();
        // The test end > pos keeps an empty line from looking at a character before its own start.
        if (end > pos && content[end - 1] == '\r') --end;
        lines.emplace_back(content, pos, end - pos);
        pos = next;
    }
    loadlines(lines);
}

// Writes the data area only: rows before startdatarow_ and columns before startdatacol_ are left
// out. Each line is cut like Delimited, to at most 254 characters, and ends in CR LF.
void MyGridModel::savetofile(const std::string &name) const {
    FilePtr file(std::fopen(name.c_str(), "wb"));
    if (!file) {
        const int code = errno;
        throw IoError(code, ioerrortext("Cannot create", name, code));
    }
    std::string text;
    for (int r = startdatarow_; r < RowCount(); ++r) {
        std::string line;
        for (int c = startdatacol_; c < colcount_ && line.size() <= kShortText; ++c) {
            line += Cells(c, r);
            line += separator_;
        }
        if (line.size() > kShortText) line.resize(kShortText);
        if (!line.empty()) line.pop_back();
        text += line;
        text += "\r\n";
    }
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) {
        const int code = errno;
        throw IoError(code, ioerrortext("Cannot write", name, code));
    }
    // fclose writes out what is still buffered, so a full disk may show up only here.
    if (std::fclose(file.release()) != 0) {
        const int code = errno;
        throw IoError(code, ioerrortext("Cannot write", name, code));
    }
}

void MyGridModel::cleardata() {
    GridUpdateBlock block(*this);
    for (int r = startdatarow_; r < RowCount(); ++r) rows_[r].clear();
    // Needed of its own: setRowCount sends nothing when the count is already right.
    notifyreset();
    setRowCount(startdatarow_ + 1);
}

// Numbers the data rows from 1, so with startdatarow_ 2 row 2 gets 1 and row 3 gets 2; title rows
// are untouched.
void MyGridModel::numberrows(int col) {
    if (col < 0 || startdatarow_ >= RowCount()) return;
    for (int r = startdatarow_; r < RowCount(); ++r) {
        RowCells &cells = rows_[r];
        if (static_cast<std::size_t>(col) >= cells.size()) cells.resize(col + 1);
        cells[col] = std::to_string(r - startdatarow_ + 1);
    }
    notifycells(col, startdatarow_, col, RowCount() - 1);
}

// A row number at or past the end appends; a negative one inserts at the top.
void MyGridModel::insertemptyrow(int row) {
    row = std::clamp(row, 0, RowCount());
    rows_.insert(rows_.begin() + row, RowCells{});
    notifyreset();
}

// Saves the row's text for undo, then erases the row. The only row is never erased, since the grid
// must keep one, but its text is saved all the same.
void MyGridModel::removerow(int row) {
    if (row < 0 || row >= RowCount()) return;
    undostring_ = cut255(rowText(row));
    if (RowCount() == 1) return;
    GridUpdateBlock block(*this);
    rows_.erase(rows_.begin() + row);
    if (fixedrows_ >= RowCount()) fixedrows_ = RowCount() - 1;
    clampcurrent();
    notifyreset();
}

// Searches downward from the row below the current one and does not wrap, so making the hit
// current and calling again finds the next. An empty text can match only in exact mode, where it
// finds a blank cell.
int MyGridModel::findincolumn(std::string text, int col) const {
    text = upcase(std::move(text));
    for (int r = row_ + 1; r < RowCount(); ++r) {
        const std::string cell = upcase(Cells(col, r));
        bool match = false;
        switch (searchmode_) {
            case smExact:
                match = trim(cell) == text;
                break;
            case smInitial:
                match = !text.empty() && cell.compare(0, text.size(), text) == 0;
                break;
            case smIncluded:
                match = !text.empty() && cell.find(text) != std::string::npos;
                break;
        }
        if (match) return r;
    }
    return -1;
}
