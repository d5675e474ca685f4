// Code translator speed: loading a code list and looking codes up in it, as the
// query's decoding does for every result row.
//
//   bench_translator [benchmark flags] [ITU_LIST]
//
// ITU_LIST defaults to itu.lst in the program directory (the build copies data/
// beside the executables). When there is none, a list is made at run time from
// /work/shared/data/codes/countries.txt, or from made-up codes, in a temporary
// directory. Lookups cycle through every code of the list (hits), through codes
// the list does not hold (misses), through the country names on a Reverse
// translator, and through codes with a placeholder to expand.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/programdir.h"
#include "base/textroutines.h"
#include "codes/codetranslator.h"
#include "synthetic_schedule.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

std::string g_list;  // the code list in use
fs::path g_tempdir;  // made-up files, removed at the end
std::vector<std::string> g_codes, g_names, g_misses;

std::string makeTempDir() {
    g_tempdir = fs::path(benchsetup::makeTempDir("ondalis-bench-tr")).parent_path();
    return g_tempdir.string();
}

// A list for when the program directory has none.
std::string makeList() {
    const std::string path = makeTempDir() + "/itu.lst";
    std::ofstream out(path, std::ios::binary);
    std::ifstream countries("/work/shared/data/codes/countries.txt", std::ios::binary);
    std::string line;
    int n = 0;
    while (std::getline(countries, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('|') == std::string::npos) continue;
        out << line << "\r\n";
        ++n;
    }
    for (; n < 290; ++n) out << "X" << n << "|Country number " << n << "\r\n";
    return path;
}

void readCodes() {
    std::ifstream in(g_list, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string rest = line;
        const std::string code = extractField(rest, '|');
        g_codes.push_back(code);
        g_names.push_back(rest);
        g_misses.push_back(code + "Q");  // never a code of the list
    }
}

void BM_Load(benchmark::State &state) {
    for (auto _ : state) {
        CodeTranslator t;
        t.setFilename(g_list);
        benchmark::DoNotOptimize(t.keyCount());
    }
    state.counters["lines"] = static_cast<double>(g_codes.size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void lookups(benchmark::State &state, const std::vector<std::string> &keys, bool reverse) {
    CodeTranslator t;
    t.setReverse(reverse);
    t.setFilename(g_list);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.translate(keys[i], ""));
        if (++i == keys.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["keys"] = static_cast<double>(t.keyCount());
}

void BM_Hit(benchmark::State &state) {
    lookups(state, g_codes, false);
}
BENCHMARK(BM_Hit);

void BM_Miss(benchmark::State &state) {
    lookups(state, g_misses, false);
}
BENCHMARK(BM_Miss);

void BM_ReverseHit(benchmark::State &state) {
    lookups(state, g_names, true);
}
BENCHMARK(BM_ReverseHit);

// A query result's decoding: 2000 rows of codes, lower case and padded as the
// station database holds them.
void BM_DecodeColumn(benchmark::State &state) {
    CodeTranslator t;
    t.setFilename(g_list);
    std::vector<std::string> column;
    for (std::size_t r = 0; r < 2000; ++r) {
        std::string c = g_codes[(r * 7919) % g_codes.size()];
        for (char &ch : c)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        column.push_back(c + "  ");
    }
    for (auto _ : state)
        for (const auto &c : column) benchmark::DoNotOptimize(t.translate(c, ""));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(column.size()));
}
BENCHMARK(BM_DecodeColumn)->Unit(benchmark::kMicrosecond);

void BM_Expand(benchmark::State &state) {
    const std::string path = (g_tempdir.empty() ? makeTempDir() : g_tempdir.string()) + "/x.lst";
    {
        std::ofstream out(path, std::ios::binary);
        out << "F|{%2} MHz on {H%1}, {#%3}\r\n";
    }
    CodeTranslator t;
    t.setFilename(path);
    for (auto _ : state) benchmark::DoNotOptimize(t.translate("f", "255;6.070;note"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Expand);

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    initProgramDir(argv[0]);
    if (argc > 1) {
        g_list = argv[1];
    } else if (fs::exists(programDir() + "itu.lst")) {
        g_list = programDir() + "itu.lst";
    } else {
        g_list = makeList();
    }
    std::cerr << "code list: " << g_list << "\n";
    readCodes();
    if (g_codes.empty()) {
        std::cerr << "no codes in " << g_list << "\n";
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_tempdir.empty()) fs::remove_all(g_tempdir);
    return 0;
}
