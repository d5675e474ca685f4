// The "When" analysis on a real season and on a large synthetic database, each
// beside a plain std::getline loop and the database's own line reader over the
// same dbase.lst (the analysis reads the file twice).
//
//   bench_interference [PATH | --schedule=PATH] [--records=N] [--iterations=N]
//                      [benchmark flags]
//
// PATH        a real schedule file (semicolon separated, header line); it is
//             imported into a temporary program directory first.
// --records   size of the synthetic schedule (default 1000000; 0 skips it).
// --iterations  runs of each benchmark (default 50 for the real season, 5 for the
//             synthetic database).
//
// The selected station is the first record on the busiest whole-kHz frequency:
// the longest list the analysis can make on that database.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/diaglog.h"
#include "base/numbertext.h"
#include "benchoptions.h"
#include "codes/codetranslator.h"
#include "plaingetline.h"
#include "query/interference.h"
#include "station/import.h"
#include "station/stationdb.h"
#include "synthetic_schedule.h"

using namespace ondalis;

namespace {

void writeCodeLists(const std::string &dir) {
    const auto &kItu = benchsetup::kShortWaveItu;
    std::ofstream cls(dir + "itu.ini", std::ios::binary);
    std::ofstream itu(dir + "itu.lst", std::ios::binary);
    for (std::size_t i = 0; i + 2 < kItu.size(); ++i) {
        cls << kItu[i] << "|" << (i % 5) + 1 << "\r\n";
        itu << kItu[i] << "|Country " << kItu[i] << "\r\n";
    }
    // The real seasons use many more codes: give the common ones a class too.
    for (const char *c :
         {"ALS", "ARS", "ASC", "ATN", "AUT", "BOT", "BUL", "CLM", "CUB", "CVA", "DNK", "EQA",
          "ETH", "GUM", "HOL", "INS", "KRE", "MDG", "MLA", "MNG", "MRA", "MYA", "NOR", "OMA",
          "PHL", "PRU", "SNG", "SWZ", "THA", "TJK", "TWN", "UAE", "UKR", "UZB", "VTN", "ZMB"})
        cls << c << "|" << (c[0] % 5) + 1 << "\r\n";
}

struct Database {
    std::string label;
    std::string dir;  // program directory, ending in "/"
    long long records = 0;
    DiagLog log;
    CodeTranslator cls;
    CodeTranslator revitu;
    WhenSelection selection;
    int busiest = 0;  // records on the selected frequency
};

std::vector<std::unique_ptr<Database>> g_databases;

// The first record on the whole-kHz frequency with the most records.
void chooseSelection(Database &db) {
    DatabaseLines lines;
    if (!lines.open(db.dir + "dbase.lst", db.log)) throw std::runtime_error("no dbase.lst");
    RecordAcceptor acceptor;
    std::map<int, int> count;
    std::map<int, std::string> first;
    std::string_view line;
    while (lines.next(line)) {
        if (!acceptor.acceptRecord(line)) continue;
        const int khz = parseIntStrict(columns(acceptor.record(), kWholeKhzColumns));
        if (++count[khz] == 1) first[khz] = acceptor.record();
    }
    lines.close();
    int best = 0;
    for (const auto &[khz, n] : count)
        if (n > db.busiest) db.busiest = n, best = khz;
    const std::string &rec = first[best];
    db.selection = {std::string(resultCell(rec, rcFreq)), std::string(resultCell(rec, rcStation)),
                    std::string(resultCell(rec, rcItu))};
}

Database &prepare(const std::string &label, const std::string &schedule) {
    auto db = std::make_unique<Database>();
    db->label = label;
    db->dir = benchsetup::makeTempDir("ondalis-bench-when");
    writeCodeLists(db->dir);
    db->log.open(db->dir);
    db->cls.setFilename(db->dir + "itu.ini");
    db->revitu.setReverse(true);
    db->revitu.setFilename(db->dir + "itu.lst");
    const ImportResult r = importSchedule(schedule, db->log, db->dir);
    if (!r.ok) throw std::runtime_error("import failed: " + schedule);
    db->records = r.records;
    chooseSelection(*db);
    g_databases.push_back(std::move(db));
    return *g_databases.back();
}

void BM_PlainGetline(benchmark::State &state, Database *db) {
    long long lines = 0;
    for (auto _ : state) {
        lines = benchsetup::plainGetlineCount(db->dir + "dbase.lst");
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_DatabaseLines(benchmark::State &state, Database *db) {
    long long lines = 0;
    for (auto _ : state) {
        DatabaseLines reader;
        reader.open(db->dir + "dbase.lst", db->log);
        std::string_view line;
        lines = 0;
        while (reader.next(line)) ++lines;
        reader.close();
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_When(benchmark::State &state, Database *db) {
    std::size_t listed = 0;
    for (auto _ : state) {
        const WhenResult w = whenAnalysis(db->selection, false, {db->revitu, db->cls}, db->log,
                                          db->dir + "dbase.lst");
        if (w.status != WhenResult::Listed) state.SkipWithError("no database");
        listed = w.lines.size();
        benchmark::DoNotOptimize(listed);
    }
    // Each run reads the database twice.
    state.SetItemsProcessed(state.iterations() * db->records * 2);
    state.counters["lines"] = static_cast<double>(listed);
    state.counters["onFrequency"] = db->busiest;
}

void registerFor(Database &db, int iterations) {
    const std::string p = db.label + "/";
    Database *d = &db;
    using Bench = void (*)(benchmark::State &, Database *);
    const std::pair<const char *, Bench> benches[] = {
        {"PlainGetline_dbase", BM_PlainGetline},
        {"DatabaseLines_dbase", BM_DatabaseLines},
        {"When_busiestFrequency", BM_When},
    };
    for (const auto &[name, fn] : benches)
        benchmark::RegisterBenchmark((p + name).c_str(), fn, d)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(iterations);
}

}  // namespace

int main(int argc, char **argv) {
    std::string schedule;
    long long records = 1000000;
    int smallIterations = 50, bigIterations = 5;
    std::vector<char *> rest = benchsetup::takeOptions(
        argc, argv,
        {{"--schedule=", [&](const std::string &v) { schedule = v; }},
         {"--records=", [&](const std::string &v) { records = std::stoll(v); }},
         {"--iterations=",
          [&](const std::string &v) { smallIterations = bigIterations = std::stoi(v); }}},
        &schedule);
    setDecimalMark('.');

    std::vector<std::string> tempdirs;
    if (!schedule.empty()) {
        Database &db = prepare("real", schedule);
        std::cerr << "real season " << schedule << ": " << db.records << " records, " << db.busiest
                  << " on the busiest frequency (" << db.selection.freq << ")\n";
        registerFor(db, smallIterations);
    }
    if (records > 0) {
        const std::string gen = benchsetup::makeTempDir("ondalis-bench-when");
        tempdirs.push_back(gen);
        benchsetup::writeSyntheticSchedule(gen + "synthetic.csv", records,
                                           benchsetup::SyntheticBands::ShortWave);
        Database &db = prepare("synthetic", gen + "synthetic.csv");
        std::cerr << "synthetic: " << db.records << " records, " << db.busiest
                  << " on the busiest frequency (" << db.selection.freq << ")\n";
        registerFor(db, bigIterations);
    }

    benchsetup::runBenchmarks(rest);

    for (auto &db : g_databases) {
        db->log.close();
        tempdirs.push_back(db->dir);
    }
    benchsetup::removeDirs(tempdirs);
    return 0;
}
