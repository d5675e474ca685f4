// "Save", "Save delimited" and the print layout of the result grid.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "codes/tableediting.h"
#include "dbtestutil.h"
#include "grid/gridmodel.h"
#include "query/printlayout.h"
#include "query/query.h"
#include "query/report.h"
#include "station/stationdb.h"

using namespace ondalis;

using dbtest::Rec;
using dbtest::TempDir;

namespace {

// A result grid holding the records, as a query without decoding fills it.
void fill(GridModel &grid, const std::vector<Rec> &recs) {
    setupResultGrid(grid);
    grid.setRowCount(static_cast<int>(recs.size()) + 1);
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const std::string line = recs[i].line();
        const int r = static_cast<int>(i) + 1;
        for (int c = rcFreq; c < kResultColumnCount; ++c)
            grid.setCell(c, r, std::string(resultCell(line, c)));
    }
    grid.numberRows(rcNumber);
}

QueryInputs inputs() {
    QueryInputs in;
    in.time = "14:05:09";
    in.lang = "E";
    in.itu = "GRC";
    in.name = "Radio";
    in.low = "6000";
    in.high = "6100";
    in.classLimit = 3;
    in.decodeLang = false;
    in.decodeItu = false;
    return in;
}

}  // namespace

TEST(Report, HeadingAndRowLines) {
    GridModel grid;
    fill(grid, {Rec{}});
    const QueryInputs in = inputs();
    const std::vector<std::string> lines = reportLines(grid, {in, "49 mb", "15/12/2025"});
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "15/12/2025");
    EXPECT_EQ(lines[1], "Station list @  14:05:09 UTC");
    EXPECT_EQ(lines[2], "For language: E");
    EXPECT_EQ(lines[3], "Station: Radio ITU: GRC");
    EXPECT_EQ(lines[4], "From 6000 to 6100 kHz ( 49 mb )");
    EXPECT_EQ(lines[5], "--------------");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "Freq. Station UTC Days Language Target ITU Mod. Note Service");
    // Cells unchanged, one blank after each of columns 1 to 9, then the service.
    const std::string want = " 6070.0  Radio Example" + std::string(8, ' ') +
                             " 0600-0700 Mo-Fr   E" + std::string(17, ' ') + " Eu" +
                             std::string(6, ' ') + " GRC     /GRC-k" + std::string(4, ' ') + " ";
    EXPECT_EQ(lines[8], want);
}

// The table heading (of ondalis-cli) stands over the columns; the report's
// heading row stays as the grid holds it.
TEST(Report, TableHeadingFillsEachHeadingToItsColumn) {
    GridModel grid;
    fill(grid, {Rec{}});
    grid.setCell(rcLanguage, 1, "Portuguese and English");  // a decoded name, wider
    const std::string heading = tableHeadingLine(grid);
    const std::string row = reportRowLine(grid, 1);
    EXPECT_EQ(heading.substr(0, 8), "Freq.   ");
    // Each heading starts where its cells start.
    std::size_t start = 0;
    for (int c = rcFreq; c <= rcService; ++c) {
        const std::string name(c == rcMod ? "Mod" : grid.cell(c, 0));
        EXPECT_EQ(heading.substr(start, name.size()), name) << c;
        EXPECT_EQ(row.substr(start, grid.cell(c, 1).size()), grid.cell(c, 1)) << c;
        start += grid.cell(c, 1).size() + 1;
    }
    EXPECT_EQ(heading.substr(heading.size() - 8), " Service");
    EXPECT_EQ(reportLines(grid, {inputs(), "", ""})[7],
              "Freq. Station UTC Days Language Target ITU Mod. Note Service");
    // Without rows the headings stand as they are.
    GridModel empty;
    setupResultGrid(empty);
    EXPECT_EQ(tableHeadingLine(empty),
              "Freq. Station UTC Days Language Target ITU Mod. Note Service");
}

TEST(Report, EmptyGridSavesHeadingAndHeadingRowDelimitedNothing) {
    TempDir dir;
    GridModel grid;
    setupResultGrid(grid);
    const QueryInputs in = inputs();
    saveReport(dir.file("r.txt"), grid, {in, "", "1.1.2025"});
    const auto lines = dbtest::crlfLines(dbtest::readFile(dir.file("r.txt")));
    EXPECT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], "From 6000 to 6100 kHz (  )");
    saveDelimited(dir.file("d.txt"), grid);
    EXPECT_EQ(dbtest::readFile(dir.file("d.txt")), "");
}

TEST(Report, DelimitedLinesTrimTheCells) {
    GridModel grid;
    Rec b;
    b.freq = "9420.5";
    b.name = "Big Radio";
    b.itu = "D";
    b.note = "";
    fill(grid, {Rec{}, b});
    grid.setCell(rcService, 2, "Service x  ");
    const std::vector<std::string> want = {
        " 6070.0| Radio Example|0600-0700|Mo-Fr|E|Eu|GRC||/GRC-k|",
        " 9420.5| Big Radio|0600-0700|Mo-Fr|E|Eu|D|||Service x",
    };
    EXPECT_EQ(delimitedLines(grid), want);

    TempDir dir;
    saveDelimited(dir.file("d.txt"), grid);
    EXPECT_EQ(dbtest::readFile(dir.file("d.txt")), dbtest::joinCrLf(want));
}

TEST(Report, TheEmptyNewEntryRowIsNeitherSavedNorPrinted) {
    GridModel grid;
    fill(grid, {Rec{}, Rec{}});
    const std::vector<std::string> lines = delimitedLines(grid);
    const PrintLayout before = makePrintLayout(grid, inputs(), false, 4400);
    // A key on the grid (or a click below its last row) appends an empty row.
    ASSERT_TRUE(appendNewEntryRow(grid, 1));
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(writtenRowCount(grid), 3);
    EXPECT_EQ(delimitedLines(grid), lines);
    TempDir dir;
    saveReport(dir.file("r.txt"), grid, {inputs(), "", "1.1.2025"});
    const auto report = dbtest::crlfLines(dbtest::readFile(dir.file("r.txt")));
    EXPECT_NE(report.back().find("Radio Example"), std::string::npos);
    EXPECT_EQ(makePrintLayout(grid, inputs(), false, 4400).pages[0].items.size(),
              before.pages[0].items.size());
    // Once something is typed into it, the row is written like any other.
    grid.setCell(rcService, 3, "x");
    EXPECT_EQ(delimitedLines(grid).size(), lines.size() + 1);
}

// A file that cannot be written is said, with the file and the reason.
TEST(Report, UnwritableFileSaysWhy) {
    GridModel grid;
    fill(grid, {Rec{}});
    const QueryInputs in = inputs();
    for (const auto &save : std::vector<std::function<void()>>{
             [&] { saveDelimited("/nonexistent-dir/x/d.txt", grid); },
             [&] {
                 saveReport("/nonexistent-dir/x/d.txt", grid, {in, "", ""});
             }}) {
        try {
            save();
            ADD_FAILURE() << "no error";
        } catch (const IoError &e) {
            EXPECT_EQ(e.code, ENOENT);
            EXPECT_STREQ(e.what(),
                         "Cannot create /nonexistent-dir/x/d.txt: No such file or directory");
        }
    }
}

TEST(Print, Printcell) {
    struct Case {
        const char *text;
        int width;
        std::string want;
    };
    const Case cases[] = {
        {"Example Radio*x", 25, "Example Radio" + std::string(13, ' ')},
        {"Italy#2", 5, "Italy "},
        {"a#b*c", 3, "a   "},
        {"abcdefghij", 4, "abcd "},
        {"", 3, "    "},
        {"12345", 5, "12345 "},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(printCell(c.text, c.width), c.want) << c.text;
        EXPECT_EQ(printCell(c.text, c.width).size(), static_cast<std::size_t>(c.width) + 1);
    }
}

TEST(Print, RowLineWidthsFollowTheDecodeBoxes) {
    GridModel grid;
    fill(grid, {Rec{}});
    EXPECT_EQ(printRowLine(grid, 1, false, false).size(), 113u);
    EXPECT_EQ(printRowLine(grid, 1, true, true).size(), 145u);
    EXPECT_EQ(printRowLine(grid, 1, true, false).size(), 128u);
    const std::string line = printRowLine(grid, 1, false, false);
    EXPECT_EQ(line.substr(0, 15), "1       1      ");  // number (5), two blanks, column 0 (6)
    EXPECT_EQ(line.substr(15, 9), " 6070.0  ");
    EXPECT_EQ(printRowLine(grid, 0, false, false).substr(0, 24), "0              Freq.    ");
}

TEST(Print, OrientationAndLinesPerPage) {
    QueryInputs in = inputs();
    EXPECT_FALSE(printLandscape(in));
    in.decodeLang = true;
    EXPECT_TRUE(printLandscape(in));
    in.decodeLang = false;
    in.decodeItu = true;
    EXPECT_TRUE(printLandscape(in));
    EXPECT_EQ(linesPerPage(false), 60);
    EXPECT_EQ(linesPerPage(true), 40);
}

TEST(Print, HeaderBlock) {
    QueryInputs in = inputs();
    in.mostProbable = true;
    GridModel grid;
    setupResultGrid(grid);
    const PrintLayout p = makePrintLayout(grid, in, false, 6400);
    EXPECT_EQ(p.lines, 60);
    EXPECT_EQ(p.u, 100);  // 6400 div 64
    ASSERT_EQ(p.pages.size(), 1u);
    const auto &items = p.pages[0].items;
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0].kind, PrintItem::Title);
    EXPECT_EQ(items[0].text, "Ondalis");
    EXPECT_EQ(items[0].x, 5);
    EXPECT_EQ(items[0].y, 2);
    EXPECT_EQ(items[0].pointSize, 16);
    EXPECT_TRUE(items[0].bold);
    EXPECT_EQ(items[1].kind, PrintItem::Logo);
    EXPECT_EQ(items[1].text, "logo.bmp");
    EXPECT_EQ(items[1].x, 2);
    EXPECT_EQ(items[1].y, 2);
    EXPECT_EQ(items[1].x2, 4);
    EXPECT_EQ(items[1].y2, 4);
    struct Line {
        int y;
        const char *text;
    };
    const Line want[] = {
        {6, "Reference time: 14:05:09"},
        {8, "Language: E"},
        {9, "Station:Radio     ITU code:GRC"},
        {10, "Class limit: 3  Selection of most probables countries"},
        {12, "Band: from  6000 to 6100"},
    };
    for (int i = 0; i < 5; ++i) {
        const PrintItem &it = items[static_cast<std::size_t>(i) + 2];
        EXPECT_EQ(it.kind, PrintItem::Text);
        EXPECT_EQ(it.x, 3);
        EXPECT_EQ(it.y, want[i].y);
        EXPECT_EQ(it.text, want[i].text);
        EXPECT_EQ(it.pointSize, 10);
        EXPECT_FALSE(it.bold || it.italic);
    }
    // The heading row, numbered 0, on line 14.
    EXPECT_EQ(items[7].y, 14);
    EXPECT_EQ(items[7].text.substr(0, 1), "0");
    in.mostProbable = false;
    EXPECT_EQ(printHeader(in)[5].text, "Class limit: 3");
}

TEST(Print, PagesBreakAtTheLastLine) {
    struct Case {
        bool landscape;
        int rows;         // record rows in the grid
        int lastOnFirst;  // grid row printed last on page 1
        int perLaterPage;
    };
    for (const Case c : {Case{false, 120, 45, 57}, Case{true, 120, 25, 37}}) {
        GridModel grid;
        fill(grid, std::vector<Rec>(static_cast<std::size_t>(c.rows)));
        const PrintLayout p = makePrintLayout(grid, inputs(), c.landscape, 4400);
        const int L = c.landscape ? 40 : 60;
        EXPECT_EQ(p.u, 4400 / (L + 4));
        // Page 1: 7 header items, then the rows 0..lastOnFirst on lines 14..L-1.
        const auto &first = p.pages[0].items;
        ASSERT_EQ(first.size(), 7u + static_cast<std::size_t>(c.lastOnFirst) + 1);
        EXPECT_EQ(first.back().y, L - 1);
        EXPECT_EQ(first.back().text, printRowLine(grid, c.lastOnFirst, false, false));
        // Page 2 opens with its number, then the next row on line 3.
        const auto &second = p.pages[1].items;
        EXPECT_EQ(second[0].text, "- Pagina 2 -");
        EXPECT_EQ(second[0].x, 3);
        EXPECT_EQ(second[0].y, 2);
        EXPECT_EQ(second[0].pointSize, 8);
        EXPECT_TRUE(second[0].italic);
        EXPECT_EQ(second[1].y, 3);
        EXPECT_EQ(second[1].text, printRowLine(grid, c.lastOnFirst + 1, false, false));
        EXPECT_FALSE(second[1].italic);
        EXPECT_EQ(second[1].pointSize, 10);
        EXPECT_EQ(second.size(), 1u + static_cast<std::size_t>(c.perLaterPage));
        EXPECT_EQ(second.back().y, L - 1);
        // Every row once: all items less the header block and the page numbers.
        std::size_t items = 0;
        for (const auto &page : p.pages) items += page.items.size();
        EXPECT_EQ(items - 7 - (p.pages.size() - 1), static_cast<std::size_t>(c.rows) + 1);
        EXPECT_EQ(p.pages.back().items[0].text,
                  "- Pagina " + std::to_string(p.pages.size()) + " -");
    }
}
