#include "rig/rigctldclient.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace ondalis {

namespace {

using Clock = std::chrono::steady_clock;

// A reply line longer than this is not one of rigctld's.
constexpr std::size_t kMaxLine = 256;
// The highest frequency taken for a radio's (1 THz).
constexpr double kMaxHz = 1e12;

RigctldResult fault(RigFault f, std::string detail = {}) {
    return {f, 0, 0, std::move(detail)};
}

// The first characters of a reply not understood, as the message quotes them.
std::string quoted(std::string_view line) {
    std::string out;
    for (const char c : line.substr(0, 40)) {
        const auto u = static_cast<unsigned char>(c);
        out += u >= 0x20 && u < 0x7f ? c : '?';
    }
    if (line.size() > 40) out += "...";
    return out;
}

// "RPRT n": the server's result code (0 when it worked); nullopt for other lines.
std::optional<int> reportCode(std::string_view line) {
    constexpr std::string_view prefix = "RPRT ";
    if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view number = line.substr(prefix.size());
    int code = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), code);
    if (error != std::errc() || end != number.data() + number.size() || code > 0)
        return std::nullopt;
    return code;
}

// Splits "host:port", "[v6]:port", "host" into its parts; false when the port
// is not a number of 1 to 65535.
bool splitAddress(const std::string &address, std::string &host, std::string &port) {
    port = std::to_string(RigctldClient::kDefaultPort);
    if (!address.empty() && address.front() == '[') {
        const auto close = address.find(']');
        if (close == std::string::npos) return false;
        host = address.substr(1, close - 1);
        if (close + 1 < address.size()) {
            if (address[close + 1] != ':') return false;
            port = address.substr(close + 2);
        }
    } else if (const auto colon = address.rfind(':');
               colon != std::string::npos && address.find(':') == colon) {
        host = address.substr(0, colon);
        port = address.substr(colon + 1);
    } else {
        host = address;
    }
    if (host.empty()) host = "localhost";
    int n = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), n);
    return error == std::errc() && end == port.data() + port.size() && n >= 1 && n <= 65535;
}

// Waits until fd is ready for events or the deadline passes; 0 when ready,
// else the fault.
RigFault waitReady(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return RigFault::NoAnswer;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n > 0) return RigFault::None;
        if (n == 0) return RigFault::NoAnswer;
        if (errno != EINTR) return RigFault::Unreachable;
    }
}

// Connects a non-blocking socket to one address; the fault and errno's text.
RigctldResult connectTo(const addrinfo &a, Clock::time_point deadline, int &fdOut) {
    const int fd =
        ::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a.ai_protocol);
    if (fd < 0) return fault(RigFault::Unreachable, std::strerror(errno));
    int err = 0;
    if (::connect(fd, a.ai_addr, a.ai_addrlen) != 0) {
        err = errno;
        if (err == EINPROGRESS) {
            const RigFault waited = waitReady(fd, POLLOUT, deadline);
            if (waited != RigFault::None) {
                ::close(fd);
                return fault(waited);
            }
            socklen_t len = sizeof err;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        }
    }
    if (err != 0) {
        ::close(fd);
        if (err == ECONNREFUSED) return fault(RigFault::Refused);
        if (err == ETIMEDOUT) return fault(RigFault::NoAnswer);
        return fault(RigFault::Unreachable, std::strerror(err));
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    fdOut = fd;
    return {};
}

}  // namespace

RigctldResult parseFrequencyReply(std::string_view line) {
    if (const auto code = reportCode(line)) {
        if (*code == 0) return fault(RigFault::NotUnderstood, quoted(line));
        return {RigFault::Radio, *code, 0, {}};
    }
    // Digits, then at most one point and more digits: nothing before, between
    // or after.
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    std::size_t end = digits;
    if (digits > 0 && end < line.size() && line[end] == '.') {
        std::size_t fraction = end + 1;
        while (fraction < line.size() && line[fraction] >= '0' && line[fraction] <= '9') ++fraction;
        if (fraction > end + 1) end = fraction;
    }
    double hz = 0;
    if (digits == 0 || end != line.size() ||
        std::from_chars(line.data(), line.data() + end, hz).ec != std::errc() ||
        !std::isfinite(hz) || hz > kMaxHz)
        return fault(RigFault::NotUnderstood, quoted(line));
    return {RigFault::None, 0, hz, {}};
}

RigctldResult parseAcknowledgement(std::string_view line) {
    const auto code = reportCode(line);
    if (!code) return fault(RigFault::NotUnderstood, quoted(line));
    if (*code != 0) return {RigFault::Radio, *code, 0, {}};
    return {};
}

RigctldClient::~RigctldClient() {
    close();
}

void RigctldClient::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    vfoMode_ = false;
    pending_.clear();
}

RigctldResult RigctldClient::lost(RigctldResult result) {
    close();
    return result;
}

RigctldResult RigctldClient::open(const std::string &address) {
    close();
    std::string host, port;
    if (!splitAddress(address, host, port))
        return fault(RigFault::Unreachable, "the address is not host:port");
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (const int gai = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); gai != 0)
        return fault(RigFault::Unreachable,
                     gai == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(gai));
    const auto deadline = Clock::now() + kReplyTimeout;
    RigctldResult result = fault(RigFault::Unreachable, "no address");
    for (const addrinfo *a = found; a != nullptr; a = a->ai_next) {
        result = connectTo(*a, deadline, fd_);
        if (result.ok()) break;
    }
    ::freeaddrinfo(found);
    if (!result.ok()) return result;

    // "1" (or "CHKVFO 1"): every command names its VFO. A server that does not
    // know the command ("RPRT -n") takes commands without one.
    std::string reply;
    result = exchange("\\chk_vfo\n", reply);
    if (!result.ok()) return lost(result);
    if (reply == "1" || reply == "CHKVFO 1")
        vfoMode_ = true;
    else if (reply != "0" && reply != "CHKVFO 0" && !reportCode(reply))
        return lost(fault(RigFault::NotUnderstood, quoted(reply)));
    return {};
}

RigctldResult RigctldClient::readFrequency() {
    if (fd_ < 0) return fault(RigFault::Closed);
    std::string reply;
    RigctldResult result = exchange(vfoMode_ ? "f currVFO\n" : "f\n", reply);
    if (!result.ok()) return lost(result);
    result = parseFrequencyReply(reply);
    if (result.fault == RigFault::NotUnderstood) return lost(result);
    return result;
}

RigctldResult RigctldClient::setFrequency(double hz) {
    if (fd_ < 0) return fault(RigFault::Closed);
    char command[64];
    std::snprintf(command, sizeof command, vfoMode_ ? "F currVFO %.0f\n" : "F %.0f\n", hz);
    std::string reply;
    RigctldResult result = exchange(command, reply);
    if (!result.ok()) return lost(result);
    result = parseAcknowledgement(reply);
    if (result.fault == RigFault::NotUnderstood) return lost(result);
    return result;
}

RigctldResult RigctldClient::exchange(const std::string &command, std::string &reply) {
    const auto deadline = Clock::now() + kReplyTimeout;
    // A reply left over from an earlier command cannot be told from this one's.
    if (!pending_.empty()) return fault(RigFault::NotUnderstood, quoted(pending_));
    std::size_t sent = 0;
    while (sent < command.size()) {
        const ssize_t n = ::send(fd_, command.data() + sent, command.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (const RigFault f = waitReady(fd_, POLLOUT, deadline); f != RigFault::None)
                return fault(f);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return fault(
                errno == EPIPE || errno == ECONNRESET ? RigFault::Closed : RigFault::Unreachable,
                std::strerror(errno));
        }
    }
    for (;;) {
        if (const auto nl = pending_.find('\n'); nl != std::string::npos) {
            reply = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            if (!reply.empty() && reply.back() == '\r') reply.pop_back();
            return {};
        }
        if (pending_.size() > kMaxLine) return fault(RigFault::NotUnderstood, quoted(pending_));
        if (const RigFault f = waitReady(fd_, POLLIN, deadline); f != RigFault::None)
            return fault(f, pending_.empty() ? std::string() : quoted(pending_));
        char buf[512];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n > 0) {
            pending_.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0) {
            return fault(RigFault::Closed);
        } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            return fault(errno == ECONNRESET ? RigFault::Closed : RigFault::Unreachable,
                         std::strerror(errno));
        }
    }
}

}  // namespace ondalis
