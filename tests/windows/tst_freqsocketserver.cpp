// The frequency server's sockets over real TCP connections on 127.0.0.1: requests
// and replies, order and one-at-a-time serving across clients, no framing,
// hostile input (binary, a megabyte, floods, peers that vanish or never read),
// the tuning message and the error callback.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <memory>
#include <vector>

#include "errorreports.h"
#include "freqsocketserver.h"
#include "testpeer.h"

using namespace ondalis;

namespace {

// Lets the event loop run for ms milliseconds (also from inside a handler).
void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A raw POSIX socket, for what QTcpSocket does not let a test do.
struct RawClient {
    int fd = -1;
    RawClient() { fd = ::socket(AF_INET, SOCK_STREAM, 0); }
    ~RawClient() {
        if (fd >= 0) ::close(fd);
    }
    bool connectTo(quint16 port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    }
    // Ends the sending side only (shutdown(SHUT_WR), as "nc -N" does).
    void halfClose() { ::shutdown(fd, SHUT_WR); }
    // Everything received until the server closes the connection (at most ms).
    // ended tells whether the end of the stream came.
    QByteArray receivedUntilClosed(int ms, bool &ended) {
        QElapsedTimer t;
        t.start();
        ended = false;
        char buf[4096];
        while (t.elapsed() < ms) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0) {
                got.append(buf, n);
            } else if (n == 0) {
                ended = true;
                break;
            } else {
                spin(2);
            }
        }
        return got;
    }
    // Whether the other side has closed the connection (an end of the stream
    // or a reset), without waiting.
    bool closedByPeer() {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0) {
                got.append(buf, n);
                continue;
            }
            return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }
    // Everything received so far (without waiting).
    QByteArray received() {
        char buf[4096];
        for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT)) > 0;) got.append(buf, n);
        return got;
    }
    QByteArray got;
    void send(const QByteArray &bytes) {
        qint64 sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                sent += n;
            else
                spin(1);  // let the server drain its side
        }
    }
};

// The test server: replies "<" + request + ">", records every request and how
// many handlers ran at once.
struct Recorder {
    std::vector<std::string> requests;
    int depth = 0;
    int maxDepth = 0;
    std::function<void(const std::string &)> during;  // runs inside the handler

    FreqSocketServer::RequestHandler handler() {
        return [this](const std::string &request) {
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            requests.push_back(request);
            if (during) during(request);
            --depth;
            return "<" + request + ">";
        };
    }
};

}  // namespace

class TestFreqSocketServer : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { reports.install(); }
    void init() { reports.reset(); }
    void cleanup() { reports.verifyAsAnnounced(); }
    void startAndStop();
    void requestAndReply();
    void clientsServedInArrivalOrderOneAtATime();
    void noFraming();
    void binaryAndMegabyte();
    void floodIsBounded();
    void peerThatDoesNotReadIsClosed();
    void peerGoneBeforeTheReply();
    void halfClosedPeersAreAnsweredThenClosed();
    void stoppedOrDestroyedInsideTheHandler();
    void handlerErrorReported();
    void tuningGoesToThePeerThatAskedLast();
    void acceptErrorReportedAndRecovered();
    void connectionCapRefusesTheNewest();

  private:
    ErrorReports reports;
};

void TestFreqSocketServer::startAndStop() {
    Recorder rec;
    FreqSocketServer server(rec.handler());
    QVERIFY(!server.isListening());
    QVERIFY(!server.start("no.such.address", 0));
    QVERIFY(server.errorString().contains("no.such.address"));
    QVERIFY(!server.start("127.0.0.1", 70000));
    QVERIFY(!server.start("127.0.0.1", -1));

    QVERIFY(server.start("127.0.0.1", 0));
    QVERIFY(server.isListening());
    const quint16 port = server.port();
    QVERIFY(port != 0);

    // A second server cannot take the same port.
    FreqSocketServer second(rec.handler());
    QVERIFY(!second.start("127.0.0.1", port));
    QVERIFY(!second.errorString().isEmpty());
    QVERIFY(!second.isListening());

    TestPeer c(port);
    QVERIFY(c.waitConnected());
    QTRY_VERIFY(server.hasPeers());
    server.stop();
    QVERIFY(!server.isListening());
    QVERIFY(!server.hasPeers());
    QTRY_COMPARE(c.socket.state(), QAbstractSocket::UnconnectedState);
    // Started again on the same port.
    QVERIFY(server.start("127.0.0.1", port));
    QCOMPARE(server.port(), port);
}

void TestFreqSocketServer::requestAndReply() {
    Recorder rec;
    FreqSocketServer server(rec.handler());
    QVERIFY(server.start("127.0.0.1", 0));
    TestPeer c(server.port());
    QVERIFY(c.waitConnected());

    c.send("6070/I");
    QTRY_COMPARE(c.received, QByteArray("<6070/I>"));
    // The connection stays open for further requests.
    c.send("9420");
    QTRY_COMPARE(c.received, QByteArray("<6070/I><9420>"));
    QCOMPARE(rec.requests, (std::vector<std::string>{"6070/I", "9420"}));
    QCOMPARE(c.socket.state(), QAbstractSocket::ConnectedState);

    // Only the first 255 characters of a read are the request.
    c.received.clear();
    const QByteArray longRequest = "6070/" + QByteArray(400, 'x');
    c.send(longRequest);
    QTRY_COMPARE(rec.requests.size(), std::size_t(3));
    QCOMPARE(rec.requests.back(), longRequest.left(255).toStdString());
    QTRY_COMPARE(c.received, "<" + longRequest.left(255) + ">");
}

void TestFreqSocketServer::clientsServedInArrivalOrderOneAtATime() {
    Recorder rec;
    FreqSocketServer server(rec.handler());
    QVERIFY(server.start("127.0.0.1", 0));

    constexpr int kClients = 20;
    std::vector<std::unique_ptr<TestPeer>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<TestPeer>(server.port()));
        QVERIFY(clients.back()->waitConnected());
    }
    QTRY_COMPARE(server.peerCount(), kClients);

    // Every handler lets events run for a while, as a query or a modal window
    // does; the other clients send one after another meanwhile.
    rec.during = [](const std::string &) { spin(15); };
    clients[0]->send("1000");
    for (int i = 1; i < kClients; ++i)
        QTimer::singleShot(5 * i, &clients[std::size_t(i)]->socket,
                           [&clients, i] { clients[i]->send(QByteArray::number(1000 + i)); });
    QTRY_COMPARE_WITH_TIMEOUT(rec.requests.size(), std::size_t(kClients), 10000);
    QCOMPARE(rec.maxDepth, 1);
    for (int i = 0; i < kClients; ++i)
        QCOMPARE(rec.requests[std::size_t(i)], std::to_string(1000 + i));
    for (int i = 0; i < kClients; ++i)
        QTRY_COMPARE(clients[std::size_t(i)]->received, "<" + QByteArray::number(1000 + i) + ">");
}

void TestFreqSocketServer::noFraming() {
    Recorder rec;
    FreqSocketServer server(rec.handler());
    QVERIFY(server.start("127.0.0.1", 0));
    TestPeer c(server.port());
    QVERIFY(c.waitConnected());

    // A request split over two packets is two requests.
    c.send("60");
    QTRY_COMPARE(rec.requests.size(), std::size_t(1));
    c.send("70/I");
    QTRY_COMPARE(rec.requests.size(), std::size_t(2));
    QCOMPARE(rec.requests, (std::vector<std::string>{"60", "70/I"}));
    QTRY_COMPARE(c.received, QByteArray("<60><70/I>"));

    // Two writes that arrive before the server reads are one request.
    rec.requests.clear();
    c.received.clear();
    TestPeer other(server.port());
    QVERIFY(other.waitConnected());
    rec.during = [&](const std::string &r) {
        if (r != "busy") return;
        c.send("6070");
        c.send("/I");
        spin(30);
    };
    other.send("busy");
    QTRY_COMPARE(rec.requests.size(), std::size_t(2));
    QCOMPARE(rec.requests[1], std::string("6070/I"));
    QTRY_COMPARE(c.received, QByteArray("<6070/I>"));
}

void TestFreqSocketServer::binaryAndMegabyte() {
    Recorder rec;
    FreqSocketServer server(rec.handler());
    QVERIFY(server.start("127.0.0.1", 0));
    TestPeer c(server.port());
    QVERIFY(c.waitConnected());

    QByteArray binary;
    for (int i = 0; i < 256; ++i) binary += char(255 - i);
    c.send(binary.left(200));
    QTRY_COMPARE(rec.requests.size(), std::size_t(1));
    QCOMPARE(QByteArray::fromStdString(rec.requests[0]), binary.left(200));
    QTRY_COMPARE(c.received, "<" + binary.left(200) + ">");

    // A megabyte at once: answered read by read, each request at most 255
    // characters, the waiting requests bounded.
    rec.requests.clear();
    c.received.clear();
    std::size_t maxPending = 0;
    rec.during = [&](const std::string &) {
        maxPending = std::max(maxPending, server.pendingRequests());
    };
    const QByteArray megabyte(1 << 20, '7');
    c.send(megabyte);
    QTRY_VERIFY(c.socket.bytesToWrite() == 0);
    QTRY_VERIFY(!rec.requests.empty());
    spin(300);
    QTRY_COMPARE(server.pendingRequests(), std::size_t(0));
    QVERIFY(maxPending <= FreqSocketServer::kMaxQueuedPerClient);
    // Every read event took at most its bound, and each request kept 255 of it.
    QVERIFY(rec.requests.size() >= (std::size_t(1) << 20) / FreqSocketServer::kMaxReadPerEvent);
    for (const std::string &r : rec.requests) {
        QVERIFY(!r.empty());
        QVERIFY(r.size() <= FreqSocketServer::kRequestChars);
    }
    const std::size_t served = rec.requests.size();
    QTRY_COMPARE(c.received.count('<'), qsizetype(served));

    // The server goes on serving, this client and others.
    TestPeer other(server.port());
    QVERIFY(other.waitConnected());
    other.send("6070");
    QTRY_COMPARE(other.received, QByteArray("<6070>"));
    c.received.clear();
    c.send("9420");
    QTRY_COMPARE(c.received, QByteArray("<9420>"));
}

void TestFreqSocketServer::floodIsBounded() {
    Recorder rec;
    FreqSocketServer server(rec.handler());
    QVERIFY(server.start("127.0.0.1", 0));
    TestPeer flooder(server.port());
    TestPeer quiet(server.port());
    QVERIFY(flooder.waitConnected());
    QVERIFY(quiet.waitConnected());
    QTRY_COMPARE(server.peerCount(), 2);

    // While the first request is served, the flooder sends request after
    // request, each read apart from the others.
    std::size_t maxPending = 0;
    bool first = true;
    rec.during = [&](const std::string &) {
        if (!first) return;
        first = false;
        for (int i = 0; i < 200; ++i) {
            flooder.send(QByteArray::number(i));
            spin(1);
            maxPending = std::max(maxPending, server.pendingRequests());
        }
        quiet.send("quiet");
        spin(20);
    };
    flooder.send("start");
    QTRY_VERIFY_WITH_TIMEOUT(!first, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(server.pendingRequests(), std::size_t(0), 10000);
    QVERIFY(maxPending <= FreqSocketServer::kMaxQueuedPerClient + 1);
    QVERIFY(server.droppedRequests() > 0);
    QVERIFY(rec.requests.size() <= FreqSocketServer::kMaxQueuedPerClient + 3);
    // The quiet client's request was not crowded out: it has a queue of its own.
    QTRY_COMPARE(quiet.received, QByteArray("<quiet>"));
    QCOMPARE(rec.maxDepth, 1);
}

void TestFreqSocketServer::peerThatDoesNotReadIsClosed() {
    // Large replies to a peer that never reads: the unsent bytes reach their
    // bound and the server closes the connection instead of keeping them.
    FreqSocketServer server([](const std::string &) { return std::string(60 * 1024, 'r'); });
    QVERIFY(server.start("127.0.0.1", 0));
    RawClient raw;
    const int small = 4096;
    ::setsockopt(raw.fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    QVERIFY(raw.connectTo(server.port()));
    QTRY_COMPARE(server.peerCount(), 1);
    QElapsedTimer t;
    t.start();
    while (server.closedClients() == 0 && t.elapsed() < 20000) {
        raw.send("6070");
        spin(2);
    }
    QCOMPARE(server.closedClients(), std::size_t(1));
    QTRY_COMPARE(server.peerCount(), 0);
    QVERIFY(!server.sendTuning("f:6070.000"));
}

void TestFreqSocketServer::peerGoneBeforeTheReply() {
    Recorder rec;
    FreqSocketServer server(rec.handler());
    QVERIFY(server.start("127.0.0.1", 0));

    // The peer sends and closes at once: the request is still served, no reply
    // goes anywhere.
    {
        RawClient raw;
        QVERIFY(raw.connectTo(server.port()));
        raw.send("6070/I");
    }
    QTRY_COMPARE(rec.requests.size(), std::size_t(1));
    QTRY_COMPARE(server.peerCount(), 0);

    // The peer goes away while its request is being served.
    auto gone = std::make_unique<TestPeer>(server.port());
    QVERIFY(gone->waitConnected());
    rec.during = [&](const std::string &r) {
        if (r == "9420") {
            gone->socket.abort();
            spin(50);
        }
    };
    gone->send("9420");
    QTRY_COMPARE(rec.requests.size(), std::size_t(2));
    QTRY_COMPARE(server.peerCount(), 0);
    rec.during = nullptr;

    // Others are served as before.
    TestPeer c(server.port());
    QVERIFY(c.waitConnected());
    c.send("15120");
    QTRY_COMPARE(c.received, QByteArray("<15120>"));
}

void TestFreqSocketServer::halfClosedPeersAreAnsweredThenClosed() {
    Recorder rec;
    FreqSocketServer server(rec.handler());
    QVERIFY(server.start("127.0.0.1", 0));

    // One after another: the request, then the end of the peer's stream.
    for (int i = 0; i < 50; ++i) {
        RawClient raw;
        QVERIFY(raw.connectTo(server.port()));
        const QByteArray request = QByteArray::number(6000 + i) + "/I";
        raw.send(request);
        raw.halfClose();
        bool ended = false;
        QCOMPARE(raw.receivedUntilClosed(5000, ended), "<" + request + ">");
        QVERIFY(ended);  // closed after the reply
    }

    // Many at once, queued behind a slow request: each gets its reply before
    // its connection closes, in arrival order.
    TestPeer slow(server.port());
    QVERIFY(slow.waitConnected());
    std::vector<std::unique_ptr<RawClient>> peers;
    rec.during = [&](const std::string &r) {
        if (r != "slow") return;
        for (int i = 0; i < 20; ++i) {
            peers.push_back(std::make_unique<RawClient>());
            QVERIFY(peers.back()->connectTo(server.port()));
            peers.back()->send(QByteArray::number(i) + "/I");
            peers.back()->halfClose();
            spin(5);
        }
        spin(50);
    };
    rec.requests.clear();
    slow.send("slow");
    QTRY_COMPARE_WITH_TIMEOUT(rec.requests.size(), std::size_t(21), 10000);
    for (int i = 0; i < 20; ++i) {
        bool ended = false;
        QCOMPARE(peers[std::size_t(i)]->receivedUntilClosed(5000, ended),
                 "<" + QByteArray::number(i) + "/I>");
        QVERIFY(ended);
        QCOMPARE(rec.requests[std::size_t(i) + 1], std::to_string(i) + "/I");
    }
    QTRY_COMPARE(server.peerCount(), 1);  // only the one that did not close
    QTRY_COMPARE(slow.received, QByteArray("<slow>"));
}

void TestFreqSocketServer::stoppedOrDestroyedInsideTheHandler() {
    Recorder rec;
    auto server = std::make_unique<FreqSocketServer>(rec.handler());
    QVERIFY(server->start("127.0.0.1", 0));
    const quint16 port = server->port();
    TestPeer a(port), b(port);
    QVERIFY(a.waitConnected());
    QVERIFY(b.waitConnected());

    // Stopped while a request is served and another waits: no reply, no crash.
    rec.during = [&](const std::string &r) {
        if (r == "1") {
            b.send("2");
            spin(30);
            server->stop();
        }
    };
    a.send("1");
    QTRY_COMPARE(a.socket.state(), QAbstractSocket::UnconnectedState);
    QTRY_COMPARE(b.socket.state(), QAbstractSocket::UnconnectedState);
    spin(50);
    QCOMPARE(rec.requests, std::vector<std::string>{"1"});
    QVERIFY(a.received.isEmpty());

    // Destroyed while a request is served (the program closing inside a modal
    // window opened by the request).
    QVERIFY(server->start("127.0.0.1", port));
    TestPeer c(port);
    QVERIFY(c.waitConnected());
    rec.during = [&](const std::string &) {
        spin(10);
        server.reset();
    };
    c.send("3");
    QTRY_VERIFY(!server);
    QTRY_COMPARE(c.socket.state(), QAbstractSocket::UnconnectedState);
}

void TestFreqSocketServer::handlerErrorReported() {
    FreqSocketServer server([](const std::string &request) -> std::string {
        if (request == "bad") throw std::runtime_error("database unreadable");
        return "ok";
    });
    QVERIFY(server.start("127.0.0.1", 0));
    TestPeer c(server.port());
    QVERIFY(c.waitConnected());
    c.send("bad");
    reports.expect();
    QTRY_COMPARE(reports.texts, QStringList{"database unreadable"});
    c.send("good");
    QTRY_COMPARE(c.received, QByteArray("ok"));
}

void TestFreqSocketServer::tuningGoesToThePeerThatAskedLast() {
    Recorder rec;
    FreqSocketServer server(rec.handler());
    QVERIFY(server.start("127.0.0.1", 0));
    QVERIFY(!server.hasPeers());
    QVERIFY(!server.sendTuning("f: 6070.000"));

    auto first = std::make_unique<TestPeer>(server.port());
    QVERIFY(first->waitConnected());
    QTRY_COMPARE(server.peerCount(), 1);
    auto second = std::make_unique<TestPeer>(server.port());
    QVERIFY(second->waitConnected());
    QTRY_COMPARE(server.peerCount(), 2);
    QVERIFY(server.hasPeers());

    // Nobody has asked yet: the newest connection.
    QVERIFY(server.sendTuning("f: 6070.000"));
    QTRY_COMPARE(second->received, QByteArray("f: 6070.000"));
    spin(20);
    QVERIFY(first->received.isEmpty());
    second->received.clear();

    // The peer that asked last, however old its connection.
    first->send("6070");
    QTRY_COMPARE(first->received, QByteArray("<6070>"));
    first->received.clear();
    QVERIFY(server.sendTuning("f: 7200.000"));
    QTRY_COMPARE(first->received, QByteArray("f: 7200.000"));
    spin(20);
    QVERIFY(second->received.isEmpty());
    second->send("9420");
    QTRY_COMPARE(second->received, QByteArray("<9420>"));
    second->received.clear();
    first->received.clear();
    QVERIFY(server.sendTuning("f: 6070.000"));
    QTRY_COMPARE(second->received, QByteArray("f: 6070.000"));
    spin(20);
    QVERIFY(first->received.isEmpty());

    // The one that asked last closes: the other one gets the next message.
    second->socket.disconnectFromHost();
    QTRY_COMPARE(server.peerCount(), 1);
    QVERIFY(server.sendTuning("f:9420.500"));
    QTRY_COMPARE(first->received, QByteArray("f:9420.500"));

    first->socket.abort();
    QTRY_VERIFY(!server.hasPeers());
    QVERIFY(!server.sendTuning("f:9420.500"));
}

void TestFreqSocketServer::acceptErrorReportedAndRecovered() {
    std::vector<int> errors;
    Recorder rec;
    FreqSocketServer server(rec.handler(), [&](int code) { errors.push_back(code); });
    QVERIFY(server.start("127.0.0.1", 0));

    // Take every file descriptor the process may have, so that accepting the
    // next connection fails.
    RawClient raw;
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit low = old;
    low.rlim_cur = std::min<rlim_t>(old.rlim_cur, 4096);
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> fillers;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) fillers.push_back(fd);
    QVERIFY(raw.connectTo(server.port()));
    raw.send("6070");
    QTRY_VERIFY(!errors.empty());
    QCOMPARE(errors.front(), int(QAbstractSocket::SocketResourceError));
    QCOMPARE(server.peerCount(), 0);

    // Descriptors free again: the server accepts the waiting client and serves it.
    for (int fd : fillers) ::close(fd);
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &old), 0);
    QTRY_COMPARE_WITH_TIMEOUT(rec.requests, std::vector<std::string>{"6070"}, 5000);
    QTRY_COMPARE(raw.received(), QByteArray("<6070>"));
}

void TestFreqSocketServer::connectionCapRefusesTheNewest() {
    Recorder rec;
    FreqSocketServer server(rec.handler());
    QVERIFY(server.start("127.0.0.1", 0));
    // The receiver program asks once and then stays quiet.
    auto receiver = std::make_unique<TestPeer>(server.port());
    QVERIFY(receiver->waitConnected());
    receiver->send("6070/I");
    QTRY_COMPARE(receiver->received, QByteArray("<6070/I>"));
    receiver->received.clear();

    // A flood of new connections beyond the cap: the newest are refused, the
    // ones already in keep their place.
    constexpr int kFlood = FreqSocketServer::kMaxConnections + 10;
    std::vector<std::unique_ptr<RawClient>> flood;
    for (int i = 0; i < kFlood; ++i) {
        flood.push_back(std::make_unique<RawClient>());
        QVERIFY(flood.back()->connectTo(server.port()));
        QTRY_COMPARE(server.peerCount() + int(server.closedClients()), i + 2);
    }
    QCOMPARE(server.peerCount(), FreqSocketServer::kMaxConnections);
    const int refused = kFlood + 1 - FreqSocketServer::kMaxConnections;
    QCOMPARE(int(server.closedClients()), refused);
    for (int i = kFlood - refused; i < kFlood; ++i)
        QTRY_VERIFY(flood[std::size_t(i)]->closedByPeer());
    for (int i = 0; i < kFlood - refused; ++i)
        QVERIFY2(!flood[std::size_t(i)]->closedByPeer(), qPrintable(QString::number(i)));

    // The quiet receiver is still served, and the tuning message goes to it,
    // not to the newest connection.
    receiver->send("7200/I");
    QTRY_COMPARE(receiver->received, QByteArray("<7200/I>"));
    receiver->received.clear();
    QVERIFY(server.sendTuning("f:1.000"));
    QTRY_COMPARE(receiver->received, QByteArray("f:1.000"));
    spin(20);
    for (const auto &c : flood) QVERIFY(c->received().isEmpty());

    // A slot freed is taken by the next connection.
    flood.front().reset();
    QTRY_COMPARE(server.peerCount(), FreqSocketServer::kMaxConnections - 1);
    RawClient late;
    QVERIFY(late.connectTo(server.port()));
    QTRY_COMPARE(server.peerCount(), FreqSocketServer::kMaxConnections);
    late.send("9420");
    QTRY_COMPARE(late.received(), QByteArray("<9420>"));
}

QTEST_MAIN(TestFreqSocketServer)
#include "tst_freqsocketserver.moc"
