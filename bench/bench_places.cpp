// What the places cost a query: the same query on a real season (a whole
// hour at two times, the 49 m band, two single frequencies) with the site, km
// and bearing columns and "Likely here" (from Rome, the reasons too) and
// without, in one run, streamed from the file as ondalis-cli streams it. The
// whole hour is also run with "Most Probable" (the class rule, which sorts
// and keeps per frequency as "Likely here" does) for comparison.
// "places" keeps the site list and what the places leave for the next query
// (each record's site, the paths to the listener whatever the time) between
// queries, as the window does; "places_listread" reads the list and reckons
// everything for each query, as ondalis-cli does.
//
//   bench_places --schedule=PATH [--codes=DIR] [--iterations=N] [benchmark flags]
//
// --schedule  a real schedule file; it is imported into a temporary program
//             directory first.
// --codes     the directory of the shipped code lists (itu.ini, itu.lst,
//             lang.csv) and sites.lst; default: the directory of this program,
//             where the build copies them.
//
// At the end a table states each query with the places divided by the same
// query without them (goal: at most 1.3), and the whole hour's divided by
// the class rule's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/diaglog.h"
#include "base/numbertext.h"
#include "benchoptions.h"
#include "codes/maintranslators.h"
#include "grid/gridmodel.h"
#include "places/placespass.h"
#include "places/sitelist.h"
#include "query/query.h"
#include "ratioreport.h"
#include "station/import.h"
#include "synthetic_schedule.h"

using namespace ondalis;

namespace {

struct Season {
    std::string dir;
    std::string sites;
    DiagLog log;
    MainTranslators translators;
    GridModel grid;
    SortDirections directions = initialSortDirections();
    QuerySummary summary;
};

std::string programDirectory(const char *argv0) {
    std::error_code ec;
    const auto exe = std::filesystem::canonical(argv0, ec);
    return ec ? std::string("./") : exe.parent_path().string() + "/";
}

QueryInputs inputs(const char *time, const char *low, const char *high) {
    QueryInputs in;
    in.time = time;
    in.low = low;
    in.high = high;
    in.decodeLang = false;
    in.decodeItu = false;
    in.days.referenceDate = CivilDate(2025, 12, 15);
    return in;
}

// How a query runs: without the places, with them over the site list the
// window holds, or with the list read for the query, as ondalis-cli reads it.
enum class Places { None, Held, Read };

void BM_Query(benchmark::State &state, Season *s, QueryInputs in, Places places) {
    QueryContext ctx{s->grid,       s->translators,      s->log, s->directions, s->summary,
                     systemLocalMs, s->dir + "dbase.lst"};
    const SiteList held = loadSiteFile(s->sites);
    PlacesMemo memo;
    long long rows = 0;
    for (auto _ : state) {
        std::unique_ptr<SiteList> read;
        std::unique_ptr<PlacesPass> pass;
        if (places != Places::None) {
            if (places == Places::Read) read = std::make_unique<SiteList>(loadSiteFile(s->sites));
            PlacesOptions options;
            options.listener = GeoPoint{41.9, 12.5};
            options.conditions = {in.days.referenceDate, *referenceTime(in.time), 80};
            options.siteColumns = options.likely = options.reasonColumn = true;
            pass = std::make_unique<PlacesPass>(read ? *read : held, s->translators.cls, options,
                                                read ? nullptr : &memo);
        }
        ctx.extension = pass.get();
        const QueryResult r = runQuery(in, ctx);
        if (r.databaseMissing) state.SkipWithError("no database");
        rows = s->grid.rowCount() - 1;
    }
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

int main(int argc, char **argv) {
    std::string schedule, codes = programDirectory(argv[0]);
    int iterations = 100;
    std::vector<char *> rest = benchsetup::takeOptions(
        argc, argv,
        {{"--schedule=", [&](const std::string &v) { schedule = v; }},
         {"--codes=", [&](const std::string &v) { codes = v.back() == '/' ? v : v + "/"; }},
         {"--iterations=", [&](const std::string &v) { iterations = std::stoi(v); }}},
        &schedule);
    if (schedule.empty()) {
        std::cerr << "bench_places needs --schedule=PATH (a real season)\n";
        return 2;
    }
    setDecimalMark('.');
    Season s;
    s.dir = benchsetup::makeTempDir("ondalis-bench-places");
    for (const char *f : {"itu.ini", "itu.lst", "lang.csv"})
        std::filesystem::copy_file(codes + f, s.dir + f);
    s.sites = codes + std::string(kSiteFileName);
    s.log.open(s.dir);
    loadMainTranslators(s.translators, s.dir, s.log);
    setupResultGrid(s.grid);
    const long long records = importSchedule(schedule, s.log, s.dir).records;
    std::cerr << "real season " << schedule << ": " << records << " records\n";

    const struct {
        const char *name;
        QueryInputs in;
    } cases[] = {
        {"AllAt1800", inputs("18:00", "", "")},
        {"Band49mAt1800", inputs("18:00", "5900", "6200")},
        {"AllAt0100", inputs("01:00", "", "")},
        {"Frequency6070At0100", inputs("01:00", "6070", "6070")},
        {"Frequency9420At1800", inputs("18:00", "9420", "9420")},
    };
    std::vector<benchsetup::Ratio> ratios;
    for (const auto &c : cases) {
        const std::string plain = std::string("plain/") + c.name;
        const std::string held = std::string("places/") + c.name;
        const std::string read = std::string("places_listread/") + c.name;
        const std::pair<const std::string *, Places> runs[] = {
            {&plain, Places::None}, {&held, Places::Held}, {&read, Places::Read}};
        for (const auto &[name, places] : runs)
            benchmark::RegisterBenchmark(name->c_str(), BM_Query, &s, c.in, places)
                ->Iterations(iterations)
                ->Unit(benchmark::kMillisecond)
                ->Apply(benchsetup::addMinStatistic);
        ratios.push_back({held, plain, 1.3});
        ratios.push_back({read, plain, 1.3});
    }
    // The class rule over the same hour.
    QueryInputs mostProbable = cases[0].in;
    mostProbable.mostProbable = true;
    static const std::string classRule = std::string("mostprobable/") + cases[0].name;
    benchmark::RegisterBenchmark(classRule.c_str(), BM_Query, &s, mostProbable, Places::None)
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond)
        ->Apply(benchsetup::addMinStatistic);
    ratios.push_back({std::string("places/") + cases[0].name, classRule, 0});
    ratios.push_back({classRule, std::string("plain/") + cases[0].name, 0});
    benchsetup::runBenchmarks(rest, ratios);
    s.log.close();
    benchsetup::removeDirs({s.dir});
    return 0;
}
