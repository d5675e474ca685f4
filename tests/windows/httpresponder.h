// A small HTTP/1.1 server on 127.0.0.1 for the window tests: it reads request
// heads on any number of connections and hands each to a route that answers.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <map>
#include <vector>

namespace ondalis {

namespace testhttp {

struct HttpRequest {
    QByteArray method;
    QByteArray target;                         // as sent: a path, or an absolute URI to a proxy
    std::map<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray header(const QByteArray &name) const {
        const auto it = headers.find(name.toLower());
        return it == headers.end() ? QByteArray() : it->second;
    }
};

// A small HTTP/1.1 responder: reads request heads on any number of
// connections (keep-alive included) and hands each to the route, which answers
// on the socket.
class HttpResponder : public QObject {
  public:
    using Route = std::function<void(QTcpSocket *, const HttpRequest &)>;

    explicit HttpResponder(Route route) : route_(std::move(route)) {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                ++connections;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    ++disconnections;
                    buffers_.erase(s);
                    s->deleteLater();
                });
            }
        });
        server_.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return server_.serverPort(); }

    std::vector<HttpRequest> requests;
    int connections = 0;
    int disconnections = 0;

    static void respond(QTcpSocket *s, int status, const QByteArray &reason, const QByteArray &body,
                        const QByteArray &extraHeaders = {}) {
        s->write("HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\n" +
                 "Content-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders +
                 "\r\n" + body);
    }

  private:
    void read(QTcpSocket *s) {
        QByteArray &buf = buffers_[s];
        buf += s->readAll();
        for (qsizetype end; (end = buf.indexOf("\r\n\r\n")) >= 0;) {
            const QList<QByteArray> lines = buf.left(end).split('\n');
            buf.remove(0, end + 4);
            HttpRequest r;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            r.method = first.value(0);
            r.target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    r.headers[lines[i].left(colon).trimmed().toLower()] =
                        lines[i].mid(colon + 1).trimmed();
            }
            requests.push_back(r);
            route_(s, r);
        }
    }

    Route route_;
    std::map<QTcpSocket *, QByteArray> buffers_;
    // Last, so that it and its connections go first.
    QTcpServer server_;
};

// A port on 127.0.0.1 where nothing listens.
inline quint16 closedPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

}  // namespace testhttp

}  // namespace ondalis
