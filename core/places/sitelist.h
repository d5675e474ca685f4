// Transmitter sites: per ITU country its default site (the one a schedule line
// means when it names none) and its lettered sites, each with its coordinates
// where they are known.
//
// Two texts hold them. The schedule publisher's README has a section
// "Transmitter site codes": a country on a line indented by three blanks
// ("   AFS: Meyerton 26S35-28E08 except:"), further sites on lines indented by
// eight ("        ct-Cape Town 33S41-18E42"), coordinates in degrees and
// minutes with or without seconds. parsePublisherSites reads that section
// (alone, or inside the whole README). The program keeps what it read in
// sites.lst in the program directory, one site a line, sorted on country and
// code:
//
//   ITU|code|latitude|longitude|name
//
// code empty for the country's default site, latitude and longitude in decimal
// degrees (north and east positive), both empty when the site has none.
// Latin-1 text, CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "places/geopoint.h"

namespace ondalis {

inline constexpr std::string_view kSiteFileName = "sites.lst";

struct TransmitterSite {
    std::string itu;   // the host country's ITU code, upper case
    std::string code;  // the site's code as written ("ct", "L", "Cg"); empty: the default site
    std::string name;
    std::optional<GeoPoint> where;  // none: the list gives no coordinates
};

class SiteList {
  public:
    // Adds a site; a second site of the same country and code (a second
    // default too) is left out when the list is next looked into.
    void add(TransmitterSite site);
    // The same for a site written in place: a new empty site at the end.
    TransmitterSite &addEmpty();
    void reserve(std::size_t sites) {
        readAll();
        sites_.reserve(sites);
    }

    // The site of country itu with code (case-sensitive: "Cg" and "cg" are two
    // sites of Brazil); nullptr when the list has none.
    const TransmitterSite *find(std::string_view itu, std::string_view code) const;
    // The default site of country itu, or nullptr.
    const TransmitterSite *defaultSite(std::string_view itu) const;
    // Whether the list names the country at all.
    bool hasCountry(std::string_view itu) const;
    // The middle of the country's sites with coordinates (the mean of their
    // unit vectors), for a country without a default; none when it has none.
    std::optional<GeoPoint> countryCentre(std::string_view itu) const;

    // The sites in the order they were added, doubles left out.
    const std::vector<TransmitterSite> &sites() const;
    // The same sorted on country and code (as bytes: "B" before "b"), the
    // order sites.lst is written in.
    std::vector<TransmitterSite> sitesByCode() const;
    std::size_t countryCount() const;
    std::size_t withoutCoordinates() const;
    bool empty() const;

    // The list of sites.lst's text (sorted on country, as the program writes
    // it), each country's lines read at its first look-up; the same list as
    // readSiteFileText gives. A text out of that order is read at once.
    static SiteList fromFileText(std::string text);

  private:
    // Each country's lines of a text read at its first look-up.
    struct LazyCountry {
        std::uint32_t firstLine = 0, lastLine = 0;  // its lines
        std::size_t ituBegin = 0, ituSize = 0;      // its code in text
        bool codesInOrder = true;                   // one line a code, in the order of the codes
        bool read = false;                          // byCode made
        std::vector<std::uint32_t> byCode;          // its sites, sorted on code
    };
    static constexpr std::int32_t kLineUnread = -1, kLineBad = -2;
    struct LazyText {
        std::string text;
        std::vector<std::uint32_t> lineBegin, lineEnd;  // of the lines with a country
        std::vector<std::int32_t> lineSite;             // each line's site in sites, or kLine...
        std::vector<LazyCountry> countries;             // sorted on country
        std::deque<TransmitterSite> sites;              // those read so far
    };
    // The country's entry; nullptr for a country the text lacks.
    LazyCountry *countryOf(std::string_view itu) const;
    // The site of a line, read at the first call; nullptr for a line that does not read.
    const TransmitterSite *siteAtLine(std::uint32_t line) const;
    const TransmitterSite *lazyFind(std::string_view itu, std::string_view code) const;
    // The country's entry with byCode made; nullptr for a country the text lacks.
    const LazyCountry *lazyCountry(std::string_view itu) const;
    // Every line read into sites_ (the sites read so far stay where they are).
    void readAll() const;
    // Whether look-ups go to the countries read one by one.
    bool lazy() const;
    std::optional<GeoPoint> centreOfCountry(std::string_view itu) const;

    // Sorts the index on country and code and drops the doubles, once after
    // the sites were added.
    void index() const;
    // The index entries of a country.
    std::pair<std::size_t, std::size_t> countryRange(std::string_view itu) const;

    mutable std::vector<TransmitterSite> sites_;
    mutable std::vector<std::uint32_t> order_;  // sites_ sorted on (itu, code)
    mutable bool indexed_ = true;
    // The middles of the countries asked for, by country.
    mutable std::map<std::string, std::optional<GeoPoint>, std::less<>> centres_;
    mutable std::shared_ptr<LazyText> lazy_;  // a text not yet read whole
    mutable bool lazyReadAll_ = false;        // sites_ holds it whole now
};

// What reading the publisher's section found.
struct SiteListParse {
    bool ok = false;
    std::string message;  // why it was refused
    SiteList list;
    std::size_t countryLines = 0;
    std::size_t siteLines = 0;
    std::size_t otherLines = 0;  // lines of the section that are neither (remarks, damage)
};

// Reads the publisher's section. Refused (ok false, with the reason): a text
// with NUL bytes or other control characters (not a text file), a text without
// the section's country lines, one in which more than a tenth of the section's
// lines are neither country nor site lines. A text in UTF-8 is read as Latin-1.
SiteListParse parsePublisherSites(std::string_view text);

// One line of the publisher's section "DD[N|S]MM['SS"]-DDD[E|W]MM['SS"]" read
// into a place; blanks after the hemisphere letter, missing seconds and a
// missing "-" between the two halves are read too. Only the first place of a
// line counts; a latitude not followed by a longitude gives none.
std::optional<GeoPoint> findPublisherCoordinates(std::string_view text,
                                                 std::size_t *begin = nullptr,
                                                 std::size_t *end = nullptr);

// sites.lst as text, and read back: lines that do not hold five fields with
// readable coordinates are skipped (counted in skipped).
std::string siteFileText(const SiteList &list);
SiteList readSiteFileText(std::string_view text, std::size_t *skipped = nullptr);
// programDir() + "sites.lst"; a missing file gives an empty list.
std::string siteFilePath();
SiteList loadSiteFile(const std::string &path);

// Refreshing sites.lst from a publisher's README (or its site section).
struct SiteImportResult {
    bool ok = false;
    std::string message;  // the outcome, one line
    std::size_t countries = 0;
    std::size_t sites = 0;
    std::size_t withoutCoordinates = 0;
};
// Reads source, refuses what parsePublisherSites refuses and a list of fewer
// than half the sites of the one in target (a cut or foreign file), and
// otherwise replaces target (written beside it and renamed into place). A
// refused list leaves target as it was.
SiteImportResult importSiteList(const std::string &source, const std::string &target);

}  // namespace ondalis
