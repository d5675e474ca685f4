#include "frequencyservice.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "base/diaglog.h"
#include "errorreport.h"
#include "freqsocketserver.h"
#include "gridview.h"
#include "latin1.h"
#include "query/query.h"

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

FrequencyService::FrequencyService(Hooks hooks, View view, DiagLog &log, QObject *parent)
    : QObject(parent), hooks_(std::move(hooks)), view_(view), log_(log) {
    if (view_.panel) {
        otherCopyLabel = new QLabel(QStringLiteral("Another copy is the server"), view_.panel);
        otherCopyLabel->setObjectName(QStringLiteral("otherCopyLabel"));
        otherCopyLabel->setToolTip(
            QStringLiteral("Ondalis runs already in this folder: that copy (\"--- Server ---\" "
                           "in its caption) answers the frequency requests, this one none"));
        otherCopyLabel->hide();
    }
}

FrequencyService::~FrequencyService() {
    // The server's handlers reach into the window: it goes first.
    delete server_;
    server_ = nullptr;
}

void FrequencyService::setAddress(const std::string &address, int port) {
    address_ = address;
    port_ = port;
}

bool FrequencyService::startIfServing(const std::string &dir) {
    const bool serving = lockFile_.acquire(dir) && start();
    if (otherCopyLabel) otherCopyLabel->setVisible(otherCopyServes());
    return serving;
}

bool FrequencyService::start() {
    stop();
    server_ = new FreqSocketServer(
        [this](const std::string &received) {
            holdRequestView();
            return answer(received);
        },
        [this](int code) { onSocketError(code); }, this);
    server_->setObjectName(QStringLiteral("ServerSocket1"));
    connect(server_, &FreqSocketServer::turnServed, this, guarded([this] { showHeldRequest(); }));
    if (server_->start(toQString(address_), port_)) return true;
    // Another program holds the port, or the address is not one of this
    // machine's: the copy runs without the server.
    log_.write("errore server " + address_ + ":" + std::to_string(port_) + " " +
               toLatin1(server_->errorString()));
    delete server_;
    server_ = nullptr;
    return false;
}

void FrequencyService::stop() {
    // Stopped in the middle of a turn, the server ends no turn.
    showHeldRequest();
    if (!server_) return;
    FreqSocketServer *server = server_;
    server_ = nullptr;
    server->stop();
    delete server;
    QCoreApplication::processEvents();
}

void FrequencyService::releaseLock() {
    lockFile_.release();
}

int FrequencyService::port() const {
    return server_ ? server_->port() : 0;
}

bool FrequencyService::hasPeer() const {
    return server_ && server_->hasPeers();
}

bool FrequencyService::sendToPeer(const std::string &message) {
    return server_ && server_->sendTuning(message);
}

std::string FrequencyService::answer(const std::string &received) {
    const FreqRequest request = parseRequest(received);
    // Logged and answered; the window stays as it is.
    if (!request.khz) return refuseUnfitRequest(request, log_);
    frontRequest_ = request.front;
    holdPaintingBetweenRequests();
    if (frontRequest_ && hooks_.bringToFront) {
        // Nothing here may keep the request from its answer.
        try {
            hooks_.bringToFront();
        } catch (const std::exception &) {
        }
    }
    std::string reply;
    try {
        if (hooks_.runRequest) reply = hooks_.runRequest(request).reply;
    } catch (const std::exception &e) {
        // No peer may raise a message box or hold the server: the peer gets
        // its answer and the log the reason.
        log_.write("richiesta non riuscita: " + request.frequency + ": " + e.what());
        reply.clear();
    }
    if (reply.empty()) reply = std::string(kNoStationFound);
    return reply;
}

void FrequencyService::holdPaintingBetweenRequests() {
    // Painting the window costs as much as the query itself: a client that
    // asks request after request would otherwise wait for a paint each time.
    const bool close = lastRequest_.isValid() && lastRequest_.elapsed() < kRequestPaintIntervalMs;
    lastRequest_.start();
    if (!paintTimer_) {
        paintTimer_ = new QTimer(this);
        paintTimer_->setSingleShot(true);
        connect(paintTimer_, &QTimer::timeout, this, [this] {
            view_.window->setUpdatesEnabled(true);
            // Painted now, not on a later update request: Qt drops the window's
            // update request that arrives while its updates are off, and
            // until something paints at once, it posts no other, so the last
            // result would stay unpainted (update() alone does not end that).
            view_.window->repaint();
        });
    }
    if (!close || paintTimer_->isActive()) return;
    view_.window->setUpdatesEnabled(false);
    paintTimer_->start(kRequestPaintIntervalMs);
}

void FrequencyService::holdRequestView() {
    if (held_.held) return;
    held_.held = true;
    view_.grid->holdLayout();
}

void FrequencyService::showHeldRequest() {
    if (!held_.held) return;
    HeldRequestView view = std::move(held_);
    held_ = {};
    if (view.fields) putRequestFields(*view.fields);
    if (view.found) {
        view_.found->setText(*view.found);
        view_.found->adjustSize();
    }
    view_.grid->releaseLayout();
}

bool FrequencyService::holdFoundText(const QString &text) {
    if (!held_.held) return false;
    held_.found = text;
    return true;
}

void FrequencyService::showRequestFields(const QueryInputs &in) {
    RequestFields fields{toQString(in.high), toQString(in.low), toQString(in.time)};
    if (held_.held) {
        // Read by nothing before the turn ends: each request's query takes
        // its limits and time from the request, not from the fields.
        held_.fields = std::move(fields);
        return;
    }
    putRequestFields(fields);
}

void FrequencyService::putRequestFields(const RequestFields &fields) {
    // The high limit first: the low limit's change rule then compares the
    // request's own texts, never an earlier high limit of the user's.
    putText(view_.highLimit, fields.high);
    putText(view_.lowLimit, fields.low);
    putText(view_.time, fields.time);
}

void FrequencyService::onSocketError(int code) {
    log_.logSocketError(code);
    view_.grid->setCellBackground(Qt::yellow);
}

}  // namespace ondalis
