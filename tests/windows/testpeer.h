// A frequency-server peer for the socket tests: a QTcpSocket on 127.0.0.1 that
// keeps everything it receives and sends each write at once (no Nagle delay).
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>

namespace ondalis {

struct TestPeer {
    QTcpSocket socket;
    QByteArray received;

    explicit TestPeer(int port) {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }
    bool waitConnected() { return socket.waitForConnected(5000); }
    void send(const QByteArray &bytes) {
        socket.write(bytes);
        socket.flush();
    }
};

}  // namespace ondalis
