// The frequency server's sockets: a TCP listener for receiver-control programs.
// A peer sends a frequency as plain 8-bit text and gets the reply text back on
// the same connection; the wire has no framing, so everything that one read
// event delivers is one request, of which only the first 255 characters count.
//
// Requests are served one at a time, in arrival order, whatever the number of
// clients: each read puts a request into a queue, and the queue is served from
// the event loop, the requests waiting one after the other for a few
// milliseconds a turn, never from inside the request handler (the handler may
// run a nested event loop: a modal window, a pass of pending events). A peer
// cannot make memory grow without bound or hold the windows for long: a read
// event takes a bounded number of bytes, the queue is bounded per client and in
// total, and so are the number of connections (at the cap a new connection is
// refused, so that a flood cannot push out the quiet receiver program) and the
// reply bytes waiting for a peer that does not read them.
//
// A peer may end its sending side right after its request (a half-close, as
// "nc -N" does): every request that arrived before the end of its stream is
// still answered, and the connection is closed after the last reply. (Qt closes
// a socket as soon as it reads the end of the stream, so the server keeps a
// second descriptor of each connection for those replies.)
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class QTcpServer;
class QTcpSocket;

namespace ondalis {

class FreqSocketServer : public QObject {
    Q_OBJECT
  public:
    // Gets the request text (at most 255 bytes, any bytes) and returns the reply,
    // sent as it is (8-bit, no line end) if the client is still connected.
    using RequestHandler = std::function<std::string(const std::string &request)>;
    // Gets the error code of a socket error on a connection or on the listener
    // (QAbstractSocket::SocketError); the caller logs "errore" + code.
    using ErrorHandler = std::function<void(int code)>;

    // The bounds that keep a peer from taking the program's memory or time.
    static constexpr std::size_t kRequestChars = 255;       // used of one read
    static constexpr qint64 kMaxReadPerEvent = 64 * 1024;   // taken per read event
    static constexpr std::size_t kMaxQueuedPerClient = 32;  // waiting, one client
    static constexpr std::size_t kMaxQueued = 1024;         // waiting, all clients
    static constexpr int kMaxConnections = 256;             // open at once; newer ones are refused
    static constexpr qint64 kMaxUnsentPerClient = 64 * 1024;  // reply bytes not yet sent
    static constexpr int kAcceptRetryMs = 500;                // after an accept error
    static constexpr int kServeTurnMs = 4;  // waiting requests served in one go, at most

    explicit FreqSocketServer(RequestHandler onrequest, ErrorHandler onerror = {},
                              QObject *parent = nullptr);
    ~FreqSocketServer() override;

    // Listens on address (dotted IPv4 or IPv6 text; "0.0.0.0" serves the
    // network) and port (0 picks a free port, see port()). Returns false, with
    // errorString() set, when the address is not valid, the port is outside
    // 0..65535 or the listen fails; the error handler is not called for that.
    bool start(const QString &address, int port);
    // Stops listening, closes every connection and forgets the waiting requests.
    // Safe to call from inside the request handler.
    void stop();
    bool isListening() const;
    // The port listened on (the one picked when start() was given 0).
    quint16 port() const;
    QString errorString() const { return errorString_; }

    // Sends text, unasked, over the open connection that sent the latest
    // request (the receiver program), or, while no open connection has asked,
    // over the one accepted last. False when there is none (or the peer's
    // unsent bytes are at their bound, which closes it).
    bool sendTuning(const std::string &text);
    // At least one connection is open.
    bool hasPeers() const;
    int peerCount() const;
    // Requests waiting to be served (the one being served not included).
    std::size_t pendingRequests() const { return queue_.size(); }
    // Requests dropped because a queue was full, and clients closed for
    // flooding (the connections turned away at the cap, the peers that do not
    // read their replies), since start().
    std::size_t droppedRequests() const { return dropped_; }
    std::size_t closedClients() const { return closedClients_; }

  signals:
    // A request was served (its reply sent or, when its client had gone, not).
    void requestServed();
    // The requests served one after the other in one turn of the event loop
    // are all answered; nothing was painted between them.
    void turnServed();

  private:
    struct Peer {
        QTcpSocket *socket = nullptr;
        std::uint64_t serial = 0;       // accept order
        std::size_t queued = 0;         // requests of this client waiting
        std::uint64_t lastRequest = 0;  // order of its latest request; 0 before the first
        int replyDescriptor = -1;       // a second descriptor of the connection
        bool ended = false;             // the peer's stream ended; replies still go out
    };
    struct Request {
        QPointer<QTcpSocket> socket;
        std::string text;
    };

    void acceptConnections();
    void onAcceptError(int code);
    void readRequest(QTcpSocket *socket);
    void onDisconnected(QTcpSocket *socket);
    bool answering(const Peer &peer) const;
    void finishEnded(QTcpSocket *socket);
    void forget(QTcpSocket *socket);
    void closePeer(QTcpSocket *socket);
    bool sendTo(QTcpSocket *socket, const std::string &text);
    void scheduleNext();
    void serveTurn();
    void serveNext();
    std::int64_t nowMs() const;

    RequestHandler onRequest_;
    ErrorHandler onError_;
    QTcpServer *listener_ = nullptr;
    QHash<QTcpSocket *, Peer> peers_;
    std::deque<Request> queue_;
    QPointer<QTcpSocket> serving_;  // the client whose request is being served
    std::uint64_t nextSerial_ = 0;
    std::uint64_t requestSerial_ = 0;
    bool busy_ = false;       // a request is being served
    bool scheduled_ = false;  // a serveNext() is posted
    std::size_t dropped_ = 0;
    std::size_t closedClients_ = 0;
    QString errorString_;
};

}  // namespace ondalis
