// The band chart of a whole real season, all of HF (3000 to 30000 kHz): the
// chart's data read from dbase.lst, laid out as a picture, painted into an
// image, and all three together as the window draws it; beside the plain read
// of the same dbase.lst. The whole drawing must stay under 100 ms. The data
// and the whole drawing again coloured by likelihood (from Rome at 18:00 UTC,
// the shipped sites.lst), to set beside the language colouring.
//
//   bench_bandchart PATH [--iterations=N] [--width=W] [--height=H]
//                   [benchmark flags]
//
// PATH          a real schedule file (semicolon separated, header line); it is
//               imported into a temporary program directory with the shipped
//               code lists (lang.csv, itu.ini) of the executable's directory.
// --iterations  runs of each benchmark (default 30)
// --width, --height  the picture in pixels (default 1600 x 1000)
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "base/diaglog.h"
#include "base/numbertext.h"
#include "base/programdir.h"
#include "benchoptions.h"
#include "chart/bandchart.h"
#include "chart/bandchartpicture.h"
#include "codes/codetranslator.h"
#include "picturepainter.h"
#include "places/sitelist.h"
#include "plaingetline.h"
#include "station/import.h"
#include "synthetic_schedule.h"

using namespace ondalis;

namespace {

struct Season {
    std::string dir;  // program directory, ending in "/"
    long long records = 0;
    DiagLog log;
    CodeTranslator cls;
    CodeTranslator lang;
    ChartLimits limits;
    ChartOptions options;
    ChartOptions likelyOptions;  // coloured by likelihood
    SiteList sites;
    double width = 1600, height = 1000;
};

Season g_season;

BandChart readChart(Season &s, bool likely = false) {
    return readBandChart(s.dir + "dbase.lst", s.limits, likely ? s.likelyOptions : s.options, s.cls,
                         s.lang, s.log);
}

Picture layOut(const BandChart &chart, const Season &s) {
    ChartView v = wholeChartView(chart, s.width, s.height);
    v.now = 12 * 60;
    return drawBandChart(chart, v);
}

void BM_PlainGetline(benchmark::State &state) {
    long long lines = 0;
    for (auto _ : state) {
        lines = benchsetup::plainGetlineCount(g_season.dir + "dbase.lst");
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_ChartData(benchmark::State &state, bool likely) {
    std::size_t bars = 0;
    for (auto _ : state) {
        const BandChart c = readChart(g_season, likely);
        bars = c.bars.size();
        benchmark::DoNotOptimize(bars);
    }
    state.counters["bars"] = static_cast<double>(bars);
}

void BM_ChartLayout(benchmark::State &state) {
    const BandChart chart = readChart(g_season);
    std::size_t items = 0;
    for (auto _ : state) {
        const Picture p = layOut(chart, g_season);
        items = p.items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}

void BM_ChartPaint(benchmark::State &state) {
    const Picture picture = layOut(readChart(g_season), g_season);
    for (auto _ : state) {
        const QImage image = pictureImage(picture);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// What the window does for a new range: read, lay out, paint.
void BM_BandChartWhole(benchmark::State &state, bool likely) {
    std::size_t bars = 0;
    for (auto _ : state) {
        const BandChart chart = readChart(g_season, likely);
        const QImage image = pictureImage(layOut(chart, g_season));
        bars = chart.bars.size();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["bars"] = static_cast<double>(bars);
}

}  // namespace

int main(int argc, char **argv) {
    std::string schedule;
    int iterations = 30;
    std::vector<char *> rest = benchsetup::takeOptions(
        argc, argv,
        {{"--iterations=", [&](const std::string &v) { iterations = std::stoi(v); }},
         {"--width=", [](const std::string &v) { g_season.width = std::stod(v); }},
         {"--height=", [](const std::string &v) { g_season.height = std::stod(v); }}},
        &schedule);
    if (schedule.empty()) {
        std::cerr << "usage: bench_bandchart SCHEDULE.csv [--iterations=N] [--width=W] "
                     "[--height=H]\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtargc = 1;
    QGuiApplication app(qtargc, argv);
    initProgramDir(argv[0]);
    setDecimalMark('.');

    Season &s = g_season;
    s.dir = benchsetup::makeTempDir("ondalis-bench-chart");
    for (const char *name : {"lang.csv", "itu.ini"})
        std::filesystem::copy_file(programDir() + name, s.dir + name);
    s.log.open(s.dir);
    s.cls.setFilename(s.dir + "itu.ini");
    s.lang.setFilename(s.dir + "lang.csv");
    const ImportResult r = importSchedule(schedule, s.log, s.dir);
    if (!r.ok) {
        std::cerr << "import failed: " << schedule << "\n";
        return 1;
    }
    s.records = r.records;
    s.limits.low = 3000;
    s.limits.high = 30000;
    s.options.decodeLanguages = true;
    const BandChart chart = readChart(s);
    std::cerr << "season " << schedule << ": " << s.records << " records, "
              << chart.broadcasts.size() << " broadcasts and " << chart.bars.size()
              << " bars from 3000 to 30000 kHz, picture " << s.width << " x " << s.height << "\n";

    s.sites = loadSiteFile(programDir() + "sites.lst");
    s.likelyOptions = s.options;
    s.likelyOptions.coloring = ChartColoring::Likely;
    s.likelyOptions.likelihood =
        ChartLikelihood{&s.sites, {"Rome", {41.9, 12.5}}, {{2025, 12, 15}, 18 * 3600}};

    using Bench = std::pair<const char *, std::function<void(benchmark::State &)>>;
    const auto likely = [](void (*bm)(benchmark::State &, bool), bool on) {
        return [bm, on](benchmark::State &state) { bm(state, on); };
    };
    for (const Bench &b :
         {Bench{"PlainGetline_dbase", BM_PlainGetline},
          Bench{"ChartData_allHF", likely(BM_ChartData, false)},
          Bench{"ChartDataLikely_allHF", likely(BM_ChartData, true)},
          Bench{"ChartLayout_allHF", BM_ChartLayout}, Bench{"ChartPaint_allHF", BM_ChartPaint},
          Bench{"BandChartWhole_allHF", likely(BM_BandChartWhole, false)},
          Bench{"BandChartWholeLikely_allHF", likely(BM_BandChartWhole, true)}})
        benchmark::RegisterBenchmark(b.first, b.second)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(iterations);
    benchsetup::runBenchmarks(rest);

    s.log.close();
    benchsetup::removeDirs({s.dir});
    return 0;
}
