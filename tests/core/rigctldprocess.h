// A real rigctld serving Hamlib's dummy rig on a free loopback port, started and
// stopped by a test or benchmark, and rigctl to tune it and read it back as a
// listener's other programs would. Standard library and POSIX only.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ondalis {

namespace rigtest {

// 127.0.0.1 at the port (0: any free one).
inline sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
}

// A loopback port that nothing listens on at the moment of asking.
inline int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(0);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        throw std::runtime_error("no free loopback port");
    ::close(fd);
    return ntohs(a.sin_port);
}

inline bool acceptsConnections(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(port);
    const bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    if (fd >= 0) ::close(fd);
    return ok;
}

// Runs a program found on PATH; returns its standard output. Throws when it
// cannot be started or does not end with status 0.
inline std::string runProgram(const std::vector<std::string> &args) {
    std::string command;
    for (const std::string &a : args) command += "'" + a + "' ";
    FILE *p = ::popen(command.c_str(), "r");
    if (p == nullptr) throw std::runtime_error("cannot run " + args.front());
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    if (::pclose(p) != 0) throw std::runtime_error(command + "failed");
    return out;
}

class Rigctld {
  public:
    // Starts rigctld -m 1 on a free loopback port (port 0) or the one given.
    explicit Rigctld(int port = 0) : port_(port ? port : freeLoopbackPort()) { start(); }
    ~Rigctld() {
        stop();
        release();
    }
    Rigctld(const Rigctld &) = delete;
    Rigctld &operator=(const Rigctld &) = delete;

    int port() const { return port_; }
    // host:port as Hamlib's network model takes it.
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    // rigctld ends with the test program, also one that a sanitizer stops, and
    // keeps none of its output streams: ctest waits for those to close.
    void start() {
        if (pid_ > 0) return;
        release();
        const std::string portText = std::to_string(port_);
        std::vector<std::string> args{"rigctld", "-m", "1", "-T", "127.0.0.1", "-t", portText};
        std::vector<char *> argv;
        for (std::string &a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("cannot start rigctld");
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(127);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::execvp("rigctld", argv.data());
            ::_exit(127);
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!acceptsConnections(port_)) {
            if (std::chrono::steady_clock::now() > until) {
                stop();
                throw std::runtime_error("rigctld does not listen on " + portText);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        hold();
    }

    // rigctl F: tunes the served rig (Hz).
    void tune(long hz) const {
        runProgram({"rigctl", "-m", "2", "-r", address(), "F", std::to_string(hz)});
    }
    // rigctl f: the served rig's frequency (Hz).
    long frequency() const {
        return std::stol(runProgram({"rigctl", "-m", "2", "-r", address(), "f"}));
    }

  private:
    // While rigctld is stopped its port stays bound here, without listening:
    // a connection is refused as by an absent radio, and no other test that
    // asks for a free port can take it (and answer in the radio's place).
    void hold() {
        hold_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(hold_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a = loopback(port_);
        if (hold_ >= 0 && ::bind(hold_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) release();
    }
    void release() {
        if (hold_ >= 0) ::close(hold_);
        hold_ = -1;
    }

    int port_;
    pid_t pid_ = -1;
    int hold_ = -1;
};

}  // namespace rigtest

}  // namespace ondalis
