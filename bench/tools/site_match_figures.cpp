// How the records of station databases name their transmitter sites: per
// database the records matched to a site, to their country's default site, to
// a country without a default, and not at all.
//
//   site_match_figures SITES.LST DBASE.LST...
//
// Prints one line per database: records, then each kind as count and share,
// then the records whose site is known (a site, or the country's default site)
// and those placed at least in their country.
#include <cstdio>
#include <string>
#include <string_view>

#include "base/diaglog.h"
#include "places/sitelist.h"
#include "places/sitematch.h"
#include "station/stationdb.h"

using namespace ondalis;

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: site_match_figures SITES.LST DBASE.LST...\n");
        return 2;
    }
    const SiteList list = loadSiteFile(argv[1]);
    std::printf("%-28s %7s %15s %17s %15s %13s %11s %17s\n", "database", "records", "site",
                "country default", "no default", "unknown", "site known", "at least country");
    for (int a = 2; a < argc; ++a) {
        DiagLog log;
        DatabaseLines lines;
        if (!lines.open(argv[a], log)) {
            std::fprintf(stderr, "%s cannot be opened\n", argv[a]);
            return 1;
        }
        StationRecords records(lines);
        long long counts[4] = {}, all = 0;
        std::string_view r;
        while (records.next(r)) {
            const SiteMatch m = matchSite(list, columns(r, kItuColumns), columns(r, 86, 95));
            ++counts[static_cast<int>(m.kind)];
            ++all;
        }
        const auto share = [all](long long n) { return all ? 100.0 * n / all : 0.0; };
        std::printf(
            "%-28s %7lld %7lld %6.2f%% %9lld %6.2f%% %7lld %6.2f%% %5lld %6.2f%% %10.2f%% "
            "%16.2f%%\n",
            argv[a], all, counts[0], share(counts[0]), counts[1], share(counts[1]), counts[2],
            share(counts[2]), counts[3], share(counts[3]), share(counts[0] + counts[1]),
            share(counts[0] + counts[1] + counts[2]));
    }
    return 0;
}
