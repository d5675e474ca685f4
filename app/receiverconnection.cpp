#include "receiverconnection.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

#include "base/inifile.h"
#include "errorreport.h"
#include "latin1.h"
#include "modalresult.h"
#include "receiverlinkdialog.h"

namespace ondalis {

namespace {

// How soon a list put off by a running query is tried again.
constexpr int kListRetryMs = 100;

}  // namespace

ReceiverConnection::ReceiverConnection(Hooks hooks, QWidget *panel, QObject *parent)
    : QObject(parent), hooks_(std::move(hooks)), link_([this] {
          // On the link's worker: only hand the news to the main thread.
          QMetaObject::invokeMethod(
              this, [this] { takeUpdate(); }, Qt::QueuedConnection);
      }) {
    statusLabel = new QLabel(panel);
    statusLabel->setObjectName(QStringLiteral("receiverStatusLabel"));
    statusLabel->hide();

    linkAction = new QAction(QStringLiteral("Receiver link..."), this);
    linkAction->setObjectName(QStringLiteral("receiverLinkAction"));
    followAction = new QAction(QStringLiteral("Follow the receiver"), this);
    followAction->setObjectName(QStringLiteral("followReceiverAction"));
    followAction->setCheckable(true);
    followAction->setEnabled(settings_.linked());
    followAction->setChecked(settings_.linked() && settings_.follow);
    connect(linkAction, &QAction::triggered, this, guarded([this] { linkActionClick(); }));
    connect(followAction, &QAction::triggered, this, guarded([this] { followActionClick(); }));
}

void ReceiverConnection::load(const IniFile &ini) {
    apply(loadReceiverSettings(ini));
}

void ReceiverConnection::save(IniFile &ini) const {
    saveReceiverSettings(ini, settings_);
}

void ReceiverConnection::apply(const ReceiverSettings &settings) {
    settings_ = settings;
    // Following means nothing before a radio is set up: the item is off until then.
    followAction->setEnabled(settings.linked());
    followAction->setChecked(settings.linked() && settings.follow);
    follower_.reset();  // the radio's frequency is listed anew
    link_.configure(settings);
    statusLabel->setVisible(settings.linked());
    takeUpdate();
}

bool ReceiverConnection::tune(std::string_view freqcell) {
    if (!link_.status().connected()) return false;
    const std::optional<double> hz = tuningHertz(freqcell);
    // A cell that yields no frequency is refused like a missing connection, and the radio stays
    // where it is.
    if (!hz) return false;
    link_.tune(*hz);
    return true;
}

void ReceiverConnection::linkActionClick() {
    if (!dialog) return;
    dialog->setSettings(settings_);
    if (dialog->exec() == mrOk) apply(dialog->settings());
}

void ReceiverConnection::followActionClick() {
    ReceiverSettings s = settings_;
    // Qt has already switched the check mark when triggered arrives, so this reads the new state.
    s.follow = followAction->isChecked();
    apply(s);
}

void ReceiverConnection::takeUpdate() {
    const ReceiverLink::Update update = link_.take();
    for (const std::string &line : update.logLines)
        if (hooks_.writeLog) hooks_.writeLog(line);
    statusLabel->setText(toQString(receiverStatusText(update.status)));
    statusLabel->setToolTip(toQString(update.status.message));
    if (settings_.linked() && settings_.follow) follow(update.status);
}

void ReceiverConnection::follow(const ReceiverStatus &status) {
    if (listing_) return;  // the running list takes the newest status when it ends
    if (hooks_.queryRunning && hooks_.queryRunning()) {
        // One timer is enough: three updates within the 100 ms lead to a single retry. The flag
        // falls before takeUpdate runs, so that a query still running can put the list off again.
        // The retry takes the status and settings of that moment, and lists nothing if following
        // was switched off meanwhile.
        if (!retryScheduled_) {
            retryScheduled_ = true;
            QTimer::singleShot(kListRetryMs, this, [this] {
                retryScheduled_ = false;
                takeUpdate();
            });
        }
        return;
    }
    listing_ = true;
    ReceiverStatus newest = status;
    // A list can let events run (a modal window): a kHz read meanwhile is
    // listed right after it, the newest only.
    while (const std::optional<int> khz = follower_.next(newest)) {
        if (hooks_.listStations) hooks_.listStations(*khz);
        // Read again after each list, because updates that arrived during it returned at the
        // listing_ test. If the radio went from 6070 to 6080 and then 6090 kHz meanwhile, only
        // 6090 is offered next.
        newest = link_.status();
    }
    listing_ = false;
}

}  // namespace ondalis
