// sortColumn on result grids of 10,000 and 100,000 rows: eleven columns shaped
// like query results (running number, frequency, station, UTC period, days,
// language, target, ITU, modulation, note, service), text and numeric keys,
// both directions. Also the fill of such a grid inside one update block.
//
//   bench_sortcolumn --benchmark_filter=Sort
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "grid/gridmodel.h"

using namespace ondalis;

namespace {

using Row = std::vector<std::string>;

std::string padright(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s.substr(0, width);
}

std::string padleft(const std::string &s, std::size_t width) {
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

// Rows like the ones a query puts into the result grid, from a fixed seed.
std::vector<Row> resultrows(int count) {
    static const char *names[] = {"Radio Nacional",    "Voice of Example",  "R Free Asia",
                                  "Trans World Radio", "China Radio Int",   "BBC World Service",
                                  "R Romania Int",     "Deutsche Welle",    "R Habana Cuba",
                                  "Vatican Radio",     "R Exterior Espana", "KBS World Radio"};
    static const char *langs[] = {"E", "F", "S", "A", "R", "G", "C", "Vn", "Hi", "Pt"};
    static const char *targets[] = {"Eu", "NAm", "SAs", "ME", "Af", "CAs", "Oc", "WEu"};
    static const char *itus[] = {"GRC", "D", "USA", "CHN", "ROU", "CUB", "VTC", "KOR", "G"};
    static const char *days[] = {"", "Mo-Fr", "Sa", "Su", "1234567"};
    std::mt19937 rng(20240601u);
    std::vector<Row> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int khz = 2300 + static_cast<int>(rng() % 23700);
        char freq[16];
        std::snprintf(freq, sizeof freq, "%d.%d", khz, static_cast<int>(rng() % 2) * 5);
        const int start = static_cast<int>(rng() % 24);
        char utc[16];
        std::snprintf(utc, sizeof utc, "%02d00-%02d00", start,
                      (start + 1 + static_cast<int>(rng() % 3)) % 24);
        std::string name = " ";  // the blank of the column before the name
        name += names[rng() % std::size(names)];
        name += ' ';
        name += std::to_string(rng() % 400);
        rows.push_back({std::to_string(i + 1), padleft(freq, 7), padright(name, 22), utc,
                        padright(days[rng() % std::size(days)], 7),
                        padright(langs[rng() % std::size(langs)], 18),
                        padright(targets[rng() % std::size(targets)], 8),
                        padright(itus[rng() % std::size(itus)], 3), "   ",
                        padright(std::string(1, '/') + itus[rng() % std::size(itus)] + "-k", 15),
                        ""});
    }
    return rows;
}

const std::vector<Row> &rowsfor(int count) {
    static const std::vector<Row> small = resultrows(10000);
    static const std::vector<Row> large = resultrows(100000);
    return count == 10000 ? small : large;
}

void fillgrid(GridModel &g, const std::vector<Row> &rows) {
    GridUpdateBlock block(g);
    g.setColCount(11);
    g.setStartDataRow(1);
    g.setStartDataCol(1);
    g.setRowCount(1);
    g.setRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 11; ++c) g.setCell(c, static_cast<int>(r) + 1, rows[r][c]);
    g.setFixedRows(1);
}

// Arguments: row count, sort column, numeric flag, direction (0 up, 1 down).
void BM_SortColumn(benchmark::State &state) {
    const auto &rows = rowsfor(static_cast<int>(state.range(0)));
    const int col = static_cast<int>(state.range(1));
    GridModel g;
    g.setNumericSort(state.range(2) != 0);
    g.setSortMode(state.range(3) == 0 ? SortedUp : SortedDown);
    for (auto _ : state) {
        state.PauseTiming();
        fillgrid(g, rows);
        state.ResumeTiming();
        g.sortColumn(col);
        benchmark::DoNotOptimize(g.cell(col, 1).data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sortargs(benchmark::internal::Benchmark *b) {
    b->ArgNames({"rows", "col", "numeric", "down"});
    for (int rows : {10000, 100000}) {
        for (int down : {0, 1}) {
            b->Args({rows, 1, 0, down});  // frequency as text
            b->Args({rows, 1, 1, down});  // frequency as number
            b->Args({rows, 2, 0, down});  // station name
            b->Args({rows, 3, 0, down});  // UTC period
        }
    }
}
BENCHMARK(BM_SortColumn)->Apply(sortargs)->Unit(benchmark::kMillisecond);

// A query's worth of rows appended one at a time inside one update block.
void BM_FillRows(benchmark::State &state) {
    const auto &rows = rowsfor(static_cast<int>(state.range(0)));
    int resets = 0;
    for (auto _ : state) {
        GridModel g;
        g.setListener({[&resets] { ++resets; }, {}, {}});
        GridUpdateBlock block(g);
        g.setColCount(11);
        g.setRowCount(1);
        for (const Row &row : rows) {
            g.setRowCount(g.rowCount() + 1);
            g.setRow(g.rowCount() - 1);
            for (int c = 0; c < 11; ++c) g.setCell(c, g.rowCount() - 1, row[c]);
        }
    }
    state.counters["resets_per_fill"] =
        benchmark::Counter(resets, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
