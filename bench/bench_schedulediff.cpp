// What changed between two real seasons: both schedule files read and
// converted as the import converts them, then compared; the comparison alone
// of the records held in memory; and, in the same run, a plain std::getline
// loop over both files. The goal is the whole difference of two seasons (about
// 10,000 broadcasts each) in under 50 ms.
//
//   bench_schedulediff OLD.csv NEW.csv [benchmark flags]
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>
#include <vector>

#include "plaingetline.h"
#include "station/schedulediff.h"

using namespace ondalis;

namespace {

std::string g_older, g_newer;

void BM_PlainGetline(benchmark::State &state) {
    long long lines = 0;
    for (auto _ : state) {
        lines = benchsetup::plainGetlineCount(g_older) + benchsetup::plainGetlineCount(g_newer);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void counters(benchmark::State &state, const ScheduleDiff &d) {
    state.counters["added"] = static_cast<double>(d.added.size());
    state.counters["removed"] = static_cast<double>(d.removed.size());
    state.counters["moved"] = static_cast<double>(d.moved.size());
}

// Both files read and converted, then compared: what `ondalis-cli diff
// --against OLD NEW` and the window before an import do.
void BM_ReadAndDiff(benchmark::State &state) {
    ScheduleDiff d;
    for (auto _ : state) {
        d = diffSchedules(readScheduleRecords(g_older), readScheduleRecords(g_newer));
        benchmark::DoNotOptimize(d);
    }
    counters(state, d);
}

void BM_DiffOnly(benchmark::State &state) {
    const std::vector<std::string> older = readScheduleRecords(g_older);
    const std::vector<std::string> newer = readScheduleRecords(g_newer);
    ScheduleDiff d;
    for (auto _ : state) {
        d = diffSchedules(older, newer);
        benchmark::DoNotOptimize(d);
    }
    counters(state, d);
}

}  // namespace

int main(int argc, char **argv) {
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--", 0) == 0)
            rest.push_back(argv[i]);
        else if (g_older.empty())
            g_older = a;
        else if (g_newer.empty())
            g_newer = a;
        else
            rest.push_back(argv[i]);
    }
    if (g_newer.empty()) {
        std::cerr << "usage: bench_schedulediff OLD.csv NEW.csv [benchmark flags]\n";
        return 2;
    }
    benchmark::RegisterBenchmark("PlainGetline_both", BM_PlainGetline)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadAndDiff", BM_ReadAndDiff)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DiffOnly", BM_DiffOnly)->Unit(benchmark::kMillisecond);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
