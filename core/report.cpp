#include "report.h"

#include <cstdio>
#include <memory>

#include "myGrid1class.h"
#include "query.h"
#include "routines2.h"

std::vector<std::string> reportheading(const ReportHeading &h) {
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

std::string reportrowline(const MyGridModel &grid, int row) {
    std::string line;
    for (int c = rcFreq; c < rcService; ++c) line.append(grid.Cells(c, row)).push_back(' ');
    line.append(grid.Cells(rcService, row));
    return line;
}

std::vector<std::string> reportlines(const MyGridModel &grid, const ReportHeading &h) {
    std::vector<std::string> lines = reportheading(h);
    for (int r = 0; r < grid.RowCount(); ++r) lines.push_back(reportrowline(grid, r));
    return lines;
}

std::string delimitedline(const MyGridModel &grid, int row) {
    std::string line;
    for (int c = rcFreq; c <= rcService; ++c) {
        if (c > rcFreq) line.push_back('|');
        line.append(trimright(grid.Cells(c, row)));
    }
    return line;
}

std::vector<std::string> delimitedlines(const MyGridModel &grid) {
    std::vector<std::string> lines;
    for (int r = 1; r < grid.RowCount(); ++r) lines.push_back(delimitedline(grid, r));
    return lines;
}

bool writecrlf(const std::string &path, const std::vector<std::string> &lines) {
    struct Closer {
        void operator()(std::FILE *f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    bool ok = true;
    for (const std::string &line : lines) {
        ok = ok && std::fwrite(line.data(), 1, line.size(), f.get()) == line.size() &&
             std::fwrite("\r\n", 1, 2, f.get()) == 2;
    }
    return std::fclose(f.release()) == 0 && ok;
}

bool savereport(const std::string &path, const MyGridModel &grid, const ReportHeading &h) {
    return writecrlf(path, reportlines(grid, h));
}

bool savedelimited(const std::string &path, const MyGridModel &grid) {
    return writecrlf(path, delimitedlines(grid));
}
