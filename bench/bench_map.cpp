// The map of every site on the air at a moment of a real season: the query's
// rows (about 2,000 broadcasts at 18:00 UTC of a whole season, no limits) made
// into the map's sites, laid out as a picture on the world and the azimuthal
// projection with the real coastlines, painted into an image, and all of it
// together as the window draws it. Laying out and painting must stay under
// 100 ms.
//
//   bench_map PATH [--iterations=N] [--width=W] [--height=H] [--time=HH:MM]
//             [benchmark flags]
//
// PATH          a real schedule file (semicolon separated, header line); it is
//               imported into a temporary program directory with the shipped
//               code lists and sites.lst and the built coastlines.lst of the
//               executable's directory.
// --iterations  runs of each benchmark (default 30)
// --width, --height  the picture in pixels (default 1200 x 800)
// --time        the reference time (default 18:00)
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "base/numbertext.h"
#include "base/programdir.h"
#include "benchoptions.h"
#include "map/mappicture.h"
#include "map/worldmap.h"
#include "map/worldoutline.h"
#include "picturepainter.h"
#include "places/sitelist.h"
#include "query/query.h"
#include "query/querysession.h"
#include "station/import.h"
#include "synthetic_schedule.h"

using namespace ondalis;

namespace {

struct Season {
    std::string dir;  // program directory, ending in "/"
    QuerySession session;
    SiteList sites;
    WorldOutline outline;
    WorldMapOptions options;
    std::string time = "18:00";
    double width = 1200, height = 800;
};

Season g_season;

WorldMap buildMap(Season &s) {
    return buildWorldMap(s.session.grid, s.sites,
                         MapTranslators{s.session.translators.cls, &s.session.translators.lang,
                                        &s.session.translators.itu},
                         s.options);
}

MapView viewOf(const Season &s, MapProjection projection) {
    MapView v;
    v.width = s.width;
    v.height = s.height;
    v.projection = projection;
    return v;
}

void BM_MapSites(benchmark::State &state) {
    std::size_t sites = 0;
    for (auto _ : state) {
        const WorldMap map = buildMap(g_season);
        sites = map.sites.size();
        benchmark::DoNotOptimize(sites);
    }
    state.counters["sites"] = static_cast<double>(sites);
}

void BM_MapLayout(benchmark::State &state, MapProjection projection) {
    const WorldMap map = buildMap(g_season);
    std::size_t items = 0;
    for (auto _ : state) {
        const MapLayout layout =
            layOutWorldMap(map, g_season.outline, viewOf(g_season, projection));
        items = layout.picture.items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}

void BM_MapPaint(benchmark::State &state, MapProjection projection) {
    const MapLayout layout =
        layOutWorldMap(buildMap(g_season), g_season.outline, viewOf(g_season, projection));
    for (auto _ : state) {
        const QImage image = pictureImage(layout.picture);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// What the window does for a new result: the sites, the layout, the paint.
void BM_MapWhole(benchmark::State &state, MapProjection projection) {
    std::size_t broadcasts = 0;
    for (auto _ : state) {
        const WorldMap map = buildMap(g_season);
        const QImage image = pictureImage(
            layOutWorldMap(map, g_season.outline, viewOf(g_season, projection)).picture);
        broadcasts = map.broadcasts.size();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["broadcasts"] = static_cast<double>(broadcasts);
}

}  // namespace

int main(int argc, char **argv) {
    std::string schedule;
    int iterations = 30;
    Season &s = g_season;
    std::vector<char *> rest = benchsetup::takeOptions(
        argc, argv,
        {{"--iterations=", [&](const std::string &v) { iterations = std::stoi(v); }},
         {"--width=", [&s](const std::string &v) { s.width = std::stod(v); }},
         {"--height=", [&s](const std::string &v) { s.height = std::stod(v); }},
         {"--time=", [&s](const std::string &v) { s.time = v; }}},
        &schedule);
    if (schedule.empty()) {
        std::cerr << "usage: bench_map SCHEDULE.csv [--iterations=N] [--width=W] [--height=H] "
                     "[--time=HH:MM]\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtargc = 1;
    QGuiApplication app(qtargc, argv);
    initProgramDir(argv[0]);
    setDecimalMark('.');

    s.dir = benchsetup::makeTempDir("ondalis-bench-map");
    for (const char *name : {"lang.csv", "itu.lst", "itu.ini"})
        std::filesystem::copy_file(programDir() + name, s.dir + name);
    s.sites = loadSiteFile(programDir() + std::string(kSiteFileName));
    s.outline = readWorldOutline(programDir() + std::string(kWorldOutlineFileName));
    if (s.sites.empty() || s.outline.missing) {
        std::cerr << "sites.lst or coastlines.lst missing beside " << argv[0] << "\n";
        return 1;
    }
    s.session.log.open(s.dir);
    const ImportResult r = importSchedule(schedule, s.session.log, s.dir);
    if (!r.ok) {
        std::cerr << "import failed: " << schedule << "\n";
        return 1;
    }
    s.session.loadCodeLists(s.dir);
    QueryInputs in;
    in.time = s.time;
    in.decodeLang = false;
    in.decodeItu = false;
    QueryContext ctx = s.session.context();
    ctx.databaseFile = s.dir + "dbase.lst";
    runQuery(in, ctx);
    s.options.listener = ListenerPlace{"Rome", {41.9, 12.5}};
    s.options.date = CivilDate(2025, 12, 1);
    s.options.secondsOfDay = *referenceTime(s.time);
    const WorldMap map = buildMap(s);
    std::size_t points = 0;
    for (const auto &line : s.outline.lines) points += line.size();
    std::cerr << "season " << schedule << ": " << r.records << " records, " << map.rows
              << " on the air at " << s.time << " UTC, " << map.broadcasts.size()
              << " broadcasts from " << map.sites.size() << " sites (" << map.rowsWithoutSite
              << " rows without a site), coastlines of " << points << " points, picture " << s.width
              << " x " << s.height << "\n";

    using Bench = std::pair<std::string, std::function<void(benchmark::State &)>>;
    std::vector<Bench> benches{{"MapSites", BM_MapSites}};
    for (const auto &[name, projection] : {std::pair{"world", MapProjection::World},
                                           std::pair{"azimuthal", MapProjection::Azimuthal}}) {
        const MapProjection p = projection;
        benches.push_back(
            {std::string("MapLayout_") + name, [p](benchmark::State &st) { BM_MapLayout(st, p); }});
        benches.push_back(
            {std::string("MapPaint_") + name, [p](benchmark::State &st) { BM_MapPaint(st, p); }});
        benches.push_back(
            {std::string("MapWhole_") + name, [p](benchmark::State &st) { BM_MapWhole(st, p); }});
    }
    for (const Bench &b : benches)
        benchmark::RegisterBenchmark(b.first.c_str(), b.second)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(iterations);
    benchsetup::runBenchmarks(rest);

    s.session.log.close();
    benchsetup::removeDirs({s.dir});
    return 0;
}
