// Set-up shared by the benchmarks that import a schedule: temporary program
// directories and made-up schedule files shaped like the real ones.
//
// Header-only: every bench/*.cpp is an executable of its own.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "ratioreport.h"

namespace ondalis {

namespace benchsetup {

// A new empty directory in the system's temporary directory, named prefix plus
// six random characters; the path ends in "/".
inline std::string makeTempDir(const std::string &prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl + "/";
}

// Runs the registered benchmarks with the arguments left after our own options
// (the program name first), then states the ratios (see ratioreport.h).
inline void runBenchmarks(std::vector<char *> &args, const std::vector<Ratio> &ratios = {}) {
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (ratios.empty()) {
        benchmark::RunSpecifiedBenchmarks();
    } else {
        RatioReporter reporter(*benchmark::CreateDefaultDisplayReporter(), ratios);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    benchmark::Shutdown();
}

// Removes each directory with all it holds; what cannot be removed stays.
inline void removeDirs(const std::vector<std::string> &dirs) {
    for (const auto &d : dirs) {
        std::error_code ec;
        std::filesystem::remove_all(d, ec);
    }
}

// ---- made-up data -------------------------------------------------------------

// Country codes of the all-band schedule; the last two have no class.
inline const std::vector<std::string> kItu = {
    "GRC", "D",   "I",   "F",   "G",   "USA", "CHN", "IND", "J",   "KOR", "RUS", "B",   "ARG",
    "AUS", "NZL", "CAN", "E",   "POR", "ROU", "TUR", "IRN", "EGY", "NIG", "AFS", "MDG", "CLN",
    "THA", "INS", "PHL", "VTN", "TWN", "MNG", "UZB", "KAZ", "BLR", "UKR", "POL", "CZE", "HNG",
    "AUT", "SUI", "HOL", "BEL", "DNK", "NOR", "S",   "FIN", "ISL", "XYZ", "QQQ"};
// Country codes of the short-wave schedule; the last two have no class.
inline const std::vector<std::string> kShortWaveItu = {
    "GRC", "D",   "I",   "F", "G",   "USA", "CHN", "IND", "J",   "KOR", "RUS", "B",   "ARG",
    "AUS", "NZL", "CAN", "E", "POR", "ROU", "TUR", "IRN", "EGY", "NIG", "AFS", "XYZ", "QQQ"};
inline const std::vector<std::string> kLang = {
    "E",   "D",  "F",  "S", "P", "A", "R",  "C",  "M",  "HI", "BE", "UR", "TU", "FS",
    "SWA", "HA", "AM", "I", "J", "K", "VN", "IN", "TH", "BM", "NE", "TB", "-TS"};
inline const std::vector<std::string> kTargets = {"Eu",  "NAm", "SAm", "Af",  "ME",  "SAs", "EAs",
                                                  "SEA", "Oc",  "CAs", "NEu", "WEu", "EEu", "CAm"};
inline const std::vector<std::string> kNames = {
    "Radio Example",       "Voice of Hellas",   "Deutsche Welle",
    "R Nacional, Canal A", "Big Radio",         "Radio Minor",
    "China Radio Int",     "All India Radio",   "NHK World",
    "KBS World Radio",     "Radio Romania Int", "Voice of Turkey",
    "E Bible Fellowship",  "R Free Asia",       "WWCR",
    "Trans World Radio",   "Radio Exterior",    "RTI",
    "Radio Thailand",      "Voice of Indonesia"};
inline const std::vector<std::string> kShortWaveNames = {"Radio Example",
                                                         "Voice of Hellas",
                                                         "Deutsche Welle",
                                                         "R Nacional, Canal A",
                                                         "Big Radio",
                                                         "Radio Minor",
                                                         "China Radio Int",
                                                         "All India Radio",
                                                         "NHK World",
                                                         "KBS World Radio",
                                                         "WWCR",
                                                         "Trans World Radio",
                                                         "Radio Exterior",
                                                         "Radio Romania Int",
                                                         "RTI",
                                                         "Radio Thailand"};

// What a made-up schedule holds. Each draws from its own fixed seed, so a
// benchmark reads the same file on every run.
enum class SyntheticBands {
    // 150 kHz to 26 MHz, a quarter of them with a decimal; weekdays only on a
    // third; countries from kItu, stations from kNames, languages, targets and
    // remarks drawn too; the Start and Stop columns of the newer files.
    All,
    // Whole kHz from 2300 to 26300; countries from kShortWaveItu, stations from
    // kShortWaveNames, every one in E to Eu every day; no Start and Stop columns.
    ShortWave,
};

// A schedule file like the real ones, of `records` broadcasts: about one in ten
// all day, the others half an hour to three hours from a full or half hour.
inline void writeSyntheticSchedule(const std::string &path, long long records,
                                   SyntheticBands bands) {
    const bool all = bands == SyntheticBands::All;
    std::mt19937 rng(all ? 20240615 : 19700101);
    std::ofstream out(path, std::ios::binary);
    std::vector<char> buf(1 << 20);
    out.rdbuf()->pubsetbuf(buf.data(), static_cast<std::streamsize>(buf.size()));
    out << "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
        << (all ? "Start:60;Stop:60;" : "") << "\r\n";
    auto pick = [&rng](const std::vector<std::string> &v) -> const std::string & {
        return v[rng() % v.size()];
    };
    char line[256];
    for (long long i = 0; i < records; ++i) {
        char freq[16];
        if (all) {
            int khz = 150 + static_cast<int>(rng() % 26000);
            int frac = rng() % 4 == 0 ? static_cast<int>(rng() % 10) : -1;
            if (frac >= 0)
                std::snprintf(freq, sizeof freq, "%d.%d", khz, frac);
            else
                std::snprintf(freq, sizeof freq, "%d", khz);
        } else {
            std::snprintf(freq, sizeof freq, "%d", 2300 + static_cast<int>(rng() % 24000));
        }
        int start = 0, stop = 2400;
        if (rng() % 10 != 0) {
            int s = static_cast<int>(rng() % 48) * 30;
            int e = (s + 30 * (1 + static_cast<int>(rng() % 6))) % 1440;
            start = s / 60 * 100 + s % 60;
            stop = e / 60 * 100 + e % 60;
        }
        int n;
        if (all) {
            const std::string &itu = pick(kItu);
            n = std::snprintf(line, sizeof line, "%s;%04d-%04d;%s;%s;%s;%s;%s;%s;1;;\r\n", freq,
                              start, stop, rng() % 3 == 0 ? "Mo-Fr" : "", itu.c_str(),
                              pick(kNames).c_str(), pick(kLang).c_str(), pick(kTargets).c_str(),
                              rng() % 2 ? "k" : "/D");
        } else {
            n = std::snprintf(line, sizeof line, "%s;%04d-%04d;;%s;%s;E;Eu;k;1\r\n", freq, start,
                              stop, pick(kShortWaveItu).c_str(), pick(kShortWaveNames).c_str());
        }
        out.write(line, n);
    }
}

}  // namespace benchsetup

}  // namespace ondalis
