// What a query costs as a whole process: ondalis-cli started, run and ended,
// beside `cat` reading the same station database, measured in the same run.
//
//   bench_cli_process [--schedule=PATH] [--records=N] [benchmark flags]
//
// --schedule  a real schedule file; it is imported into a temporary program
//             directory (with the code lists that lie beside this program)
//             through `ondalis-cli import`.
// --records   without --schedule, the size of a synthetic schedule (default
//             10000, about a real season).
//
// Each benchmark starts its process with standard output on /dev/null and
// waits for it. The time of one run is the processor time of that process
// (user and system, from wait4): starting, loading its libraries, working and
// ending, without the time it spent waiting for a processor, so that other
// programs on a shared machine do not inflate it. On a quiet machine it is the
// wall time of the command. The table at the end divides each command's time
// by the time of `cat dbase.lst`, and each query with the places (--from,
// --sites, --likely) by the same query without them; add
// --benchmark_repetitions=N so that the fastest repetitions are divided.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchoptions.h"
#include "ratioreport.h"
#include "synthetic_schedule.h"

using namespace ondalis;

extern char **environ;

namespace {

namespace fs = std::filesystem;

std::string g_bin;   // the directory of this program and of ondalis-cli
std::string g_home;  // the program directory of the runs

// Runs argv with standard output (and error) on /dev/null; its exit status,
// and in cpuSeconds the processor time the process used.
int runQuietly(const std::vector<std::string> &args, double *cpuSeconds = nullptr) {
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (cpuSeconds)
        *cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void runCommand(benchmark::State &state, const std::vector<std::string> &args) {
    for (auto _ : state) {
        double cpu = 0;
        if (runQuietly(args, &cpu) != 0) {
            state.SkipWithError(("failed: " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(cpu);
    }
}

std::vector<std::string> cli(std::vector<std::string> rest) {
    std::vector<std::string> args{g_bin + "ondalis-cli", "--home", g_home};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

void prepare(const std::string &schedule, long long records, std::vector<std::string> &temps) {
    g_home = benchsetup::makeTempDir("ondalis-bench-cli");
    temps.push_back(g_home);
    for (const char *list :
         {"lang.csv", "itu.lst", "itu.ini", "language.lst", "target.lst", "sites.lst"})
        if (fs::exists(g_bin + list)) fs::copy_file(g_bin + list, g_home + list);
    std::string file = schedule;
    if (file.empty()) {
        file = g_home + "synthetic.csv";
        benchsetup::writeSyntheticSchedule(file, records, benchsetup::SyntheticBands::All);
    }
    if (runQuietly(cli({"import", file})) != 0)
        throw std::runtime_error("ondalis-cli could not import " + file);
}

}  // namespace

int main(int argc, char **argv) {
    std::string schedule;
    long long records = 10000;
    std::vector<char *> rest = benchsetup::takeOptions(
        argc, argv,
        {{"--schedule=", [&](const std::string &v) { schedule = v; }},
         {"--records=", [&](const std::string &v) { records = std::stoll(v); }}});
    g_bin = fs::canonical("/proc/self/exe").parent_path().string() + "/";
    std::vector<std::string> temps;
    try {
        prepare(schedule, records, temps);
    } catch (const std::exception &e) {
        std::cerr << e.what() << '\n';
        benchsetup::removeDirs(temps);
        return 1;
    }

    const std::string db = g_home + "dbase.lst";
    struct Command {
        const char *name;
        std::vector<std::string> args;
        double goal;
        const char *yardstick = "Cat_dbase";
    };
    // The places: the same queries with the site fields and "Likely here" from Rome.
    const std::vector<std::string> places = {"--from", "41.9,12.5", "--sites", "--likely"};
    const auto placed = [&places](std::vector<std::string> args) {
        args.insert(args.end(), places.begin(), places.end());
        return cli(args);
    };
    const std::vector<Command> commands = {
        {"Cat_dbase", {"/bin/cat", db}, 0},
        {"CliFind_fixedTime", cli({"find", "--time", "12:00"}), 1.5},
        {"CliFind_decoded", cli({"find", "--time", "12:00", "--decode-lang", "--decode-itu"}), 0},
        {"CliFind_49mBand", cli({"find", "--time", "12:00", "--low", "5900", "--high", "6200"}), 0},
        {"CliFrequency", cli({"6070"}), 0},
        {"CliFind_fixedTime_places", placed({"find", "--time", "12:00"}), 1.3, "CliFind_fixedTime"},
        {"CliFind_49mBand_places",
         placed({"find", "--time", "12:00", "--low", "5900", "--high", "6200"}), 1.3,
         "CliFind_49mBand"},
        {"CliFrequency_places", placed({"6070"}), 1.3, "CliFrequency"},
    };
    std::vector<benchsetup::Ratio> ratios;
    for (const Command &c : commands) {
        benchmark::RegisterBenchmark(c.name,
                                     [args = c.args](benchmark::State &s) { runCommand(s, args); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Apply(benchsetup::addMinStatistic);
        if (std::string(c.name) != "Cat_dbase") ratios.push_back({c.name, c.yardstick, c.goal});
    }
    benchsetup::runBenchmarks(rest, ratios);
    benchsetup::removeDirs(temps);
    return 0;
}
