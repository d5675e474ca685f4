// Import and query speed on a real season and on a synthetic database of a
// million records, each beside the time a plain std::getline loop takes to read
// the same file, with the process's resident memory after each run.
//
//   bench_query [--schedule=PATH] [--codes=DIR] [--records=N] [--iterations=N]
//               [benchmark flags]
//
// --schedule  a real schedule file (semicolon separated, header line); it is
//             imported into a temporary program directory first.
// --codes     a directory with languages.txt and countries.txt (code|name lists)
//             used as lang.csv and itu.lst; without it small lists are made up.
// --records   size of the synthetic schedule (default 1000000; 0 skips it).
// --iterations  runs of each benchmark (default 200 for the real season, 10 for
//             the synthetic database).
//
// The _snapshot cases keep the records in memory between queries
// (DatabaseSnapshot), as the window and the frequency server do; the
// QueryOneFrequency cases ask for one frequency, as a server request does.
//
// QueryFixedTime runs after one query that gave the grid its rows, as every
// query after the first of a session does; QueryFixedTime_freshgrid cuts the
// grid before each run, so that every row is allocated again.
//
// QueryHeapPerRow states the heap a result row takes (heapPerRow_B): the heap
// in use after a query into a new grid less that before it, by the rows.
//
// At the end a table states each benchmark's time divided by the plain read of
// the same file in the same run (the import's by the plain read of the schedule),
// with the goals of the query's ratios, and divided by the floor of any read of
// it, read() into a buffer and memchr for the line ends (PlainReadScan). On a busy machine run it
// with
// --benchmark_repetitions=N (and fewer --iterations): the fastest repetition of
// each benchmark is then divided, which keeps other programs' load out.
//
// The benchmarks run in registration order, small database first, so that the
// peak resident size reported after each one tells what that one needed. The
// query without a time test comes last: it puts every record into the grid.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/diaglog.h"
#include "base/numbertext.h"
#include "benchoptions.h"
#include "codes/maintranslators.h"
#include "grid/gridmodel.h"
#include "plaingetline.h"
#include "query/query.h"
#include "station/databasesnapshot.h"
#include "station/import.h"
#include "station/stationdb.h"
#include "synthetic_schedule.h"

using namespace ondalis;

namespace {

using benchsetup::kItu;
using benchsetup::kLang;

void writeCodeLists(const std::string &dir, const std::string &codesDir) {
    std::ofstream cls(dir + "itu.ini", std::ios::binary);
    std::ofstream itu(dir + "itu.lst", std::ios::binary);
    std::ofstream lang(dir + "lang.csv", std::ios::binary);
    std::vector<std::string> countries = kItu;
    if (!codesDir.empty()) {
        itu << std::ifstream(codesDir + "/countries.txt", std::ios::binary).rdbuf();
        lang << std::ifstream(codesDir + "/languages.txt", std::ios::binary).rdbuf();
        std::ifstream in(codesDir + "/countries.txt", std::ios::binary);
        std::string l;
        while (std::getline(in, l)) countries.push_back(l.substr(0, l.find('|')));
    } else {
        for (const auto &c : kItu) itu << c << "|Country " << c << "*x\r\n";
        for (const auto &c : kLang) lang << c << "|Language " << c << "\r\n";
    }
    for (std::size_t i = 0; i + 2 < kItu.size(); ++i)
        cls << kItu[i] << "|" << (i % 5) + 1 << "\r\n";
    for (std::size_t i = kItu.size(); i < countries.size(); ++i)
        cls << countries[i] << "|" << (i % 5) + 1 << "\r\n";
}

// ---- the databases under test -------------------------------------------------

struct Database {
    std::string label;
    std::string dir;  // program directory, ending in "/"
    std::string schedule;
    long long records = 0;
    std::unique_ptr<DiagLog> log;
    std::unique_ptr<MainTranslators> translators;
    std::unique_ptr<GridModel> grid;
    SortDirections directions = initialSortDirections();
    QuerySummary summary;
};

std::vector<std::unique_ptr<Database>> g_databases;

Database &prepare(const std::string &label, const std::string &schedule,
                  const std::string &codesDir) {
    auto db = std::make_unique<Database>();
    db->label = label;
    db->dir = benchsetup::makeTempDir("ondalis-bench");
    db->schedule = schedule;
    writeCodeLists(db->dir, codesDir);
    db->log = std::make_unique<DiagLog>();
    db->log->open(db->dir);
    db->translators = std::make_unique<MainTranslators>();
    loadMainTranslators(*db->translators, db->dir, *db->log);
    db->grid = std::make_unique<GridModel>();
    setupResultGrid(*db->grid);
    // One import up front, so that the query benchmarks find a database even
    // when the import benchmark is filtered out.
    db->records = importSchedule(schedule, *db->log, db->dir).records;
    g_databases.push_back(std::move(db));
    return *g_databases.back();
}

// ---- measurements -------------------------------------------------------------

double peakRssMb() {
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

double currentRssMb() {
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// The bytes of the heap in use now (the allocator's chunks, large blocks
// included), as glibc counts them.
double heapInUseBytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

void memoryCounters(benchmark::State &state) {
    state.counters["peakRSS_MB"] = peakRssMb();
    state.counters["RSS_MB"] = currentRssMb();
}

void BM_Import(benchmark::State &state, Database *db) {
    long long records = 0;
    for (auto _ : state) {
        ImportResult r = importSchedule(db->schedule, *db->log, db->dir);
        if (!r.ok) state.SkipWithError("import failed");
        records = r.records;
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["records"] = static_cast<double>(records);
    memoryCounters(state);
}

// The floor of any reading of the file: read() and memchr for the line ends.
void BM_PlainReadScan(benchmark::State &state, Database *db) {
    const std::string path = db->dir + "dbase.lst";
    long long lines = 0;
    for (auto _ : state) {
        lines = benchsetup::plainReadScanCount(path);
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * lines);
    memoryCounters(state);
}

// The yardstick: a plain std::getline loop over the same file.
void BM_PlainGetline(benchmark::State &state, Database *db, bool schedule) {
    const std::string path = schedule ? db->schedule : db->dir + "dbase.lst";
    long long lines = 0;
    for (auto _ : state) {
        lines = benchsetup::plainGetlineCount(path);
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * lines);
    memoryCounters(state);
}

void BM_Query(benchmark::State &state, Database *db, QueryInputs in, bool snapshot) {
    DatabaseSnapshot held;
    QueryContext ctx{*db->grid,
                     *db->translators,
                     *db->log,
                     db->directions,
                     db->summary,
                     systemLocalMs,
                     db->dir + "dbase.lst",
                     snapshot ? &held : nullptr};
    // What the queries into the grid keep, as a session keeps it.
    QueryMemory memory;
    ctx.memory = &memory;
    // One query before the timing: the grid then has its rows, as it has after
    // the first query of a session.
    QueryResult r = runQuery(in, ctx);
    for (auto _ : state) {
        r = runQuery(in, ctx);
        if (r.databaseMissing) state.SkipWithError("no database");
    }
    state.SetItemsProcessed(state.iterations() * r.records);
    state.counters["onAir"] = static_cast<double>(r.onAir);
    state.counters["rows"] = static_cast<double>(db->grid->rowCount() - 1);
    memoryCounters(state);
}

// The same query on a grid cut to its heading row before each run (outside the
// timing): every row is allocated anew, as in the first query of a session or
// after a query that found fewer rows.
void BM_QueryFreshGrid(benchmark::State &state, Database *db, QueryInputs in) {
    QueryContext ctx{*db->grid,     *db->translators,     *db->log, db->directions, db->summary,
                     systemLocalMs, db->dir + "dbase.lst"};
    QueryResult r;
    for (auto _ : state) {
        state.PauseTiming();
        db->grid->setRowCount(1);
        state.ResumeTiming();
        r = runQuery(in, ctx);
        if (r.databaseMissing) state.SkipWithError("no database");
    }
    state.SetItemsProcessed(state.iterations() * r.records);
    state.counters["onAir"] = static_cast<double>(r.onAir);
    state.counters["rows"] = static_cast<double>(db->grid->rowCount() - 1);
    memoryCounters(state);
}

// The heap a query's rows take: each run fills a grid of its own, made with
// the heading row only, and the heap in use after the query less the heap in
// use before it, divided by the rows, is stated as heapPerRow_B (the last
// run's). The records are streamed, and the rows keep those they show; in the
// _snapshot case the rows point into the records a snapshot already held (as
// the window's and the frequency server's queries do), which are not counted.
void BM_QueryHeapPerRow(benchmark::State &state, Database *db, QueryInputs in, bool snapshot) {
    double perRow = 0, rows = 0;
    DatabaseSnapshot held;
    if (snapshot) held.refresh(db->dir + "dbase.lst", *db->log);
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<GridModel>();
        setupResultGrid(*grid);
        QuerySummary summary;
        QueryContext ctx{*grid,
                         *db->translators,
                         *db->log,
                         db->directions,
                         summary,
                         systemLocalMs,
                         db->dir + "dbase.lst",
                         snapshot ? &held : nullptr};
        const double before = heapInUseBytes();
        state.ResumeTiming();
        const QueryResult r = runQuery(in, ctx);
        state.PauseTiming();
        if (r.databaseMissing) state.SkipWithError("no database");
        rows = grid->rowCount() - 1;
        perRow = rows > 0 ? (heapInUseBytes() - before) / rows : 0;
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["heapPerRow_B"] = perRow;
    memoryCounters(state);
}

QueryInputs fixedTime() {
    QueryInputs in;
    in.time = "14:00:00";
    return in;
}

// Every benchmark of a database but the plain reads, with the goal of its ratio
// to the plain read of dbase.lst (0: no goal); the import is set against the
// plain read of the schedule.
struct QueryCase {
    const char *name;
    QueryInputs inputs;
    double goal;
    bool freshGrid = false;
    bool snapshot = false;  // the records held between queries (DatabaseSnapshot)
};

void registerFor(Database &db, int iterations, std::vector<benchsetup::Ratio> &ratios) {
    const std::string p = db.label + "/";
    Database *d = &db;
    const auto timed = [iterations](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(iterations);
        benchsetup::addMinStatistic(b);
    };
    timed(benchmark::RegisterBenchmark((p + "PlainGetline_schedule").c_str(), BM_PlainGetline, d,
                                       true));
    timed(benchmark::RegisterBenchmark((p + "Import").c_str(), BM_Import, d));
    ratios.push_back({p + "Import", p + "PlainGetline_schedule", 0});
    timed(benchmark::RegisterBenchmark((p + "PlainGetline_dbase").c_str(), BM_PlainGetline, d,
                                       false));
    timed(benchmark::RegisterBenchmark((p + "PlainReadScan_dbase").c_str(), BM_PlainReadScan, d));
    ratios.push_back({p + "PlainReadScan_dbase", p + "PlainGetline_dbase", 0});

    const QueryInputs fixed = fixedTime();
    QueryInputs coded = fixed;
    coded.decodeLang = coded.decodeItu = false;
    QueryInputs band = fixed;
    band.low = "5900";
    band.high = "6200";
    QueryInputs locked;
    locked.lock = true;
    QueryInputs probable = fixed;
    probable.mostProbable = true;
    // A frequency server's request: one frequency, on the air now.
    QueryInputs request = fixed;
    request.low = request.high = "6070";
    const QueryCase cases[] = {
        {"QueryFixedTime", fixed, 1.2},
        {"QueryFixedTime_freshgrid", fixed, 0, true},
        {"QueryFixedTime_coded", coded, 1.1},
        {"QueryFixedTime_49mBand", band, 1.2},
        {"QueryNoTime_locked", locked, 0},
        {"QueryMostProbable", probable, 0},
        {"QueryOneFrequency", request, 0},
        {"QueryOneFrequency_snapshot", request, 0, false, true},
        {"QueryFixedTime_snapshot", fixed, 0, false, true},
        {"QueryNoTime", QueryInputs{}, 0},
    };
    for (const QueryCase &c : cases) {
        const std::string name = p + c.name;
        if (c.freshGrid)
            timed(benchmark::RegisterBenchmark(name.c_str(), BM_QueryFreshGrid, d, c.inputs));
        else
            timed(benchmark::RegisterBenchmark(name.c_str(), BM_Query, d, c.inputs, c.snapshot));
        ratios.push_back({name, p + "PlainGetline_dbase", c.goal});
        ratios.push_back({name, p + "PlainReadScan_dbase", 0});
    }
    const struct {
        const char *name;
        QueryInputs inputs;
        bool snapshot;
    } heapCases[] = {{"QueryHeapPerRow", fixed, false},
                     {"QueryHeapPerRow_coded", coded, false},
                     {"QueryHeapPerRow_snapshot", fixed, true}};
    for (const auto &c : heapCases)
        timed(benchmark::RegisterBenchmark((p + c.name).c_str(), BM_QueryHeapPerRow, d, c.inputs,
                                           c.snapshot));
}

}  // namespace

int main(int argc, char **argv) {
    std::string schedule, codes;
    long long records = 1000000;
    int smallIterations = 200, bigIterations = 10;
    std::vector<char *> rest = benchsetup::takeOptions(
        argc, argv,
        {{"--schedule=", [&](const std::string &v) { schedule = v; }},
         {"--codes=", [&](const std::string &v) { codes = v; }},
         {"--records=", [&](const std::string &v) { records = std::stoll(v); }},
         {"--iterations=",
          [&](const std::string &v) { smallIterations = bigIterations = std::stoi(v); }}});
    setDecimalMark('.');

    std::vector<std::string> tempdirs;
    std::vector<benchsetup::Ratio> ratios;
    if (!schedule.empty()) {
        Database &db = prepare("real", schedule, codes);
        std::cerr << "real season " << schedule << ": " << db.records << " records\n";
        registerFor(db, smallIterations, ratios);
    }
    if (records > 0) {
        std::string gen = benchsetup::makeTempDir("ondalis-bench");
        tempdirs.push_back(gen);
        benchsetup::writeSyntheticSchedule(gen + "synthetic.csv", records,
                                           benchsetup::SyntheticBands::All);
        Database &db = prepare("synthetic", gen + "synthetic.csv", codes);
        std::cerr << "synthetic: " << db.records << " records\n";
        registerFor(db, bigIterations, ratios);
    }

    benchsetup::runBenchmarks(rest, ratios);

    for (auto &db : g_databases) {
        db->log->close();
        tempdirs.push_back(db->dir);
    }
    benchsetup::removeDirs(tempdirs);
    return 0;
}
