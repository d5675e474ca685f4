#include "liveclock.h"

#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "errorreport.h"
#include "favourites/livetimes.h"
#include "latin1.h"

namespace ondalis {

namespace {

// A UTC time of day in milliseconds, as "Now" reads the clock.
long long utcMsOfDay(double zoneOffset, const LocalClock &clock) {
    constexpr long long day = 86400LL * 1000;
    long long ms = (clock() - std::llround(zoneOffset * 3600000.0)) % day;
    if (ms < 0) ms += day;
    return ms;
}

}  // namespace

LiveClock::LiveClock(Hooks hooks, QWidget *panel, QObject *parent)
    : QObject(parent), hooks_(std::move(hooks)) {
    clockAction = new QAction(QStringLiteral("Clock"), this);
    clockAction->setObjectName(QStringLiteral("clockAction"));
    clockAction->setCheckable(true);
    clockLabel = new QLabel(panel);
    clockLabel->setObjectName(QStringLiteral("clockLabel"));
    {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPixelSize(11);
        clockLabel->setFont(f);
    }
    clockLabel->setGeometry(10, 34, 196, 14);
    clockLabel->setToolTip(QStringLiteral("UTC and local time (Clock on the menu)"));
    clockLabel->hide();
    tickTimer = new QTimer(this);
    tickTimer->setObjectName(QStringLiteral("clockTimer"));
    tickTimer->setInterval(1000);
    liveNowBox = new QCheckBox(QStringLiteral("Live"), panel);
    liveNowBox->setObjectName(QStringLiteral("liveNowBox"));
    liveNowBox->setGeometry(146, 12, 56, 21);
    liveNowBox->setToolTip(QStringLiteral(
        "Keep \"Now\" current: the grid follows each minute and each start and end"));
    liveTimer = new QTimer(this);
    liveTimer->setObjectName(QStringLiteral("liveNowTimer"));
    liveTimer->setSingleShot(true);
    connect(clockAction, &QAction::toggled, this, guarded([this](bool on) { clockToggled(on); }));
    connect(tickTimer, &QTimer::timeout, this, guarded([this] { tick(); }));
    connect(liveNowBox, &QCheckBox::toggled, this, guarded([this](bool on) { liveToggled(on); }));
    connect(liveTimer, &QTimer::timeout, this, guarded([this] { runLive(); }));
}

void LiveClock::load(const LiveSettings &s) {
    clockAction->setChecked(s.clock);
    liveNowBox->setChecked(s.liveNow);
}

void LiveClock::save(LiveSettings &s) const {
    s.clock = clockAction->isChecked();
    s.liveNow = liveNowBox->isChecked();
}

void LiveClock::clockToggled(bool on) {
    clockLabel->setVisible(on);
    if (on) {
        tick();
        tickTimer->start();
    } else {
        tickTimer->stop();
    }
}

void LiveClock::tick() {
    const QString text = toQString(clockText(hooks_.zoneOffset(), hooks_.clock()));
    if (clockLabel->text() != text) clockLabel->setText(text);
}

void LiveClock::liveToggled(bool on) {
    lastRunMinute_ = -1;
    if (on)
        scheduleLiveRun();
    else
        liveTimer->stop();
}

void LiveClock::scheduleLiveRun() {
    const long long ms = utcMsOfDay(hooks_.zoneOffset(), hooks_.clock());
    // The list changes at a start (a whole minute) and a second after a stop
    // (a broadcast is on the air up to its stop, included): a run a second into
    // each minute sees both, once a minute.
    long long wait = msToNextMinute(ms) + 1000;
    if (wait > 60000) wait -= 60000;
    // The box tells when the list next changes by the held records.
    QString hint =
        QStringLiteral("Keep \"Now\" current: the grid follows each minute and each start and end");
    if (hooks_.secondsToNextChange) {
        if (const std::optional<int> s = hooks_.secondsToNextChange(static_cast<int>(ms / 1000)))
            hint += QStringLiteral("; next change at ") +
                    toQString(longTimeFromMs(ms + *s * 1000LL).substr(0, 5)) +
                    QStringLiteral(" UTC");
    }
    liveNowBox->setToolTip(hint);
    nextRunMs_ = static_cast<int>(std::max(1LL, wait));
    liveTimer->start(nextRunMs_);
}

void LiveClock::runLive() {
    if (!liveNowBox->isChecked()) return;
    const long long ms = utcMsOfDay(hooks_.zoneOffset(), hooks_.clock());
    const long long minute = ms / 60000;
    if (hooks_.busy()) {
        // Again a little later, within the same minute when it can.
        nextRunMs_ = 1000;
        liveTimer->start(nextRunMs_);
        return;
    }
    if (minute != lastRunMinute_ && hooks_.showsNow()) {
        lastRunMinute_ = minute;
        hooks_.rerunNow();
    }
    scheduleLiveRun();
}

}  // namespace ondalis
