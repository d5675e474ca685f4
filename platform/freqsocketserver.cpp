#include "freqsocketserver.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>

#include "errorreport.h"

namespace ondalis {

FreqSocketServer::FreqSocketServer(RequestHandler onrequest, ErrorHandler onerror, QObject *parent)
    : QObject(parent), onRequest_(std::move(onrequest)), onError_(std::move(onerror)) {}

FreqSocketServer::~FreqSocketServer() {
    stop();
}

bool FreqSocketServer::start(const QString &address, int port) {
    stop();
    errorString_.clear();
    QHostAddress host;
    if (!host.setAddress(address)) {
        errorString_ = "Not a valid address: " + address;
        return false;
    }
    if (port < 0 || port > std::numeric_limits<quint16>::max()) {
        errorString_ = QString("Not a valid port: %1").arg(port);
        return false;
    }
    listener_ = new QTcpServer(this);
    connect(listener_, &QTcpServer::newConnection, this, [this] { acceptConnections(); });
    connect(listener_, &QTcpServer::acceptError, this,
            [this](QAbstractSocket::SocketError e) { onAcceptError(int(e)); });
    if (!listener_->listen(host, static_cast<quint16>(port))) {
        errorString_ = listener_->errorString();
        delete listener_;
        listener_ = nullptr;
        return false;
    }
    dropped_ = 0;
    closedClients_ = 0;
    return true;
}

void FreqSocketServer::stop() {
    queue_.clear();
    const QList<QTcpSocket *> sockets = peers_.keys();
    for (QTcpSocket *socket : sockets) closePeer(socket);
    if (listener_) {
        listener_->close();
        listener_->deleteLater();
        listener_ = nullptr;
    }
}

bool FreqSocketServer::isListening() const {
    return listener_ && listener_->isListening();
}

quint16 FreqSocketServer::port() const {
    return listener_ ? listener_->serverPort() : 0;
}

std::int64_t FreqSocketServer::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void FreqSocketServer::acceptConnections() {
    while (listener_ && listener_->hasPendingConnections()) {
        QTcpSocket *socket = listener_->nextPendingConnection();
        if (!socket) break;
        if (peers_.size() >= kMaxConnections) {
            // At the cap the newcomer is turned away: the connections already
            // in, the quiet receiver program among them, keep their places.
            ++closedClients_;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Qt reads no more than this ahead of us, so one read event holds at most
        // this many bytes however much a peer sends.
        socket->setReadBufferSize(kMaxReadPerEvent);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // Replies to a peer that ended its stream go out on this descriptor
        // after Qt has closed its own. Without one (no descriptor left) such a
        // peer gets no reply.
        const int reply = ::fcntl(int(socket->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
        peers_.insert(socket, Peer{socket, nextSerial_++, 0, 0, reply, false});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, this,
                [this, socket] { onDisconnected(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            // A peer closing its end is the normal end of a connection, not an error.
            if (e == QAbstractSocket::RemoteHostClosedError) return;
            if (onError_) onError_(int(e));
        });
    }
}

void FreqSocketServer::onAcceptError(int code) {
    if (onError_) onError_(code);
    // The listener pauses after an accept error (out of file descriptors, for
    // one); try again a little later instead of serving nobody from now on.
    QTimer::singleShot(kAcceptRetryMs, this, [this] {
        if (listener_ && listener_->isListening()) listener_->resumeAccepting();
    });
}

void FreqSocketServer::readRequest(QTcpSocket *socket) {
    const auto it = peers_.find(socket);
    if (it == peers_.end()) return;
    const qint64 available = std::min(socket->bytesAvailable(), kMaxReadPerEvent);
    if (available <= 0) return;
    const QByteArray head =
        socket->read(std::min<qint64>(available, static_cast<qint64>(kRequestChars)));
    // The rest of what this read event delivered is not part of the request.
    if (available > head.size()) socket->skip(available - head.size());
    it->lastRequest = ++requestSerial_;
    if (it->queued >= kMaxQueuedPerClient || queue_.size() >= kMaxQueued) {
        ++dropped_;
        return;
    }
    ++it->queued;
    queue_.push_back(Request{socket, std::string(head.constData(), std::size_t(head.size()))});
    scheduleNext();
}

bool FreqSocketServer::answering(const Peer &peer) const {
    return peer.queued > 0 || serving_.data() == peer.socket;
}

void FreqSocketServer::onDisconnected(QTcpSocket *socket) {
    const auto it = peers_.find(socket);
    if (it == peers_.end()) return;
    // The end of the peer's stream with requests still to answer: the peer
    // stays until the last reply has gone out on its second descriptor.
    if (answering(*it) && it->replyDescriptor >= 0 &&
        socket->error() == QAbstractSocket::RemoteHostClosedError) {
        it->ended = true;
        return;
    }
    forget(socket);
    socket->deleteLater();
}

void FreqSocketServer::finishEnded(QTcpSocket *socket) {
    const auto it = peers_.constFind(socket);
    if (it == peers_.cend() || !it->ended || answering(*it)) return;
    // Closing the last descriptor ends the connection after the replies.
    forget(socket);
    socket->deleteLater();
}

void FreqSocketServer::forget(QTcpSocket *socket) {
    const auto it = peers_.find(socket);
    if (it == peers_.end()) return;
    if (it->replyDescriptor >= 0) ::close(it->replyDescriptor);
    peers_.erase(it);
}

void FreqSocketServer::closePeer(QTcpSocket *socket) {
    forget(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

bool FreqSocketServer::sendTo(QTcpSocket *socket, const std::string &text) {
    const auto it = peers_.constFind(socket);
    if (!socket || it == peers_.cend()) return false;
    if (it->ended) {
        // A reply is short; one that does not fit the socket's buffer at once
        // is cut, as the peer reads no more of a stream it has ended.
        return ::send(it->replyDescriptor, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT) >=
               0;
    }
    if (socket->state() != QAbstractSocket::ConnectedState) return false;
    if (socket->bytesToWrite() + qint64(text.size()) > kMaxUnsentPerClient) {
        // The peer does not read what it is sent: let it go.
        ++closedClients_;
        closePeer(socket);
        return false;
    }
    socket->write(text.data(), qint64(text.size()));
    // Out at once: Qt drops what it still holds for a socket when it reads the
    // end of the peer's stream, which may come right behind the request.
    socket->flush();
    return true;
}

bool FreqSocketServer::sendTuning(const std::string &text) {
    // The open connection whose request came last; while none has asked, the
    // one accepted last.
    const Peer *target = nullptr;
    for (const Peer &p : std::as_const(peers_)) {
        if (p.socket->state() != QAbstractSocket::ConnectedState) continue;
        if (!target || p.lastRequest > target->lastRequest ||
            (p.lastRequest == target->lastRequest && p.serial > target->serial))
            target = &p;
    }
    return target && sendTo(target->socket, text);
}

bool FreqSocketServer::hasPeers() const {
    return peerCount() > 0;
}

int FreqSocketServer::peerCount() const {
    int n = 0;
    for (const Peer &p : peers_)
        if (p.socket->state() == QAbstractSocket::ConnectedState) ++n;
    return n;
}

void FreqSocketServer::scheduleNext() {
    if (busy_ || scheduled_ || queue_.empty()) return;
    scheduled_ = true;
    // The requests are served from the event loop, never from inside the read
    // that queued them: the windows paint and other clients' bytes are read
    // between two turns.
    QMetaObject::invokeMethod(
        this, [this] { serveTurn(); }, Qt::QueuedConnection);
}

void FreqSocketServer::serveTurn() {
    scheduled_ = false;
    // The requests waiting are served one after the other for a short while:
    // a turn of the event loop (a poll over every connection, a wake-up) costs
    // more than a request.
    const std::int64_t end = nowMs() + kServeTurnMs;
    const QPointer<FreqSocketServer> self(this);
    do {
        serveNext();
        if (!self) return;
    } while (!busy_ && !queue_.empty() && nowMs() < end);
    emit turnServed();
    if (!self) return;
    scheduleNext();
}

void FreqSocketServer::serveNext() {
    if (busy_ || queue_.empty()) return;
    Request request = std::move(queue_.front());
    queue_.pop_front();
    if (request.socket)
        if (const auto it = peers_.find(request.socket.data()); it != peers_.end()) --it->queued;

    busy_ = true;
    serving_ = request.socket;
    // The handler may run a nested event loop in which this server is stopped or
    // even destroyed: it works on a copy and the server checks it still exists.
    const QPointer<FreqSocketServer> self(this);
    const RequestHandler handler = onRequest_;
    std::string reply;
    bool answered = false;
    try {
        if (handler) {
            reply = handler(request.text);
            answered = true;
        }
    } catch (const std::exception &e) {
        reportError(e);
    }
    if (!self) return;
    busy_ = false;
    serving_ = nullptr;
    if (answered) sendTo(request.socket.data(), reply);
    finishEnded(request.socket.data());
    emit requestServed();
}

}  // namespace ondalis
