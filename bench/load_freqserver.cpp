// Load on the frequency server over its protocol: many clients, each sending
// request after request ("6070/I") and waiting for the reply before the next,
// as a receiver-control program does. Reports whether every request was
// answered, the reply times (median, 90th and 99th percentile, maximum) and the
// server process's memory (VmRSS, VmHWM from /proc/PID/status) before and after.
//
//   load_freqserver --host H --port P [--pid PID] [options]
//       puts load on a server that runs already (memory only with --pid)
//   load_freqserver --start PROGRAM [--start PROGRAM...] --schedule FILE [options]
//       makes a program directory of its own in a temporary directory (the data
//       files of --bin, dbase.lst imported from FILE with ondalis-cli, ondalis.ini
//       naming a free port under [Server]), starts PROGRAM there (ONDALIS_HOME,
//       QT_QPA_PLATFORM=offscreen), waits until it listens, puts the load on it
//       and ends it. PROGRAM is the program itself or freqserver_standin. Given
//       several programs (a build before and after a change), the same load is
//       put on each in turn, in the same run.
//
// Options: --clients N (50), --requests N per client (1000), --bin DIR (the
// directory of this executable: ondalis-cli and the data files), --front (send
// requests without the "/I" marker), --keep (keep the temporary directory).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string host = "127.0.0.1";
    int port = 22222;
    int pid = 0;
    int clients = 50;
    int requests = 1000;
    std::vector<std::string> starts;
    std::string start;  // the program of the current round
    std::string schedule;
    std::string bin;
    bool front = false;
    bool keep = false;
};

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: load_freqserver --host H --port P [--pid PID] [options]\n"
                 "       load_freqserver --start PROGRAM [--start PROGRAM...] --schedule FILE "
                 "[options]\n"
                 "options: --clients N --requests N --bin DIR --front --keep\n");
    std::exit(2);
}

Options parse(int argc, char **argv) {
    Options o;
    o.bin = fs::path(fs::canonical("/proc/self/exe")).parent_path().string();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (a == "--host")
            o.host = value();
        else if (a == "--port")
            o.port = std::atoi(value().c_str());
        else if (a == "--pid")
            o.pid = std::atoi(value().c_str());
        else if (a == "--clients")
            o.clients = std::max(1, std::atoi(value().c_str()));
        else if (a == "--requests")
            o.requests = std::max(1, std::atoi(value().c_str()));
        else if (a == "--start")
            o.starts.push_back(value());
        else if (a == "--schedule")
            o.schedule = value();
        else if (a == "--bin")
            o.bin = value();
        else if (a == "--front")
            o.front = true;
        else if (a == "--keep")
            o.keep = true;
        else
            usage();
    }
    if (!o.starts.empty() && o.schedule.empty()) usage();
    return o;
}

// ---- processes ----------------------------------------------------------------------

pid_t spawn(const std::vector<std::string> &args, const std::vector<std::string> &extraEnv,
            const std::string &output) {
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char **e = environ; *e; ++e) envStrings.emplace_back(*e);
    for (const std::string &e : extraEnv) envStrings.push_back(e);
    std::vector<char *> envp;
    for (std::string &e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(rc));
    return pid;
}

int waitExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Ends a child that this program started: SIGTERM, SIGKILL after 5 seconds.
void stopChild(pid_t pid) {
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// ---- memory -----------------------------------------------------------------------

struct Memory {
    long rssKb = -1;
    long hwmKb = -1;
};

Memory memoryOf(int pid) {
    Memory m;
    if (pid <= 0) return m;
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(f, line);) {
        if (line.rfind("VmRSS:", 0) == 0) m.rssKb = std::atol(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) m.hwmKb = std::atol(line.c_str() + 6);
    }
    return m;
}

// ---- sockets ----------------------------------------------------------------------

int connectTo(const std::string &host, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    if (::inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1 ||
        ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// One request and its reply: the reply is what one read delivers (the server
// sends it in one write of at most 255 characters). Empty on failure.
std::string ask(int fd, const std::string &request, int timeoutMs) {
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size()))
        return {};
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return {};
    char buf[4096];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    return n > 0 ? std::string(buf, std::size_t(n)) : std::string();
}

// ---- request frequencies ------------------------------------------------------------

// The frequencies of the schedule (whole kHz, each once), spread over at most
// 200 of them, and some on which nothing is on the air.
std::vector<std::string> frequencies(const std::string &schedule) {
    std::vector<std::string> out;
    std::set<int> seen;
    if (!schedule.empty()) {
        std::ifstream f(schedule, std::ios::binary);
        std::string line;
        std::getline(f, line);  // header
        std::vector<int> all;
        while (std::getline(f, line)) {
            const int khz = std::atoi(line.c_str());
            if (khz > 0 && seen.insert(khz).second) all.push_back(khz);
        }
        const std::size_t step = std::max<std::size_t>(1, all.size() / 200);
        for (std::size_t i = 0; i < all.size(); i += step) out.push_back(std::to_string(all[i]));
    }
    if (out.empty())
        for (int khz : {5000, 5975, 6005, 6070, 7205, 7335, 9420, 9580, 11650, 11750, 13580, 15120,
                        15400, 17770, 21650})
            out.push_back(std::to_string(khz));
    for (int khz : {1, 29999, 3333, 4444})
        if (!seen.count(khz)) out.push_back(std::to_string(khz));
    return out;
}

// ---- the program directory ----------------------------------------------------------

struct Started {
    fs::path home;
    pid_t pid = 0;
    int port = 0;
};

Started startProgram(const Options &o) {
    std::string tmpl = (fs::temp_directory_path() / "ondalis-load-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary directory");
    Started s;
    s.home = tmpl;
    for (const char *name :
         {"lang.csv", "language.lst", "itu.lst", "itu.ini", "target.lst", "bands.1st"}) {
        const fs::path from = fs::path(o.bin) / name;
        if (fs::exists(from)) fs::copy_file(from, s.home / name);
    }
    const std::string out = (s.home / "load.out").string();
    const pid_t cli = spawn({(fs::path(o.bin) / "ondalis-cli").string(), "--home", s.home.string(),
                             "import", o.schedule},
                            {}, out);
    if (waitExit(cli) != 0) throw std::runtime_error("the import failed; see " + out);

    s.port = freePort();
    std::ofstream((s.home / "ondalis.ini").string(), std::ios::binary)
        << "[Server]\r\nAddress=127.0.0.1\r\nPort=" << s.port << "\r\n";
    s.pid = spawn({o.start}, {"ONDALIS_HOME=" + s.home.string(), "QT_QPA_PLATFORM=offscreen"}, out);

    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        int status = 0;
        if (::waitpid(s.pid, &status, WNOHANG) == s.pid)
            throw std::runtime_error(o.start + " ended before it listened; see " + out);
        const int fd = connectTo("127.0.0.1", s.port);
        if (fd >= 0) {
            ::close(fd);
            return s;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    stopChild(s.pid);
    throw std::runtime_error(o.start + " does not listen on port " + std::to_string(s.port) +
                             " (left in " + s.home.string() + "; output in " + out + ")");
}

// ---- the load ---------------------------------------------------------------------

struct ClientResult {
    std::vector<int64_t> micros;  // reply time of every answered request
    long unanswered = 0;
    long notfound = 0;
    bool connected = false;
};

double percentile(const std::vector<int64_t> &sorted, double p) {
    if (sorted.empty()) return 0;
    const std::size_t i = std::min(sorted.size() - 1, std::size_t(p * double(sorted.size() - 1)));
    return double(sorted[i]) / 1000.0;
}

int run(const Options &o) {
    Started started;
    std::string host = o.host;
    int port = o.port;
    int pid = o.pid;
    if (!o.start.empty()) {
        started = startProgram(o);
        host = "127.0.0.1";
        port = started.port;
        pid = started.pid;
        std::printf("program:   %s (pid %d) in %s, port %d\n", o.start.c_str(), pid,
                    started.home.c_str(), port);
    }
    const std::vector<std::string> freqs = frequencies(o.schedule);
    const std::string marker = o.front ? "" : "/I";

    // One request first: the first query reads the files into the page cache.
    {
        const int fd = connectTo(host, port);
        if (fd < 0) throw std::runtime_error("cannot connect to " + host);
        const std::string reply = ask(fd, freqs.front() + marker, 30000);
        ::close(fd);
        std::printf("first reply: \"%s\"\n", reply.c_str());
    }
    const Memory before = memoryOf(pid);

    std::vector<ClientResult> results(std::size_t(o.clients));
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    for (int c = 0; c < o.clients; ++c) {
        threads.emplace_back([&, c] {
            ClientResult &r = results[std::size_t(c)];
            const int fd = connectTo(host, port);
            ++ready;
            while (!go) std::this_thread::yield();
            r.connected = fd >= 0;
            if (fd < 0) {
                r.unanswered = o.requests;
                return;
            }
            r.micros.reserve(std::size_t(o.requests));
            for (int i = 0; i < o.requests; ++i) {
                const std::string &f = freqs[std::size_t(c * 7919 + i) % freqs.size()];
                const auto sent = Clock::now();
                const std::string reply = ask(fd, f + marker, 30000);
                const auto got = Clock::now();
                if (reply.empty()) {
                    r.unanswered += o.requests - i;
                    break;
                }
                if (reply == "- No Station Found -") ++r.notfound;
                r.micros.push_back(
                    std::chrono::duration_cast<std::chrono::microseconds>(got - sent).count());
            }
            ::close(fd);
        });
    }
    while (ready < o.clients) std::this_thread::yield();
    const auto start = Clock::now();
    go = true;
    for (std::thread &t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const Memory after = memoryOf(pid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Memory settled = memoryOf(pid);

    std::vector<int64_t> all;
    long unanswered = 0, notfound = 0;
    int connected = 0;
    for (const ClientResult &r : results) {
        all.insert(all.end(), r.micros.begin(), r.micros.end());
        unanswered += r.unanswered;
        notfound += r.notfound;
        connected += r.connected;
    }
    std::sort(all.begin(), all.end());
    const long total = long(o.clients) * o.requests;
    std::printf("clients:   %d connected of %d, %d requests each, %zu frequencies\n", connected,
                o.clients, o.requests, freqs.size());
    std::printf("answered:  %zu of %ld (%ld unanswered), %ld \"- No Station Found -\"\n",
                all.size(), total, unanswered, notfound);
    std::printf("time:      %.2f s, %.0f requests/s\n", seconds, double(all.size()) / seconds);
    std::printf("reply ms:  median %.3f  p90 %.3f  p99 %.3f  max %.3f\n", percentile(all, 0.5),
                percentile(all, 0.9), percentile(all, 0.99), percentile(all, 1.0));
    if (pid > 0)
        std::printf("memory kB: VmRSS before %ld, after %ld, 2 s later %ld; VmHWM %ld\n",
                    before.rssKb, after.rssKb, settled.rssKb, settled.hwmKb);

    if (started.pid > 0) {
        stopChild(started.pid);
        if (o.keep)
            std::printf("kept:      %s\n", started.home.c_str());
        else
            fs::remove_all(started.home);
    }
    return unanswered == 0 ? 0 : 1;
}

}  // namespace

// Every program given with --start in turn, or the running server.
int runAll(Options o) {
    if (o.starts.empty()) return run(o);
    int status = 0;
    const std::vector<std::string> programs = o.starts;
    for (const std::string &program : programs) {
        o.start = program;
        status = std::max(status, run(o));
        std::printf("\n");
    }
    return status;
}

int main(int argc, char **argv) {
    try {
        return runAll(parse(argc, argv));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "load_freqserver: %s\n", e.what());
        return 2;
    }
}
