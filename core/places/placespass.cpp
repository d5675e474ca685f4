#include "places/placespass.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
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

PlacesPass::PlacesPass(const SiteList &sites, CodeTranslator &cls, const PlacesOptions &options,
                       PlacesMemo *memo)
    : sites_(sites), classes_(cls), options_(options), memo_(memo ? *memo : ownMemo_) {
    const std::optional<GeoPoint> &place = options_.listener;
    const std::optional<GeoPoint> &held = memo_.listener;
    if (place.has_value() != held.has_value() ||
        (place && (place->lat != held->lat || place->lon != held->lon)) ||
        (memo_.paths && &memo_.paths->sites() != &sites_)) {
        memo_.rows.clear();
        memo_.paths.reset();
        memo_.listener = place;
        if (place) memo_.paths.emplace(*place, sites_);
    }
    if (place) model_.emplace(options_.conditions, *place, sites_, &*memo_.paths);
}

const PlacesMemo::Site &PlacesPass::siteOf(const GridModel &grid, int row) {
    const std::string_view itu = trimView(grid.cell(rcItu, row));
    const std::string_view note = trimView(grid.cell(rcNote, row));
    key_.assign(itu).push_back('|');
    key_.append(note);
    auto it = memo_.sites.find(std::string_view(key_));
    if (it == memo_.sites.end()) {
        const SiteMatch m = matchSite(sites_, itu, note);
        it = memo_.sites.emplace(key_, PlacesMemo::Site{m.site, m.where}).first;
    }
    return it->second;
}

const PlacesMemo::Row &PlacesPass::rowOf(const GridModel &grid, int row) {
    // The cells as they stand: rows of one station mostly carry the same.
    const std::string_view itu = grid.cell(rcItu, row), note = grid.cell(rcNote, row),
                           target = grid.cell(rcTarget, row);
    key_.assign(itu).push_back('|');
    key_.append(note).push_back('|');
    key_.append(target);
    if (const auto it = memo_.rows.find(std::string_view(key_)); it != memo_.rows.end())
        return it->second;
    std::string key = key_;
    PlacesMemo::Row p;
    p.site = &siteOf(grid, row);
    if (model_ && p.site->where) {
        p.path = &model_->paths().from(*p.site->where);
        p.beamGain = model_->beamGain(*p.site->where, p.path->ends.bearingAtStart, trimView(target),
                                      p.inTargetArea);
    }
    return memo_.rows.emplace(std::move(key), p).first->second;
}

LikelyScore PlacesPass::levelOf(const GridModel &grid, int row, int cls,
                                const PlacesMemo::Row *&place) {
    place = nullptr;
    if (!model_) return {};
    const PlacesMemo::Row &p = rowOf(grid, row);
    place = &p;
    if (!p.path) return {};
    const double khz = readDecimalText(grid.cell(rcFreq, row), true).value_or(0.0);
    return model_->levelOf(model_->pathOver(*p.path), p.beamGain, p.inTargetArea, khz, cls);
}

const std::string &PlacesPass::reasonOf(const PlacesMemo::Row *place, const LikelyScore &score) {
    reason_.clear();
    if (place && place->path)
        LikelyModel::appendReason(model_->pathOver(*place->path), score, reason_);
    else if (place)
        reason_ = LikelyModel::unknownSiteScore().reason;
    return reason_;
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
    // The reasons go into their column of the rows that stay (and of the row
    // the undo keeps) before the rows move.
    const bool reasons = options_.reasonColumn && options_.siteColumns;
    if (reasons && grid.colCount() < kReasonColumn + 1) grid.setColCount(kReasonColumn + 1);
    std::vector<int> keep;
    keep.reserve(static_cast<std::size_t>(rows));
    std::vector<LikelyScore> scores(static_cast<std::size_t>(rows));
    std::vector<const PlacesMemo::Row *> places(static_cast<std::size_t>(rows));
    std::vector<int> classes;
    for (int first = 1; first < rows;) {
        const std::string_view freq = grid.cell(rcFreq, first);
        int end = first + 1;
        while (end < rows && grid.cell(rcFreq, end) == freq) ++end;
        classes.clear();
        double best = -1e300;
        int bestClass = -1;
        for (int r = first; r < end; ++r) {
            LikelyScore &score = scores[static_cast<std::size_t>(r)];
            classes.push_back(classes_(grid.cell(rcItu, r)));
            score = levelOf(grid, r, classes.back(), places[static_cast<std::size_t>(r)]);
            if (score.known) best = std::max(best, score.level);
            bestClass = std::max(bestClass, classes.back());
        }
        const bool anyKnown = best > -1e300;
        for (int r = first; r < end; ++r) {
            const LikelyScore &score = scores[static_cast<std::size_t>(r)];
            const bool kept = anyKnown ? score.known && score.level >= best - kLikelyMarginDb
                                       : classes[static_cast<std::size_t>(r - first)] == bestClass;
            if (kept) keep.push_back(r);
        }
        first = end;
    }
    reasonsWritten_ = reasons;
    // The last row that goes is the one the undo keeps.
    int undoRow = 0;
    for (int r = rows - 1, k = static_cast<int>(keep.size()) - 1; r >= 1 && !undoRow; --r, --k)
        if (k < 0 || keep[static_cast<std::size_t>(k)] != r) undoRow = r;
    // The rows are moved first and their reasons written where they stand
    // then: a row that points into its record moves as it is, one with cells
    // of its own would move as a copy of them.
    const auto writeReason = [&](int from, int to) {
        const std::size_t i = static_cast<std::size_t>(from);
        grid.setCell(kReasonColumn, to, reasonOf(places[i], scores[i]));
    };
    std::string undo;
    if (undoRow) {
        if (reasons) writeReason(undoRow, undoRow);
        undo = grid.rowText(undoRow);
        int next = 0;
        for (int r : keep) {
            ++next;
            if (next != r) grid.copyRow(r, next);
        }
        grid.setRowCount(next + 1);
    }
    if (reasons)
        for (std::size_t k = 0; k < keep.size(); ++k) writeReason(keep[k], static_cast<int>(k) + 1);
    if (undoRow) grid.setUndoString(undo);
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
    // The site, km and bearing of each row, then the rows written at once with
    // the columns padded (all but the last as wide as the column and at least
    // as its heading).
    const int rows = grid.rowCount();
    struct Texts {
        const std::string *site = nullptr;
        char km[24];
        char bearing[24];
        std::uint8_t kmLength = 0, bearingLength = 0;
    };
    std::vector<Texts> texts(static_cast<std::size_t>(std::max(rows, 1)));
    std::size_t widths[3] = {std::strlen(kPlaceHeadings[0]), std::strlen(kPlaceHeadings[1]),
                             std::strlen(kPlaceHeadings[2])};
    const std::string none;
    for (int r = 1; r < rows; ++r) {
        Texts &t = texts[static_cast<std::size_t>(r)];
        const PlacesMemo::Row &place = rowOf(grid, r);
        const TransmitterSite *site = place.site->site;
        t.site = site ? &site->name : &none;
        if (site && site->where && place.path) {
            const GeodesicEnds &p = place.path->ends;
            t.kmLength = static_cast<std::uint8_t>(
                std::to_chars(t.km, t.km + sizeof t.km, std::lround(p.km)).ptr - t.km);
            t.bearingLength =
                static_cast<std::uint8_t>(std::to_chars(t.bearing, t.bearing + sizeof t.bearing,
                                                        std::lround(p.bearingBackAtEnd) % 360)
                                              .ptr -
                                          t.bearing);
        }
        widths[0] = std::max(widths[0], t.site->size());
        widths[1] = std::max(widths[1], std::size_t{t.kmLength});
        widths[2] = std::max(widths[2], std::size_t{t.bearingLength});
        if (reasons && !reasonsWritten_) {
            const PlacesMemo::Row *place = nullptr;
            const LikelyScore score = levelOf(grid, r, classes_(grid.cell(rcItu, r)), place);
            grid.setCell(kReasonColumn, r, reasonOf(place, score));
        }
    }
    const int padded = last - kSiteColumn;  // the columns padded: all but the last
    std::string cells[3];
    for (int r = 1; r < rows; ++r) {
        const Texts &t = texts[static_cast<std::size_t>(r)];
        const std::string_view views[3] = {
            *t.site, {t.km, t.kmLength}, {t.bearing, t.bearingLength}};
        std::string_view row[3];
        for (int c = 0; c < 3; ++c) {
            if (c < padded && views[c].size() < widths[c]) {
                cells[c].assign(views[c]).append(widths[c] - views[c].size(), ' ');
                row[c] = cells[c];
            } else {
                row[c] = views[c];
            }
        }
        grid.setRowCells(r, kSiteColumn, row);
    }
    padColumn(grid, rcService, grid.cell(rcService, 0).size());
}

}  // namespace ondalis
