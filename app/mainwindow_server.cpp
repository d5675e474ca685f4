// The frequency server's side of the main window: the listener of the copy that
// holds the lock file, one request at a time run as the "Now" button runs it,
// socket errors, the tuning message of a double click, and the stop at close.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "base/diaglog.h"
#include "base/numbertext.h"
#include "errorreport.h"
#include "freqsocketserver.h"
#include "gridview.h"
#include "latin1.h"
#include "mainwindow.h"
#include "query/freqserver.h"

namespace ondalis {

namespace {
// setText, left out when the field already stands as setText would leave it
// (the same text, the cursor at its end, nothing selected, no undo history):
// laying a text out again costs more than the rest of a request.
void putText(QLineEdit *edit, const QString &text) {
    if (edit->text() == text && edit->cursorPosition() == text.size() && !edit->hasSelectedText() &&
        !edit->isModified() && !edit->isUndoAvailable() && !edit->isRedoAvailable())
        return;
    edit->setText(text);
}
}  // namespace

bool MainWindow::startServer() {
    stopServer();
    frequencyServer = new FreqSocketServer(
        [this](const std::string &received) {
            holdRequestView();
            return answerFrequencyRequest(received);
        },
        [this](int code) { onServerSocketError(code); }, this);
    frequencyServer->setObjectName(QStringLiteral("ServerSocket1"));
    connect(frequencyServer, &FreqSocketServer::turnServed, this,
            guarded([this] { showHeldRequest(); }));
    if (frequencyServer->start(toQString(serverAddress_), serverPort_)) return true;
    // Another program holds the port, or the address is not one of this
    // machine's: the copy runs without the server.
    log.write("errore server " + serverAddress_ + ":" + std::to_string(serverPort_) + " " +
              toLatin1(frequencyServer->errorString()));
    delete frequencyServer;
    frequencyServer = nullptr;
    return false;
}

void MainWindow::stopServer() {
    // Stopped in the middle of a turn, the server ends no turn.
    showHeldRequest();
    if (!frequencyServer) return;
    FreqSocketServer *server = frequencyServer;
    frequencyServer = nullptr;
    server->stop();
    delete server;
    QCoreApplication::processEvents();
}

int MainWindow::serverPort() const {
    return frequencyServer ? frequencyServer->port() : 0;
}

bool MainWindow::hasPeer() const {
    return frequencyServer && frequencyServer->hasPeers();
}

bool MainWindow::sendToPeer(const std::string &message) {
    return frequencyServer && frequencyServer->sendTuning(message);
}

void MainWindow::bringToFront() {
    // Nothing here may keep the request from its answer.
    try {
        // Out of the background mode without running its handler.
        backgroundAction->setChecked(false);
        setBorderIcons(true);
        // The background mode emptied the caption; it comes back as when the
        // mode is left from the menu. Stay on top keeps its empty caption.
        if (windowTitle().isEmpty() && !stayOnTopAction->isChecked()) setWindowTitle(normalTitle());
        show();
        if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
    } catch (const std::exception &) {
    }
}

std::string MainWindow::answerFrequencyRequest(const std::string &received) {
    const FreqRequest request = parseRequest(received);
    FreqReply reply;
    if (!parseInt32(request.frequency)) {
        // Logged and answered by the request handler; the window stays as it is.
        QueryInputs in = queryInputs();
        QueryContext ctx = queryContext();
        return handleRequest(received, in, ctx, zoneOffset).reply;
    }
    frontRequest = request.front;
    holdPaintingBetweenRequests();
    if (frontRequest) bringToFront();
    try {
        // "Now": the time field becomes the current UTC time and the query runs
        // with the request's frequency as both limits, into the window's grid.
        runQueryInWindowColor(
            [&](QueryInputs &in, QueryContext &ctx) {
                reply = handleRequest(received, in, ctx, zoneOffset);
                showRequestFields(in);
                return reply.query;
            },
            QueryShows::Nothing);
    } catch (const std::exception &e) {
        // No peer may raise a message box or hold the server: the peer gets
        // its answer and the log the reason.
        log.write("richiesta non riuscita: " + request.frequency + ": " + e.what());
        reply.reply.clear();
    }
    if (reply.reply.empty()) reply.reply = std::string(kNoStationFound);
    return reply.reply;
}

void MainWindow::holdPaintingBetweenRequests() {
    // Painting the window costs as much as the query itself: a client that
    // asks request after request would otherwise wait for a paint each time.
    const bool close = lastRequest_.isValid() && lastRequest_.elapsed() < kRequestPaintIntervalMs;
    lastRequest_.start();
    if (!requestPaintTimer_) {
        requestPaintTimer_ = new QTimer(this);
        requestPaintTimer_->setSingleShot(true);
        connect(requestPaintTimer_, &QTimer::timeout, this, [this] {
            setUpdatesEnabled(true);
            // Painted now, not on a later update request: Qt drops the window's
            // update request that arrives while its updates are off, and
            // until something paints at once, it posts no other, so the last
            // result would stay unpainted (update() alone does not end that).
            repaint();
        });
    }
    if (!close || requestPaintTimer_->isActive()) return;
    setUpdatesEnabled(false);
    requestPaintTimer_->start(kRequestPaintIntervalMs);
}

void MainWindow::holdRequestView() {
    if (heldRequest_.held) return;
    heldRequest_.held = true;
    resultGrid->holdLayout();
}

void MainWindow::showHeldRequest() {
    if (!heldRequest_.held) return;
    HeldRequestView view = std::move(heldRequest_);
    heldRequest_ = {};
    if (view.fields) putRequestFields(*view.fields);
    if (view.found) showFoundText(*view.found);
    resultGrid->releaseLayout();
}

void MainWindow::showRequestFields(const QueryInputs &in) {
    RequestFields fields{toQString(in.high), toQString(in.low), toQString(in.time)};
    if (heldRequest_.held) {
        // Read by nothing before the turn ends: each request's query takes
        // its limits and time from the request, not from the fields.
        heldRequest_.fields = std::move(fields);
        return;
    }
    putRequestFields(fields);
}

void MainWindow::putRequestFields(const RequestFields &fields) {
    // The high limit first: the low limit's change rule then compares the
    // request's own texts, never an earlier high limit of the user's.
    putText(highLimitEdit, fields.high);
    putText(lowLimitEdit, fields.low);
    putText(timeEdit, fields.time);
}

void MainWindow::onServerSocketError(int code) {
    log.logSocketError(code);
    resultGrid->setCellBackground(Qt::yellow);
}

void MainWindow::listReceiverFrequency(int khz) {
    answerFrequencyRequest(std::to_string(khz) + "/I");
}

}  // namespace ondalis
