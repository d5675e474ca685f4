// Following a radio served by a real rigctld (Hamlib's dummy rig on a free
// loopback port, reached through Hamlib's network model):
//
// LinkFollowRetune  the time from a frequency change at rigctld to the link's
//                   status holding it, over 200 changes made at random moments
//                   (median and 99th percentile in the counters).
// LinkTuneBurst     1,000 tuning requests within one second, as from a hand
//                   that double-clicks without pause: the time from the last
//                   request until rigctld is on its frequency.
//
//   bench_receiverfollow [--poll=MS] [benchmark flags]
//
// --poll  the link's poll interval (default 500 ms, the program's default).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rig/receiverlink.h"
#include "rigctldprocess.h"

using namespace ondalis;

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

int g_pollMs = ReceiverSettings::kDefaultPollMs;

// Turns rigctld's dial over one connection of its own, in its text protocol
// ("F 6070000" answered "RPRT 0"), as a listener's other program would.
class RigctldDial {
  public:
    explicit RigctldDial(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0)
            throw std::runtime_error("cannot reach rigctld");
    }
    ~RigctldDial() { ::close(fd_); }

    // Sets the frequency and waits for rigctld's answer.
    void set(long hz) {
        const std::string command = "F " + std::to_string(hz) + "\n";
        if (::send(fd_, command.data(), command.size(), MSG_NOSIGNAL) < 0)
            throw std::runtime_error("rigctld went away");
        std::string answer;
        char c = 0;
        while (::recv(fd_, &c, 1, 0) == 1 && c != '\n') answer += c;
        if (answer != "RPRT 0") throw std::runtime_error("rigctld answered " + answer);
    }

  private:
    int fd_ = -1;
};

// A link and a way to wait for its status.
class WatchedLink {
  public:
    explicit WatchedLink(const rigtest::Rigctld &rigctld) {
        ReceiverSettings s;
        s.rig = {RigSession::kNetworkModel, rigctld.address(), 0};
        s.pollMs = g_pollMs;
        link.configure(s);
        if (!waitFor([](const ReceiverStatus &st) { return st.connected(); }, 10s))
            throw std::runtime_error("the link does not connect");
    }
    bool waitFor(const std::function<bool(const ReceiverStatus &)> &pred,
                 std::chrono::milliseconds timeout) {
        const auto until = Clock::now() + timeout;
        for (;;) {
            if (pred(link.take().status)) return true;
            std::unique_lock lock(mutex_);
            if (!woken_.wait_until(lock, until, [&] { return woken; })) return false;
            woken = false;
        }
    }

  private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool woken = false;

  public:
    ReceiverLink link{[this] {
        std::lock_guard lock(mutex_);
        woken = true;
        woken_.notify_all();
    }};
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(k, v.size() - 1)];
}

void BM_LinkFollowRetune(benchmark::State &state) {
    rigtest::Rigctld rigctld;
    RigctldDial dial(rigctld.port());
    WatchedLink w(rigctld);
    std::vector<double> ms;
    long hz = 6000000;
    // A change right after a poll would always wait a whole interval: the
    // changes come at random moments, as a listener's hand does.
    std::mt19937 rng(10);
    std::uniform_int_distribution<int> pause(0, g_pollMs);
    for (auto _ : state) {
        hz += 5000;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng)));
        dial.set(hz);
        const auto start = Clock::now();  // rigctld has confirmed the change
        if (!w.waitFor([hz](const ReceiverStatus &st) { return st.hz == hz; }, 10s)) {
            state.SkipWithError("the link did not follow");
            return;
        }
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000);
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["poll_ms"] = g_pollMs;
}

void BM_LinkTuneBurst(benchmark::State &state) {
    rigtest::Rigctld rigctld;
    WatchedLink w(rigctld);
    for (auto _ : state) {
        const auto start = Clock::now();
        long hz = 0;
        for (int i = 0; i < 1000; ++i) {
            hz = 7000000 + i * 1000;
            w.link.tune(static_cast<double>(hz));
            std::this_thread::sleep_until(start + std::chrono::microseconds(1000 * (i + 1)));
        }
        const auto last = Clock::now();
        if (!w.waitFor([hz](const ReceiverStatus &st) { return st.hz == hz; }, 10s) ||
            rigctld.frequency() != hz) {
            state.SkipWithError("the burst did not end on its last frequency");
            return;
        }
        const std::chrono::duration<double> settle = Clock::now() - last;
        state.SetIterationTime(settle.count());
        state.counters["settled_ms"] = settle.count() * 1000;
        state.counters["burst_ms"] = std::chrono::duration<double>(last - start).count() * 1000;
    }
}

BENCHMARK(BM_LinkFollowRetune)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkTuneBurst)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--poll=", 7) == 0)
            g_pollMs = std::stoi(argv[i] + 7);
        else
            args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
