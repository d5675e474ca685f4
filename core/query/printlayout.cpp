#include "query/printlayout.h"
#include "query/report.h"

#include "grid/gridmodel.h"
#include "query/query.h"

namespace ondalis {

namespace {

PrintItem textItem(int x, int y, std::string text, int pointsize = 10, bool italic = false) {
    PrintItem item;
    item.x = x;
    item.y = y;
    item.pointSize = pointsize;
    item.italic = italic;
    item.text = std::move(text);
    return item;
}

constexpr int kLeft = 3;        // left margin of the text
constexpr int kFirstLine = 14;  // first row line of the first page
constexpr int kPageLine = 3;    // first row line of a later page

}  // namespace

bool printLandscape(const QueryInputs &in) {
    return in.decodeLang || in.decodeItu;
}

int linesPerPage(bool landscape) {
    return landscape ? 40 : 60;
}

std::string printCell(std::string_view text, int width) {
    text = text.substr(0, text.find('*'));
    text = text.substr(0, text.find('#'));
    std::string cell(text.substr(0, static_cast<std::size_t>(width)));
    cell.resize(static_cast<std::size_t>(width), ' ');
    cell.push_back(' ');
    return cell;
}

std::string printRowLine(const GridModel &grid, int row, bool decodelang, bool decodeitu) {
    const int widths[kResultColumnCount] = {
        6, 8, 25, 10, 10, decodelang ? 20 : 5, 6, decodeitu ? 20 : 3, 5, 8, 8};
    std::string line = printCell(std::to_string(row), 5) + "  ";
    for (int c = 0; c < kResultColumnCount; ++c) line += printCell(grid.cell(c, row), widths[c]);
    return line;
}

std::vector<PrintItem> printHeader(const QueryInputs &in) {
    std::vector<PrintItem> items;
    PrintItem title = textItem(5, 2, std::string(kPrintTitle), 16);
    title.kind = PrintItem::Title;
    title.bold = true;
    items.push_back(title);

    PrintItem logo;
    logo.kind = PrintItem::Logo;
    logo.x = logo.y = 2;
    logo.x2 = logo.y2 = 4;
    logo.text = std::string(kLogoFile);
    items.push_back(logo);

    items.push_back(textItem(kLeft, 6, "Reference time: " + in.time));
    items.push_back(textItem(kLeft, 8, "Language: " + in.lang));
    items.push_back(textItem(kLeft, 9, "Station:" + in.name + "     ITU code:" + in.itu));
    std::string cls = "Class limit: " + std::to_string(in.classLimit);
    if (in.mostProbable) cls += "  Selection of most probables countries";
    items.push_back(textItem(kLeft, 10, cls));
    items.push_back(textItem(kLeft, 12, "Band: from  " + in.low + " to " + in.high));
    return items;
}

PrintLayout makePrintLayout(const GridModel &grid, const QueryInputs &in, bool landscape,
                            int pageheight) {
    PrintLayout layout;
    layout.landscape = landscape;
    layout.lines = linesPerPage(landscape);
    layout.u = pageheight / (layout.lines + 4);
    layout.pages.emplace_back();
    layout.pages.back().items = printHeader(in);

    int n = kFirstLine;
    int page = 1;
    const int rows = writtenRowCount(grid);
    for (int r = 0; r < rows; ++r) {
        if (n % layout.lines == 0) {
            ++page;
            layout.pages.emplace_back();
            layout.pages.back().items.push_back(
                textItem(kLeft, 2, "- Pagina " + std::to_string(page) + " -", 8, true));
            n = kPageLine;
        }
        layout.pages.back().items.push_back(
            textItem(kLeft, n, printRowLine(grid, r, in.decodeLang, in.decodeItu)));
        ++n;
    }
    return layout;
}

}  // namespace ondalis
