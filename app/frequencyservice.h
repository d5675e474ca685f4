// FrequencyService: the main window's frequency server. It keeps the lock file
// (the copy that holds locka.lkk serves), the listener on the address and port
// of the settings (Server/Address, Server/Port), the front request flag, and
// how a run of requests is shown: requests that follow each other closely are
// painted together, and the requests answered in one turn of the event loop
// show their limits, time and "Found: " once, after the last of them. Each
// request is handed to the window to run as its "Now" button runs; socket
// errors turn the grid yellow until the next query; the window's double click
// sends its tuning message through here.
//
// A copy that does not get the lock file, or whose listener cannot listen,
// runs without a server.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "base/lockfile.h"
#include "query/freqserver.h"

class QLabel;
class QLineEdit;
class QTimer;
class QWidget;

namespace ondalis {

class DiagLog;
class FreqSocketServer;
class GridView;
struct QueryInputs;

class FrequencyService : public QObject {
    Q_OBJECT
  public:
    // What the main window does for the server.
    struct Hooks {
        // Runs "Now" for a request whose frequency fits: the panel's inputs with
        // the request's frequency as both limits, into the window's grid,
        // showing no progress and opening no window; returns the core's reply.
        std::function<FreqReply(const FreqRequest &request)> runRequest;
        // Brings the window out of the background mode, restored, to the front.
        std::function<void()> bringToFront;
    };
    // The controls a request changes, and the window whose painting is held
    // between close requests.
    struct View {
        QWidget *window = nullptr;
        QLineEdit *lowLimit = nullptr;
        QLineEdit *highLimit = nullptr;
        QLineEdit *time = nullptr;
        QLabel *found = nullptr;
        GridView *grid = nullptr;
        QWidget *panel = nullptr;  // where the line of another copy shows
    };

    FrequencyService(Hooks hooks, View view, DiagLog &log, QObject *parent = nullptr);
    ~FrequencyService() override;

    // Painting the window costs about as much as a request's query: while
    // requests follow each other closely, the window paints the latest result
    // at most this often; a lone request is painted at once.
    static constexpr int kRequestPaintIntervalMs = 200;

    // Where the server is to listen (the settings' Server/Address, Server/Port).
    void setAddress(const std::string &address, int port);
    // Takes the lock file in dir and starts the server when it got it; true when
    // it listens. A server that cannot listen is logged.
    bool startIfServing(const std::string &dir);
    // Starts the server on the address and port set; true when it listens.
    bool start();
    // Stops and destroys the server (at close).
    void stop();
    // Lets the lock file go, so that the next copy started serves.
    void releaseLock();

    // Another copy of the program in the same directory holds the lock file:
    // that copy serves, this one does not. Its panel says so in
    // otherCopyLabel.
    bool otherCopyServes() const { return lockFile_.heldElsewhere(); }
    QLabel *otherCopyLabel = nullptr;  // "Another copy is the server", hidden unless

    // The server was started and the caption carries its mark.
    bool running() const { return running_; }
    void setRunning(bool on) { running_ = on; }
    // The last request asked for the window (its marker is not exactly "I").
    bool frontRequest() const { return frontRequest_; }
    // The listener, while there is one.
    FreqSocketServer *server() const { return server_; }
    // The port listened on; 0 without a server.
    int port() const;
    // A peer is connected.
    bool hasPeer() const;
    // Sends the tuning message of a double click to the peer (see
    // FreqSocketServer::sendTuning); true when it went out.
    bool sendToPeer(const std::string &message);

    // One request of a peer: the frequency into the limits, the window to the
    // front unless the marker is "I", "Now" as the button runs it; returns the
    // reply. A frequency that does not fit 32 bits is logged and answered
    // "- No Station Found -" without touching the window; so is a query that
    // fails, with its reason in the log.
    std::string answer(const std::string &received);
    // A socket error: "errore" + code in the log, the grid yellow until the next
    // query.
    void onSocketError(int code);

    // The limits and time of a request's query: shown at once, or at the end of
    // the turn while one is held.
    void showRequestFields(const QueryInputs &in);
    // Keeps "Found: " for the end of the turn; false when no turn is held and
    // the window shows it now.
    bool holdFoundText(const QString &text);
    // Shows what the held turn keeps and lets the grid lay out again (the turn
    // ended, or a window is to show what it holds).
    void showHeldRequest();
    // A turn of requests is being served and its view held.
    bool holdingRequests() const { return held_.held; }

  private:
    struct RequestFields {
        QString high, low, time;
    };
    void holdPaintingBetweenRequests();
    void holdRequestView();
    void putRequestFields(const RequestFields &fields);

    Hooks hooks_;
    View view_;
    DiagLog &log_;
    LockFile lockFile_;  // locka.lkk: the copy that holds it serves
    FreqSocketServer *server_ = nullptr;
    std::string address_ = "127.0.0.1";
    int port_ = 22222;
    bool running_ = false;
    bool frontRequest_ = false;
    QTimer *paintTimer_ = nullptr;
    QElapsedTimer lastRequest_;
    // The requests that the server answers in one turn of the event loop are
    // laid out once, after the last of them: only the last could ever be
    // painted. Until showHeldRequest() their limits, time and "Found: " wait
    // here and the grid's layout is held (GridView::holdLayout).
    struct HeldRequestView {
        bool held = false;
        std::optional<RequestFields> fields;
        std::optional<QString> found;
    } held_;
};

}  // namespace ondalis
