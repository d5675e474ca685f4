// The print-out of the result grid as data: every item a page carries (text
// lines, the title, the logo square) with its place in units of u, the line
// pitch, and its font. The printer window multiplies the places by u and draws;
// tests read the same items.
//
// All text is "Courier New". With L lines per page (40 in landscape, 60 in
// portrait) u := page height div (L + 4). The first page carries the header
// block and the rows from line 14; every later page starts with
// "- Pagina n -" and carries its rows from line 3. A row never goes on line L
// or below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ondalis {

struct QueryInputs;
class GridModel;

inline constexpr std::string_view kPrintFont = "Courier New";
inline constexpr std::string_view kPrintTitle = "Ondalis";
inline constexpr std::string_view kLogoFile = "logo.bmp";

struct PrintItem {
    enum Kind {
        Text,   // a line of text with its top-left corner at (x, y)
        Title,  // the program title, 16 point bold
        Logo,   // logo.bmp stretched into the square (x, y) to (x2, y2); skipped
                // when the file is missing or unreadable
    };
    Kind kind = Text;
    int x = 0;  // in units of u
    int y = 0;
    int x2 = 0;  // Logo only: the opposite corner
    int y2 = 0;
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    std::string text;  // Text and Title; Logo: the picture's file name

    bool operator==(const PrintItem &) const = default;
};

struct PrintPage {
    std::vector<PrintItem> items;  // in drawing order
};

struct PrintLayout {
    bool landscape = false;
    int lines = 60;  // L
    int u = 0;       // the line pitch in printer pixels
    std::vector<PrintPage> pages;
};

// The printer is set to landscape when either "Decode" box is ticked.
bool printLandscape(const QueryInputs &in);
// L: 40 lines in landscape, 60 in portrait.
int linesPerPage(bool landscape);

// The text up to its first "*", of that the text up to its first "#", cut to
// width characters or filled with blanks to width, then one blank: always
// width + 1 characters.
std::string printCell(std::string_view text, int width);
// The printed line of a grid row (row 0 is the heading row): the row number
// (5), two blanks, columns 0 (6), 1 (8), 2 (25), 3 (10), 4 (10), 5 (20 when
// languages are decoded, else 5), 6 (6), 7 (20 when countries are decoded,
// else 3), 8 (5), 9 (8), 10 (8), each through printCell. 113 characters
// without decoding, 145 with both.
std::string printRowLine(const GridModel &grid, int row, bool decodelang, bool decodeitu);

// The header block of the first page: title, logo square and the query lines.
std::vector<PrintItem> printHeader(const QueryInputs &in);

// The whole print-out for the printer's orientation (as it stands after the
// setup dialog) and page height in pixels.
PrintLayout makePrintLayout(const GridModel &grid, const QueryInputs &in, bool landscape,
                            int pageheight);

}  // namespace ondalis
