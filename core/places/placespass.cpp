#include "places/placespass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/textroutines.h"
#include "codes/codetranslator.h"
#include "places/decimaltext.h"
#include "places/geodesy.h"
#include "places/sitelist.h"

namespace ondalis {

namespace {

constexpr const char *kPlaceHeadings[] = {"Site", "km", "Bearing", "Reason"};

void padColumn(GridModel &grid, int col, std::size_t least) {
    std::size_t width = least;
    for (int r = 1; r < grid.rowCount(); ++r) width = std::max(width, grid.cell(col, r).size());
    for (int r = 1; r < grid.rowCount(); ++r) {
        const std::string_view cell = grid.cell(col, r);
        if (cell.size() < width)
            grid.setCell(col, r, std::string(cell) + std::string(width - cell.size(), ' '));
    }
}

}  // namespace

std::string openPathLine(const SiteList &sites, const GridModel &grid, int row,
                         CodeTranslator *reverseItu, const CivilDate &date, double sunspots,
                         GeoPoint listener) {
    std::string itu = trim(grid.cell(rcItu, row));
    if (reverseItu) itu = trim(reverseItu->translate(itu, ""));
    const SiteMatch m = matchSite(sites, itu, grid.cell(rcNote, row));
    if (!m.where) return "Path open here: the transmitter site is unknown";
    const double khz = readDecimalText(grid.cell(rcFreq, row), true).value_or(0.0);
    return openHoursText(openPathHours(date, sunspots, listener, *m.where, khz, sites));
}

PlacesPass::PlacesPass(const SiteList &sites, CodeTranslator &cls, const PlacesOptions &options)
    : sites_(sites), classes_(cls), options_(options) {
    if (options_.listener) model_.emplace(options_.conditions, *options_.listener, sites_);
}

const SiteMatch &PlacesPass::siteOf(const GridModel &grid, int row) {
    const std::string_view itu = trimView(grid.cell(rcItu, row));
    const std::string_view note = trimView(grid.cell(rcNote, row));
    key_.assign(itu).push_back('|');
    key_.append(note);
    auto it = matches_.find(key_);
    if (it == matches_.end()) it = matches_.emplace(key_, matchSite(sites_, itu, note)).first;
    return it->second;
}

LikelyScore PlacesPass::scoreOf(const GridModel &grid, int row) {
    if (!model_) return {};
    const SiteMatch &m = siteOf(grid, row);
    const double khz = readDecimalText(grid.cell(rcFreq, row), true).value_or(0.0);
    return model_->score(m.where, khz, classes_(grid.cell(rcItu, row)),
                         trimView(grid.cell(rcTarget, row)));
}

void PlacesPass::keepPerFrequency(GridModel &grid, SortDirections &directions) {
    GridUpdateBlock block(grid);
    grid.setCol(0);
    sortResultColumn(grid, directions, grid.col());
    const int rows = grid.rowCount();
    if (rows <= 2) return;
    // Each run of rows with the same frequency text: the rows within the
    // margin of the strongest stay; where no row's site is known, the rows of
    // the highest class, as the class rule keeps them.
    // The reasons go into their column as the rows are scored; the rows carry
    // them when they move.
    const bool reasons = options_.reasonColumn && options_.siteColumns;
    if (reasons && grid.colCount() < kReasonColumn + 1) grid.setColCount(kReasonColumn + 1);
    std::vector<int> keep;
    keep.reserve(static_cast<std::size_t>(rows));
    std::vector<LikelyScore> scores;
    std::vector<int> classes;
    for (int first = 1; first < rows;) {
        int end = first + 1;
        while (end < rows && grid.cell(rcFreq, end) == grid.cell(rcFreq, first)) ++end;
        scores.clear();
        classes.clear();
        double best = -1e300;
        int bestClass = -1;
        for (int r = first; r < end; ++r) {
            scores.push_back(scoreOf(grid, r));
            if (reasons) grid.setCell(kReasonColumn, r, scores.back().reason);
            classes.push_back(classes_(grid.cell(rcItu, r)));
            if (scores.back().known) best = std::max(best, scores.back().level);
            bestClass = std::max(bestClass, classes.back());
        }
        const bool anyKnown = best > -1e300;
        for (int r = first; r < end; ++r) {
            const std::size_t i = static_cast<std::size_t>(r - first);
            const bool kept = anyKnown
                                  ? scores[i].known && scores[i].level >= best - kLikelyMarginDb
                                  : classes[i] == bestClass;
            if (kept) keep.push_back(r);
        }
        first = end;
    }
    reasonsWritten_ = reasons;
    if (static_cast<int>(keep.size()) == rows - 1) return;
    std::string undo;
    int next = 0;
    for (int r = 1; r < rows; ++r) {
        if (next < static_cast<int>(keep.size()) && keep[static_cast<std::size_t>(next)] == r) {
            ++next;
            if (next != r) grid.copyRow(r, next);
        } else {
            undo = grid.rowText(r);
        }
    }
    grid.setRowCount(next + 1);
    grid.setUndoString(undo);
}

void PlacesPass::beforeDecoding(GridModel &grid) {
    GridUpdateBlock block(grid);
    if (!options_.siteColumns) {
        if (grid.colCount() > kSiteColumn) grid.setColCount(kSiteColumn);
        return;
    }
    const bool reasons = options_.reasonColumn && options_.likely;
    const int last = reasons ? kReasonColumn : kBearingColumn;
    if (grid.colCount() != last + 1) grid.setColCount(last + 1);
    for (int c = kSiteColumn; c <= last; ++c) grid.setCell(c, 0, kPlaceHeadings[c - kSiteColumn]);
    for (int r = 1; r < grid.rowCount(); ++r) {
        const SiteMatch &m = siteOf(grid, r);
        const bool known = m.site && m.site->where;
        grid.setCell(kSiteColumn, r, m.site ? m.site->name : std::string());
        std::string km, bearing;
        if (known && model_) {
            const PathConditions &p = model_->pathFrom(*m.site->where);
            km = std::to_string(std::lround(p.toListener.km));
            bearing = std::to_string(std::lround(p.bearingFromListener) % 360);
        }
        grid.setCell(kKmColumn, r, km);
        grid.setCell(kBearingColumn, r, bearing);
        if (reasons && !reasonsWritten_) grid.setCell(kReasonColumn, r, scoreOf(grid, r).reason);
    }
    // The columns stand under their headings in the table: every cell but the
    // last column's as wide as its column and at least as its heading.
    padColumn(grid, rcService, grid.cell(rcService, 0).size());
    for (int c = kSiteColumn; c < last; ++c) padColumn(grid, c, grid.cell(c, 0).size());
}

}  // namespace ondalis
