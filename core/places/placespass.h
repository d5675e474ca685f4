// The places in the query's result: each row's transmitter site, distance and
// bearing from the listener in columns of their own, and "Likely here", which
// keeps per frequency the broadcasts most likely heard at the listener's place.
//
// The columns follow the eleven of the result grid: "Site" (the site's name,
// empty when it is not known), "km" (whole kilometres), "Bearing" (whole
// degrees from true north, from the listener), and with the reasons on,
// "Reason" (the score's reason in plain words). Without a listener's place
// km and Bearing stay empty.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "places/likelyhere.h"
#include "places/sitematch.h"
#include "query/query.h"

namespace ondalis {

class CodeTranslator;
class SiteList;

inline constexpr int kSiteColumn = kResultColumnCount;  // 11
inline constexpr int kKmColumn = kSiteColumn + 1;
inline constexpr int kBearingColumn = kSiteColumn + 2;
inline constexpr int kReasonColumn = kSiteColumn + 3;

struct PlacesOptions {
    std::optional<GeoPoint> listener;  // needed by likely and the reasons
    LikelyConditions conditions;
    bool siteColumns = false;   // Site, km, Bearing
    bool likely = false;        // keep per frequency the likely broadcasts
    bool reasonColumn = false;  // Reason (with likely)
};

// The line "When" ends with for the broadcast of a result row heard at
// listener: openHoursText of its path on the date, or that its site is
// unknown. A decoded ITU cell is turned back into its code by reverseItu.
std::string openPathLine(const SiteList &sites, const GridModel &grid, int row,
                         CodeTranslator *reverseItu, const CivilDate &date, double sunspots,
                         GeoPoint listener);

// What the places of one query leave for the next with the same site list:
// each record's site by its ITU and Remarks cells, the paths to the listener
// and the beams (whatever the time). Kept by whoever keeps the site list and
// the place (the window between its queries); a pass of another place starts
// it anew.
struct PlacesMemo {
    struct Site {
        const TransmitterSite *site = nullptr;  // the site itself, when one is matched
        std::optional<GeoPoint> where;          // where to reckon from
    };
    // What the rows of one ITU, Remarks and Target give.
    struct Row {
        const Site *site = nullptr;
        const PathGeometry *path = nullptr;  // none: no place, or the site's is unknown
        double beamGain = 0.0;
        bool inTargetArea = false;
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, Site, TextHash, std::equal_to<>> sites;  // by "ITU|Remarks"
    std::unordered_map<std::string, Row, TextHash, std::equal_to<>> rows;    // by the cells
    std::optional<ListenerPaths> paths;
    std::optional<GeoPoint> listener;  // the place of the rows and the paths
    // Before the site list it was filled over goes.
    void clear() {
        rows.clear();
        sites.clear();
        paths.reset();
        listener.reset();
    }
};

class PlacesPass : public QueryExtension {
  public:
    // sites and cls must outlive the pass, memo (none: the pass keeps its own
    // for this query) too; memo must have been filled over the same sites.
    // likely without a listener keeps by the class rule.
    PlacesPass(const SiteList &sites, CodeTranslator &cls, const PlacesOptions &options,
               PlacesMemo *memo = nullptr);

    bool keepsPerFrequency() const override { return options_.likely; }
    void keepPerFrequency(GridModel &grid, SortDirections &directions) override;
    void beforeDecoding(GridModel &grid) override;

  private:
    const PlacesMemo::Site &siteOf(const GridModel &grid, int row);
    // The site, path and beam of a result row (its cells still coded).
    const PlacesMemo::Row &rowOf(const GridModel &grid, int row);
    // A row's score without its reason (cls the class of its ITU cell);
    // place gives the row's place (none without a listener).
    LikelyScore levelOf(const GridModel &grid, int row, int cls, const PlacesMemo::Row *&place);
    // Its reason in plain words, in reason_.
    const std::string &reasonOf(const PlacesMemo::Row *place, const LikelyScore &score);

    const SiteList &sites_;
    ClassCache classes_;
    PlacesOptions options_;
    PlacesMemo ownMemo_;
    PlacesMemo &memo_;
    std::optional<LikelyModel> model_;
    std::string key_;
    std::string reason_;
    bool reasonsWritten_ = false;  // by keepPerFrequency, in the rows it kept
};

}  // namespace ondalis
