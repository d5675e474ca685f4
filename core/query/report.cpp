#include "query/report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/atomicfile.h"
#include "base/textroutines.h"
#include "grid/gridmodel.h"
#include "query/query.h"

namespace ondalis {

std::vector<std::string> reportHeadingLines(const ReportHeading &h) {
    const QueryInputs &in = h.inputs;
    std::vector<std::string> lines;
    lines.emplace_back(h.date);
    lines.push_back("Station list @  " + in.time + " UTC");
    lines.push_back("For language: " + in.lang);
    lines.push_back("Station: " + in.name + " ITU: " + in.itu);
    lines.push_back("From " + in.low + " to " + in.high + " kHz ( " + std::string(h.band) + " )");
    lines.emplace_back("--------------");
    lines.emplace_back();
    return lines;
}

std::string reportRowLine(const GridModel &grid, int row) {
    std::string line;
    appendReportRowLine(line, grid, row);
    return line;
}

namespace {
constexpr std::size_t kShortestHeading = 3;

// The result columns end with "Service", or with the columns added behind it.
int lastReportColumn(const GridModel &grid) {
    return std::max<int>(rcService, grid.colCount() - 1);
}
}  // namespace

TableLayout tableLayout(const GridModel &grid) {
    // The widths are found in one pass down the rows, as the cells of a row lie
    // together in memory.
    const int last = lastReportColumn(grid);
    const auto columns = static_cast<std::size_t>(last);
    std::vector<std::size_t> widest(columns, 0), narrowest(columns, SIZE_MAX);
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = rcFreq; c < last; ++c) {
            const std::size_t size = grid.cell(c, r).size();
            widest[c] = std::max(widest[c], size);
            narrowest[c] = std::min(narrowest[c], size);
        }
    TableLayout layout;
    layout.widths.assign(columns, 0);
    layout.shown.assign(columns, 0);
    for (int c = rcFreq; c < last; ++c) {
        const std::size_t heading = grid.cell(c, 0).size();
        std::size_t shown = heading;
        if (grid.rowCount() > 1 && widest[c] == narrowest[c]) {
            // A heading wider than its column's cells is cut to them ("Mod"
            // over the three blanks of the modulation), never below three
            // characters.
            shown = std::min(heading, std::max(widest[c], kShortestHeading));
        }
        layout.shown[c] = shown;
        layout.widths[c] = std::max(widest[c], shown);
    }
    return layout;
}

std::string tableHeadingLine(const GridModel &grid, const TableLayout &layout) {
    const int last = lastReportColumn(grid);
    std::string line;
    for (int c = rcFreq; c < last; ++c) {
        line.append(grid.cell(c, 0), 0, layout.shown[c]);
        line.append(layout.widths[c] - layout.shown[c], ' ');
        line.push_back(' ');
    }
    line.append(grid.cell(last, 0));
    return line;
}

std::string tableHeadingLine(const GridModel &grid) {
    return tableHeadingLine(grid, tableLayout(grid));
}

void appendTableRowLine(std::string &out, const GridModel &grid, int row,
                        const TableLayout &layout) {
    const int last = lastReportColumn(grid);
    for (int c = rcFreq; c < last; ++c) {
        const std::string_view cell = grid.cell(c, row);
        out.append(cell);
        if (cell.size() < layout.widths[c]) out.append(layout.widths[c] - cell.size(), ' ');
        out.push_back(' ');
    }
    out.append(grid.cell(last, row));
}

void appendReportRowLine(std::string &out, const GridModel &grid, int row) {
    const int last = lastReportColumn(grid);
    for (int c = rcFreq; c < last; ++c) out.append(grid.cell(c, row)).push_back(' ');
    out.append(grid.cell(last, row));
}

int writtenRowCount(const GridModel &grid) {
    const int rows = grid.rowCount();
    if (rows <= 1) return rows;
    for (int c = rcFreq; c <= rcService; ++c)
        if (!grid.cell(c, rows - 1).empty()) return rows;
    return rows - 1;
}

std::vector<std::string> reportLines(const GridModel &grid, const ReportHeading &h) {
    std::vector<std::string> lines = reportHeadingLines(h);
    const int rows = writtenRowCount(grid);
    for (int r = 0; r < rows; ++r) lines.push_back(reportRowLine(grid, r));
    return lines;
}

std::string delimitedLine(const GridModel &grid, int row) {
    std::string line;
    appendDelimitedLine(line, grid, row);
    return line;
}

void appendDelimitedLine(std::string &out, const GridModel &grid, int row) {
    const int last = lastReportColumn(grid);
    for (int c = rcFreq; c <= last; ++c) {
        if (c > rcFreq) out.push_back('|');
        const std::string_view cell = grid.cell(c, row);
        std::size_t end = cell.size();
        while (end > 0 && cell[end - 1] == ' ') --end;
        out.append(cell, 0, end);
    }
}

std::vector<std::string> delimitedLines(const GridModel &grid) {
    std::vector<std::string> lines;
    const int rows = writtenRowCount(grid);
    for (int r = 1; r < rows; ++r) lines.push_back(delimitedLine(grid, r));
    return lines;
}

void writeCrLfLines(const std::string &path, const std::vector<std::string> &lines) {
    AtomicFile out(path);
    for (const std::string &line : lines) out.writeLine(line);
    out.commit();
}

void saveReport(const std::string &path, const GridModel &grid, const ReportHeading &h) {
    writeCrLfLines(path, reportLines(grid, h));
}

void saveDelimited(const std::string &path, const GridModel &grid) {
    writeCrLfLines(path, delimitedLines(grid));
}

}  // namespace ondalis
