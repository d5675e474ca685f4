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

class PlacesPass : public QueryExtension {
  public:
    // sites and cls must outlive the pass. likely without a listener keeps by
    // the class rule.
    PlacesPass(const SiteList &sites, CodeTranslator &cls, const PlacesOptions &options);

    bool keepsPerFrequency() const override { return options_.likely; }
    void keepPerFrequency(GridModel &grid, SortDirections &directions) override;
    void beforeDecoding(GridModel &grid) override;

    // The site and score of a result row (its cells still coded).
    const SiteMatch &siteOf(const GridModel &grid, int row);
    LikelyScore scoreOf(const GridModel &grid, int row);

  private:
    const SiteList &sites_;
    ClassCache classes_;
    PlacesOptions options_;
    std::optional<LikelyModel> model_;
    std::unordered_map<std::string, SiteMatch> matches_;  // by ITU cell and Note cell
    std::string key_;
    bool reasonsWritten_ = false;  // by keepPerFrequency, in the rows it kept
};

}  // namespace ondalis
