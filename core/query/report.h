// The two files of the result grid's popup menu: "Save" writes a text report
// with a short heading about the query, "Save delimited" writes the rows as a
// "|"-separated file for other programs. Lines are built here and written with
// CR LF; the window only asks for the file name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ondalis {

struct QueryInputs;
class GridModel;

// The query fields as the report shows them: the control panel's texts, the
// band selector's text and today's local date (short date format) from the
// caller.
struct ReportHeading {
    const QueryInputs &inputs;
    std::string_view band;  // bandSelector text
    std::string_view date;  // today's local date
};

// The seven heading lines of the text report:
//   date / "Station list @  " time " UTC" / "For language: " lang /
//   "Station: " name " ITU: " itu / "From " low " to " high " kHz ( " band " )" /
//   "--------------" / empty.
std::vector<std::string> reportHeadingLines(const ReportHeading &h);
// One row line: the cells of columns 1 to 9 each followed by one blank, then
// the cell of column 10, unchanged. A grid with columns behind column 10 (the
// places' columns) has them in the line in the same way, the last unchanged.
std::string reportRowLine(const GridModel &grid, int row);
// The heading row as a table heading: like reportRowLine of row 0, with each
// heading of columns 1 to 9 filled with blanks, or cut, to the widest cell of
// its column (but kept to at least three characters), so that the headings
// stand over their columns. Without rows the headings stand whole.
std::string tableHeadingLine(const GridModel &grid);
// The same line appended to out, for writers of many lines.
void appendReportRowLine(std::string &out, const GridModel &grid, int row);

// The widths of a table's columns 1 to 9. A column whose cells all have one
// width (a query without decoding) is as wide as they are, its heading cut as
// tableHeadingLine says; a column of decoded names, whose cells differ, is as
// wide as its widest cell or its whole heading.
struct TableLayout {
    std::vector<std::size_t> widths;  // by grid column; column 0 unused
    std::vector<std::size_t> shown;   // the characters of each heading shown
};
TableLayout tableLayout(const GridModel &grid);
// The heading line of the layout (for a query without decoding the same as
// tableHeadingLine).
std::string tableHeadingLine(const GridModel &grid, const TableLayout &layout);
// A row line of the table: each cell of columns 1 to 9 filled with blanks to
// its column's width and followed by one blank, then the last cell unchanged;
// for a query without decoding the same as reportRowLine.
void appendTableRowLine(std::string &out, const GridModel &grid, int row,
                        const TableLayout &layout);
// The whole report: the heading lines, then one row line per grid row from the
// heading row (row 0) to the last.
// The rows that a save or a print-out writes: every row but a last one that
// holds nothing in its columns Freq. to Service (the empty row that a key or a
// click below the last row appends for a new entry, never filled).
int writtenRowCount(const GridModel &grid);

std::vector<std::string> reportLines(const GridModel &grid, const ReportHeading &h);

// One delimited line: the cells of columns 1 to 10, each without its trailing
// blanks, joined by "|" (ten fields; a grid with columns behind column 10 has
// them as further fields).
std::string delimitedLine(const GridModel &grid, int row);
void appendDelimitedLine(std::string &out, const GridModel &grid, int row);
// The delimited file: one line per grid row from row 1 to the last.
std::vector<std::string> delimitedLines(const GridModel &grid);

// Writes the lines to path, each ended by CR LF, replacing the file whole
// (AtomicFile: a failure leaves the old file as it was). Raises IoError naming
// the file and the system's reason.
void writeCrLfLines(const std::string &path, const std::vector<std::string> &lines);
// "Save" and "Save delimited" to a chosen file; they raise as writeCrLfLines.
void saveReport(const std::string &path, const GridModel &grid, const ReportHeading &h);
void saveDelimited(const std::string &path, const GridModel &grid);

}  // namespace ondalis
