// Bookmark export speed on a real season: "on the air in the next 24 hours"
// (every broadcast of the day) written as each format, from the records held
// in memory as the window holds them, and once streamed from the file; beside
// the time a plain std::getline loop takes to read the database in the same
// run. The goal is a whole season's export in under 100 ms.
//
//   bench_bookmarks SCHEDULE [--codes=DIR] [benchmark flags]
//
// SCHEDULE  a real schedule file; it is imported into a temporary program
//           directory first.
// --codes   a directory with languages.txt and countries.txt (code|name lists)
//           used as lang.csv and itu.lst, so that languages are decoded as
//           they are in use; without it the codes stay as they are.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "base/diaglog.h"
#include "benchoptions.h"
#include "bookmarks/bookmarkfile.h"
#include "codes/maintranslators.h"
#include "plaingetline.h"
#include "station/databasesnapshot.h"
#include "station/import.h"
#include "synthetic_schedule.h"

using namespace ondalis;

namespace {

struct Home {
    std::string dir;
    DiagLog log;
    MainTranslators translators;
    DatabaseSnapshot snapshot;
    long long records = 0;
};
Home g_home;

void BM_PlainGetline(benchmark::State &state) {
    long long lines = 0;
    for (auto _ : state) {
        lines = benchsetup::plainGetlineCount(g_home.dir + "dbase.lst");
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_Next24Hours(benchmark::State &state, BookmarkFormat format, bool held) {
    const BroadcastSource source{g_home.translators, g_home.log, held ? &g_home.snapshot : nullptr,
                                 g_home.dir + "dbase.lst", systemLocalMs};
    const std::string out = g_home.dir + "bookmarks.out";
    BookmarkFileResult r;
    for (auto _ : state) {
        const auto broadcasts = broadcastsWithin(QueryInputs{}, 12 * 3600, 24, source);
        r = writeBookmarkFile(out, format, broadcasts);
    }
    state.counters["broadcasts"] = static_cast<double>(r.broadcasts);
    state.counters["bookmarks"] = static_cast<double>(r.bookmarks);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
}

}  // namespace

int main(int argc, char **argv) {
    std::string schedule, codes;
    std::vector<char *> rest = benchsetup::takeOptions(
        argc, argv, {{"--codes=", [&](const std::string &v) { codes = v; }}}, &schedule);
    if (schedule.empty()) {
        std::cerr << "usage: bench_bookmarks SCHEDULE [--codes=DIR] [benchmark flags]\n";
        return 2;
    }
    g_home.dir = benchsetup::makeTempDir("ondalis-bench-bookmarks");
    {
        std::ofstream(g_home.dir + "itu.ini", std::ios::binary);
        std::ofstream lang(g_home.dir + "lang.csv", std::ios::binary);
        std::ofstream itu(g_home.dir + "itu.lst", std::ios::binary);
        if (!codes.empty()) {
            lang << std::ifstream(codes + "/languages.txt", std::ios::binary).rdbuf();
            itu << std::ifstream(codes + "/countries.txt", std::ios::binary).rdbuf();
        }
    }
    g_home.log.open(g_home.dir);
    loadMainTranslators(g_home.translators, g_home.dir, g_home.log);
    g_home.records = importSchedule(schedule, g_home.log, g_home.dir).records;
    std::cout << "records: " << g_home.records << "\n";

    benchmark::RegisterBenchmark("PlainGetline_dbase", BM_PlainGetline)
        ->Unit(benchmark::kMillisecond);
    for (const BookmarkFormat f : kBookmarkFormats)
        benchmark::RegisterBenchmark(("Next24Hours_" + std::string(bookmarkFormatName(f))).c_str(),
                                     [f](benchmark::State &s) { BM_Next24Hours(s, f, true); })
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Next24Hours_gqrx_streamed", [](benchmark::State &s) {
        BM_Next24Hours(s, BookmarkFormat::Gqrx, false);
    })->Unit(benchmark::kMillisecond);

    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_home.dir);
    return 0;
}
