// The table model behind every GridView: a string grid (cells addressed
// (column, row) from 0, fixed title rows and columns, a current cell) with the
// delimited-file load and save, row insertion and removal with a one-text undo
// string, search down a column and the in-memory sort by a column.
//
// No toolkit here: the widget in platform/ is a view over this model and learns
// of changes through the listener below.
//
// Texts are Latin-1 bytes. Filename, undoString, currentCellText, Delimited
// and the sorted lines are cut at 255 characters.
//
// A row holds strings of its own, or points into a record that its cells are
// cut from when they are read (see "rows that point into records"): a query
// of many rows then costs a few words per row instead of a string per cell.
//
// Change notification
// -------------------
// setListener() installs three optional callbacks, all called after the change:
//   reset()          the shape changed (row or column count, fixed rows or
//                    columns, row order) or many cells did: read everything again.
//   cellsChanged(c1, r1, c2, r2)
//                    the cells of the rectangle c1..c2 x r1..r2 (inclusive) got
//                    new text; the shape is unchanged. One cell: c1 == c2, r1 == r2.
//   currentChanged() Col, Row or topRow changed.
// beginUpdate()/endUpdate() nest. Inside a block nothing is sent; when the
// outermost block ends, at most ONE content notification goes out: reset() when
// anything structural happened in the block, else one cellsChanged() with the
// rectangle that bounds every changed cell; then currentChanged() once if the
// current cell or the top row moved. Every multi-cell operation of this class
// (loadFromFile, fillRow, clearData, numberRows, insertEmptyRow, removeRow,
// moveRow, sortColumn...) runs in a block of its own, so it sends one
// notification; a caller wraps a whole query in a block (or a GridUpdateBlock)
// to get one reset for all of it. Outside any block each change is sent at once.
// The view cell() gives stays valid until the next change of the model.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ondalis {

enum SortMode { Unsorted, SortedUp, SortedDown };
enum SearchMode { smExact, smInitial, smIncluded };
// A published setting that no operation consults.
enum SortDataType { sdLetters, sdNumbers, sdDecimals, sdDate };

struct GridListener {
    std::function<void()> reset;
    std::function<void(int col1, int row1, int col2, int row2)> cellsChanged;
    std::function<void()> currentChanged;
};

class GridModel {
  public:
    // Starts like a default string grid: 5 columns, 5 rows, one fixed column and
    // one fixed row, current cell (1, 1).
    GridModel();
    GridModel(const GridModel &) = delete;
    GridModel &operator=(const GridModel &) = delete;

    // ---- notification -------------------------------------------------------
    void setListener(GridListener listener);
    void beginUpdate();
    void endUpdate();  // sends the pending notification when the outermost block ends
    int updateDepth() const { return updateDepth_; }

    // ---- the string grid ----------------------------------------------------
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // At least 1. A count at or below fixedRows lowers fixedRows to n - 1.
    // Removed rows drop their cells; added rows are empty. Row and topRow are
    // kept inside the grid.
    void setRowCount(int n);
    int colCount() const { return colCount_; }
    // At least 1. A count at or below fixedCols lowers fixedCols to n - 1.
    // Cells at and beyond the new count are dropped; Col is kept inside the grid.
    void setColCount(int n);
    // A change of the fixed rows or columns (also when a smaller row or column
    // count lowers them) makes (fixedCols, fixedRows) the current cell and
    // fixedRows the first visible row, as a string grid does.
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n);  // clamped to 0 .. rowCount() - 1
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int n);  // clamped to 0 .. colCount() - 1

    // Current cell and first visible row, each clamped into the grid.
    int col() const { return col_; }
    void setCol(int c);
    int row() const { return row_; }
    void setRow(int r);
    int topRow() const { return topRow_; }
    void setTopRow(int r);

    // The text of a cell; empty for a cell never set or outside the grid. The
    // view stays valid until the next change of the model.
    std::string_view cell(int col, int row) const;
    // Sets a cell; ignored outside the row range or for a negative column.
    // A column at or beyond colCount() stores a cell that is not shown and not
    // saved (fillRow without Autosize does that with surplus fields).
    void setCell(int col, int row, std::string_view text);
    // Writes a run of cells of one row at once: cell (firstcol + i, row) :=
    // texts[i]. Cells outside the run keep their text. The texts must not refer
    // to cells of this grid. One cellsChanged() covers the run, sent even when
    // the texts equal the old ones. Ignored outside the row range or for a
    // negative column; columns beyond colCount() are stored as setCell stores them.
    // For writers of many rows (the query) that know the whole row at once.
    void setRowCells(int row, int firstcol, std::span<const std::string_view> texts);
    // Copies every cell of row `from` onto row `to`.
    void copyRow(int from, int to);
    // Empties every cell of the row.
    void clearRow(int row);
    // Each cell of the row's colCount() columns followed by CR LF.
    std::string rowText(int row) const;
    // Takes row `from` out and puts it in at index `to` (a dragged row); the
    // row count stays. Out-of-range indexes do nothing.
    void moveRow(int from, int to);

    // ---- rows that point into records ----------------------------------------
    // A writer of many rows that are cut from records of fixed columns (the
    // query) gives each row only where its record is, its number and the names
    // shown in place of some of its columns; the cells are cut from the record
    // when they are read. Everything that reads cells reads the same texts as
    // from a row of its own strings, which the row becomes as soon as one of its
    // cells is written (setCell, fillRow, setRowCells...).
    struct RecordLayout {
        // The text of column col (1 .. columns - 1) of a record.
        std::string_view (*cell)(std::string_view record, int col) = nullptr;
        int columns = 0;                // column 0 shows the row's number
        int nameColumns[2] = {-1, -1};  // columns that may show a name instead
    };
    void setRecordLayout(const RecordLayout &layout);
    // Keeps the storage that records live in for as long as rows point into it
    // (a database snapshot's text, the records a streamed read kept); the
    // number it gives goes with each row. A storage no row points into is let
    // go at the end of the outermost update block and by the next holdRecords
    // of another block or outside any: hold it and write its rows in one block.
    int holdRecords(std::shared_ptr<const void> storage);
    // The number of a name shown by rows (kept as long as the grid), 0 when no
    // more names can be kept: the row is then written as strings.
    std::uint16_t nameNumber(std::string_view name);
    // Row := the record's cells: column 0 the number (0: empty), the layout's
    // name column i the name of names[i] (0: the record's own text). The record
    // must lie in the storage `held` (holdRecords) and be at most 65535 bytes.
    // One cellsChanged() covers the row.
    void setRecordRow(int row, std::string_view record, int held, std::uint32_t number,
                      const std::uint16_t (&names)[2]);
    // Cell (col, row) := the name of number `name` (nameNumber): a record row
    // whose layout shows names in that column goes on pointing into its record.
    void setCellName(int col, int row, std::uint16_t name);
    const RecordLayout &recordLayout() const { return layout_; }
    // Tells this grid from every other one made in the process (a grid made
    // where an earlier one was destroyed gets another number): what is kept of
    // its name numbers belongs to it alone.
    std::uint64_t serial() const { return serial_; }

    // ---- GridView properties -------------------------------------------------
    SortMode sortMode() const { return sortMode_; }
    void setSortMode(SortMode m) { sortMode_ = m; }
    char separator() const { return separator_; }
    void setSeparator(char c) {
        if (c != separator_) lineCountsStale_ = true;
        separator_ = c;
    }
    const std::string &filename() const { return filename_; }
    // Stores the name (cut at 255) and, unless it is exactly "None", loads it.
    void setFilename(const std::string &name);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }
    int startDataRow() const { return startDataRow_; }
    void setStartDataRow(int r) { startDataRow_ = r < 0 ? 0 : r; }
    int startDataCol() const { return startDataCol_; }
    void setStartDataCol(int c) {
        if (c < 0) c = 0;
        if (c != startDataCol_) lineCountsStale_ = true;
        startDataCol_ = c;
    }
    const std::string &undoString() const { return undoString_; }
    void setUndoString(std::string_view s);  // cut at 255
    SearchMode searchMode() const { return searchMode_; }
    void setSearchMode(SearchMode m) { searchMode_ = m; }
    SortDataType sortDataType() const { return sortDataType_; }
    void setSortDataType(SortDataType t) { sortDataType_ = t; }
    bool numericSort() const { return numericSort_; }
    void setNumericSort(bool on) { numericSort_ = on; }
    // The current row's data cells as a line of the delimited file (at most 254
    // characters); writing cuts the text at 255 and runs fillRow on the current row.
    std::string delimited() const;
    void setDelimited(const std::string &text);
    // The same line for any row (saveToFile writes one per data row).
    std::string delimitedRow(int row) const;
    // The text of the current cell, cut at 255.
    std::string currentCellText() const;

    // ---- operations ---------------------------------------------------------
    // Replaces the data rows with the file's lines (split at Separator). The
    // empty name does nothing; a file that cannot be opened leaves the title rows
    // and one empty data row and is not reported; read errors raise IoError.
    // Fixed rows are released (fixedRows becomes 0).
    void loadFromFile(const std::string &name);
    // Writes the data rows as CR LF lines of at most 254 characters, replacing
    // the file whole (AtomicFile: a failure leaves the old file as it was);
    // errors raise IoError naming the file and the system's reason.
    void saveToFile(const std::string &name) const;
    // Clears the whole row and splits text into its cells from startDataCol on;
    // with Autosize a field beyond the last column adds a column.
    void fillRow(std::string text, int row);
    // Empties the data rows and leaves one empty data row; title rows stay.
    void clearData();
    // Writes 1, 2, 3 ... into the column of the data rows.
    void numberRows(int col);
    // Inserts an empty row at the index (rowCount() appends; clamped to
    // 0 .. rowCount()).
    void insertEmptyRow(int row);
    // undoString := the row's rowText (cut at 255), then the row is deleted; a
    // one-row grid keeps its row and cells. An index outside the grid does nothing.
    void removeRow(int row);
    // The first row below the current row whose cell in the column matches the
    // upper-cased search text under searchMode, or -1.
    int findInColumn(std::string text, int col) const;
    // Sorts the data rows by the column (a column left of startDataCol sorts on
    // the first data column), in memory, with the keys, order and cuts of the
    // delimited sort lines:
    //  - each data row becomes the line of its cells from startDataCol to the
    //    last column joined by Separator, cut at 255; empty lines are dropped;
    //  - key: sortKey(line, field, numericSort(), Separator()) upper-cased
    //    (ASCII), compared byte by byte as unsigned values;
    //  - SortedUp ascending, SortedDown descending, rows with equal keys keep
    //    their order in both; Unsorted keeps the rows in their order;
    //  - the lines are loaded back as loadFromFile loads a file: cells left of
    //    startDataCol of the data rows come back empty and fixed rows are released.
    void sortColumn(int col);

  private:
    using RowCells = std::vector<std::string>;

    // The strings of a row of its own, and what the sort needs to know of its
    // line without reading them: how many characters its data cells
    // (startDataCol_ to colCount_ - 1) hold and how many of them hold the
    // separator. Every write keeps the counts; a change of those columns or of
    // the separator leaves them to be counted again (lineCountsStale_).
    struct OwnCells {
        RowCells cells;
        std::uint32_t dataChars = 0;
        std::uint32_t separatorCells = 0;
    };
    // A row: empty, of its own strings (own), or pointing into a record
    // (record, its cells made by the layout). A record row's line counts are
    // worked out when the sort first needs them (counted).
    struct Row {
        std::unique_ptr<OwnCells> own;
        const char *record = nullptr;
        std::uint32_t number = 0;
        std::uint16_t length = 0;
        std::uint16_t names[2] = {0, 0};
        std::uint8_t held = 0;  // holders_ index + 1
        bool counted = false;
        bool separatorInLine = false;
        std::uint16_t lineChars = 0;  // at most 65535: a longer line is no plain one
        Row() = default;
        Row(Row &&) = default;
        Row &operator=(Row &&) = default;
        bool backed() const { return record != nullptr; }
    };

    // Passes over many rows ask for the cells of the row this far ahead, so
    // that the cache misses of rows scattered in memory overlap.
    static constexpr int kPrefetchDistance = 8;
    static void prefetchCells(const Row &row) {
        if (row.record) {
            __builtin_prefetch(row.record);
            return;
        }
        if (!row.own || row.own->cells.empty()) return;  // no storage to point past
        __builtin_prefetch(row.own->cells.data());
        __builtin_prefetch(reinterpret_cast<const char *>(row.own->cells.data()) + 64);
    }

    std::string_view recordCell(const Row &row, int col) const;
    // The row's own strings, made from its record when it points into one.
    OwnCells &ownCells(Row &row);
    // The row let go: empty, its record's storage released when no row needs it.
    void release(Row &row);
    void releaseRows(std::size_t from, std::size_t to);
    void letGoUnheld();  // the storages no row points into
    void copyInto(Row &to, const Row &from);
    // How many characters a row's line holds and whether a data cell holds
    // the separator.
    std::pair<std::size_t, bool> lineCounts(Row &row);
    std::string_view numberText(std::uint32_t n) const;
    // Makes the shared texts of the numbers up to upTo; false when they go
    // that far no more.
    static bool makeNumbers(std::uint32_t upTo);

    void startLoad();  // the grid down to one row, as every load begins
    void loadLines(const std::vector<std::string> &lines);
    void fillCells(Row &row, std::string text);
    bool countsInLine(std::size_t col) const {
        return col >= static_cast<std::size_t>(startDataCol_) &&
               col < static_cast<std::size_t>(colCount_);
    }
    // The counts of a cell of the row about to change from old to text.
    void countChange(OwnCells &row, std::size_t col, std::string_view old,
                     std::string_view text) const;
    void countLine(OwnCells &row) const;  // the row's counts from its cells
    void clampCurrent();
    void homeCurrent();
    void notifyCells(int c1, int r1, int c2, int r2);
    void notifyReset();
    void notifyCurrent();

    std::vector<Row> rows_;
    bool lineCountsStale_ = false;
    int colCount_ = 5;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int col_ = 1;
    int row_ = 1;
    int topRow_ = 1;

    SortMode sortMode_ = SortedUp;
    char separator_ = '|';
    std::string filename_;
    bool autoSize_ = false;
    int startDataRow_ = 0;
    int startDataCol_ = 0;
    std::string undoString_;
    SearchMode searchMode_ = smExact;
    SortDataType sortDataType_ = sdLetters;
    bool numericSort_ = false;

    RecordLayout layout_;
    std::uint64_t serial_;
    std::vector<std::shared_ptr<const void>> holders_;
    std::vector<std::size_t> heldRows_;  // rows pointing into each holder
    std::vector<std::uint64_t> heldIn_;  // the update block each was last held in
    std::uint64_t blockSerial_ = 0;      // of the outermost blocks (0: none yet)
    std::deque<std::string> names_;      // elements never move: cells view them
    std::unordered_map<std::string_view, std::uint16_t> nameNumbers_;

    GridListener listener_;
    int updateDepth_ = 0;
    bool pendingReset_ = false;
    bool pendingCurrent_ = false;
    bool pendingCells_ = false;
    int pc1_ = 0, pr1_ = 0, pc2_ = 0, pr2_ = 0;
};

// Runs beginUpdate() now and endUpdate() when it goes out of scope (also when
// an exception leaves the block).
class GridUpdateBlock {
  public:
    explicit GridUpdateBlock(GridModel &grid) : grid_(grid) { grid_.beginUpdate(); }
    ~GridUpdateBlock() { grid_.endUpdate(); }
    GridUpdateBlock(const GridUpdateBlock &) = delete;
    GridUpdateBlock &operator=(const GridUpdateBlock &) = delete;

  private:
    GridModel &grid_;
};

// The sort key of a delimited line: the field-th field (fields counted from 1;
// 1 or less takes the first; too few fields give the empty key), split by the
// rule of extractField. numeric: blanks trimmed from both ends, then blanks put
// in front up to 10 characters. Not upper-cased (sortColumn does that).
std::string sortKey(std::string line, int field, bool numeric, char separator = '|');

}  // namespace ondalis
