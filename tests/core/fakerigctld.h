// A made-up rigctld on a free loopback port, for the faults a real one does not
// show: it answers each command line as the test's function says (garbage, an
// error, nothing at all) or closes the connection. Standard library and POSIX.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ondalis {

namespace rigtest {

class FakeRigctld {
  public:
    // What to do with one command line (without its line end).
    struct Answer {
        std::string bytes;   // sent back as they are (empty: nothing)
        bool close = false;  // then the connection is closed
    };
    using Script = std::function<Answer(const std::string &command)>;

    explicit FakeRigctld(Script script) : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            throw std::runtime_error("the made-up rigctld cannot listen");
        port_ = ntohs(a.sin_port);
        if (::pipe(stop_) != 0) throw std::runtime_error("no pipe");
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeRigctld() {
        const char c = 0;
        [[maybe_unused]] const auto n = ::write(stop_[1], &c, 1);
        thread_.join();
        ::close(listener_);
        ::close(stop_[0]);
        ::close(stop_[1]);
    }
    FakeRigctld(const FakeRigctld &) = delete;
    FakeRigctld &operator=(const FakeRigctld &) = delete;

    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // Changes the answers from the next command on.
    void setScript(Script script) {
        std::lock_guard lock(mutex_);
        script_ = std::move(script);
    }
    // Every command received so far, in order.
    std::vector<std::string> commands() const {
        std::lock_guard lock(mutex_);
        return commands_;
    }

  private:
    void serve() {
        std::vector<std::pair<int, std::string>> clients;  // socket and bytes not yet a line
        for (;;) {
            std::vector<pollfd> fds{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            for (const auto &c : clients) fds.push_back({c.first, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), -1) < 0) continue;
            if (fds[0].revents) break;
            if (fds[1].revents & POLLIN) {
                const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) clients.emplace_back(fd, std::string());
            }
            for (std::size_t i = 2; i < fds.size(); ++i) {
                if (!fds[i].revents) continue;
                auto &[fd, pending] = clients[i - 2];
                char buf[256];
                const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                bool closeIt = n <= 0;
                if (n > 0) pending.append(buf, static_cast<std::size_t>(n));
                for (auto nl = pending.find('\n'); !closeIt && nl != std::string::npos;
                     nl = pending.find('\n')) {
                    const std::string command = pending.substr(0, nl);
                    pending.erase(0, nl + 1);
                    Answer answer;
                    {
                        std::lock_guard lock(mutex_);
                        commands_.push_back(command);
                        answer = script_(command);
                    }
                    if (!answer.bytes.empty())
                        ::send(fd, answer.bytes.data(), answer.bytes.size(), MSG_NOSIGNAL);
                    closeIt = answer.close;
                }
                if (closeIt) {
                    ::close(fd);
                    fd = -1;
                }
            }
            std::erase_if(clients, [](const auto &c) { return c.first < 0; });
        }
        for (const auto &c : clients) ::close(c.first);
    }

    Script script_;
    mutable std::mutex mutex_;
    std::vector<std::string> commands_;
    int listener_ = -1;
    int port_ = 0;
    int stop_[2] = {-1, -1};
    std::thread thread_;
};

// Answers as a rigctld of one radio on hz would.
inline FakeRigctld::Script honestRigctld(long hz) {
    return [hz](const std::string &command) -> FakeRigctld::Answer {
        if (command == "\\chk_vfo") return {"0\n"};
        if (command == "f") return {std::to_string(hz) + "\n"};
        return {"RPRT 0\n"};
    };
}

}  // namespace rigtest

}  // namespace ondalis
