// The frequency server's side of the main window: the listener of the copy that
// holds the lock file, one request at a time run as the "Now" button runs it,
// socket errors, the tuning message of a double click, and the stop at close.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "diaglog.h"
#include "errorreport.h"
#include "freqserver.h"
#include "freqsocketserver.h"
#include "latin1.h"
#include "main1.h"
#include "mygrid.h"
#include "routines2.h"

bool TMainFormTN::startserver() {
    stopserver();
    ServerSocket1 = new FreqSocketServer(
        [this](const std::string &received) { return ServerSocket1ClientRead(received); },
        [this](int code) { ServerSocket1ClientError(code); }, this);
    ServerSocket1->setObjectName(QStringLiteral("ServerSocket1"));
    if (ServerSocket1->start(toQString(serveraddress_), serverport_)) return true;
    // Another program holds the port, or the address is not one of this
    // machine's: the copy runs without the server.
    log.write("errore server " + serveraddress_ + ":" + std::to_string(serverport_) + " " +
              toLatin1(ServerSocket1->errorString()));
    delete ServerSocket1;
    ServerSocket1 = nullptr;
    return false;
}

void TMainFormTN::stopserver() {
    if (!ServerSocket1) return;
    FreqSocketServer *server = ServerSocket1;
    ServerSocket1 = nullptr;
    server->stop();
    delete server;
    QCoreApplication::processEvents();
}

int TMainFormTN::serverport() const {
    return ServerSocket1 ? ServerSocket1->port() : 0;
}

bool TMainFormTN::haspeer() const {
    return ServerSocket1 && ServerSocket1->hasPeers();
}

bool TMainFormTN::sendtopeer(const std::string &message) {
    return ServerSocket1 && ServerSocket1->sendTuning(message);
}

void TMainFormTN::requestfront() {
    // Nothing here may keep the request from its answer.
    try {
        // Out of the background mode without running its handler.
        Inbackground1->setChecked(false);
        setbordericons(true);
        // The background mode emptied the caption; it comes back as when the
        // mode is left from the menu. Stay on top keeps its empty caption.
        if (windowTitle().isEmpty() && !Stauontop1->isChecked()) setWindowTitle(normaltitle());
        show();
        if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
    } catch (const std::exception &) {
    }
}

std::string TMainFormTN::ServerSocket1ClientRead(const std::string &received) {
    const FreqRequest request = parserequest(received);
    FreqReply reply;
    try {
        valint(request.frequency);
    } catch (const IntOverflowError &) {
        // Logged and answered by the request handler; the window stays as it is.
        QueryInputs in = queryinputs();
        QueryContext ctx = querycontext();
        return handlerequest(received, in, ctx, zoneOffset).reply;
    }
    frontRequest = request.front;
    Label12->show();
    if (frontRequest) requestfront();
    try {
        // "Now": the time field becomes the current UTC time and the query runs
        // with the request's frequency as both limits, into the window's grid.
        find([&](QueryInputs &in, QueryContext &ctx) {
            reply = handlerequest(received, in, ctx, zoneOffset);
            // The high limit first: the low limit's change rule then compares
            // the request's own texts, never an earlier high limit of the user's.
            Edit6->setText(toQString(in.high));
            Edit5->setText(toQString(in.low));
            Edit1->setText(toQString(in.time));
            return reply.query;
        });
    } catch (const std::exception &e) {
        // The peer still gets its answer.
        reporterror(e);
    }
    if (reply.reply.empty()) reply.reply = std::string(kNoStationFound);
    return reply.reply;
}

void TMainFormTN::ServerSocket1ClientError(int code) {
    log.logSocketError(code);
    Stringgrid1->setColor(Qt::yellow);
}
