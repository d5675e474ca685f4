// The ratios a benchmark program states at its end: each benchmark's time
// divided by the time of its yardstick (a plain read of the same file) measured
// in the same process run, so that no ratio is ever taken across two runs.
//
// Every report still goes to the display reporter chosen by the benchmark flags;
// the ratios follow as a table of their own. With --benchmark_repetitions=N the
// fastest repetitions are divided (the "min" statistic that addMinStatistic
// gives a benchmark; the medians without it), which keeps the load of other
// programs on a shared machine out of the ratio.
//
// Header-only: every bench/*.cpp is an executable of its own.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ondalis {

namespace benchsetup {

// Adds the "min" statistic to the repetitions of a benchmark: the fastest one.
inline void addMinStatistic(benchmark::internal::Benchmark *b) {
    b->ComputeStatistics("min", [](const std::vector<double> &v) {
        return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
    });
}

// One ratio of the closing table.
struct Ratio {
    std::string name;       // the benchmark, as registered ("real/QueryFixedTime")
    std::string yardstick;  // the benchmark it is divided by
    double goal = 0;        // the largest ratio wanted; 0 when there is none
};

class RatioReporter : public benchmark::BenchmarkReporter {
  public:
    RatioReporter(benchmark::BenchmarkReporter &display, std::vector<Ratio> ratios)
        : display_(display), ratios_(std::move(ratios)) {}

    bool ReportContext(const Context &context) override { return display_.ReportContext(context); }

    void ReportRuns(const std::vector<Run> &runs) override {
        display_.ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred) continue;
            // The fastest repetition wins over the median, which wins over a
            // single run.
            int rank = 1;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "min")
                    rank = 3;
                else if (run.aggregate_name == "median")
                    rank = 2;
                else
                    continue;
            }
            Times &t = times_[run.run_name.function_name];
            if (rank < t.rank) continue;
            t = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(), rank};
        }
    }

    void Finalize() override {
        display_.Finalize();
        std::ostream &out = display_.GetOutputStream();
        bool heading = false;
        for (const Ratio &r : ratios_) {
            const auto it = times_.find(r.name);
            const auto base = times_.find(r.yardstick);
            if (it == times_.end() || base == times_.end()) continue;
            if (base->second.real <= 0 || base->second.cpu <= 0) continue;
            if (!heading) {
                out << "\nRatio to the yardstick of the same run (real time, CPU time):\n";
                heading = true;
            }
            const double real = it->second.real / base->second.real;
            const double cpu = it->second.cpu / base->second.cpu;
            char line[256];
            std::snprintf(line, sizeof line, "  %-34s %5.2fx %5.2fx  of %s", r.name.c_str(), real,
                          cpu, r.yardstick.c_str());
            out << line;
            if (r.goal > 0) {
                std::snprintf(line, sizeof line, "  goal <= %.2fx: %s", r.goal,
                              real <= r.goal ? "met" : "MISSED");
                out << line;
            }
            out << '\n';
        }
        out.flush();
    }

  private:
    struct Times {
        double real = 0;
        double cpu = 0;
        int rank = 0;  // 1 a single run, 2 the median, 3 the fastest of the repetitions
    };

    benchmark::BenchmarkReporter &display_;
    std::vector<Ratio> ratios_;
    std::map<std::string, Times> times_;
};

}  // namespace benchsetup

}  // namespace ondalis
