#include "receptionlogger.h"

#include <QAction>
#include <cmath>
#include <stdexcept>

#include "base/charset.h"
#include "base/inifile.h"
#include "errorreport.h"
#include "log/logtable.h"
#include "log/receptionlog.h"
#include "log/rowentry.h"
#include "logentrydialog.h"
#include "logwindow.h"
#include "modalresult.h"
#include "places/sitelist.h"

namespace ondalis {

namespace {
constexpr std::string_view kLogSection = "Log";
}

ReceptionLogger::ReceptionLogger(Hooks hooks, QObject *parent)
    : QObject(parent), hooks_(std::move(hooks)) {
    logThisAction = new QAction(QStringLiteral("Log this"), this);
    logThisAction->setObjectName(QStringLiteral("logThisAction"));
    logWindowAction = new QAction(QStringLiteral("Log..."), this);
    logWindowAction->setObjectName(QStringLiteral("logWindowAction"));
    markHeardAction = new QAction(QStringLiteral("Mark stations heard before"), this);
    markHeardAction->setObjectName(QStringLiteral("markHeardAction"));
    markHeardAction->setCheckable(true);
    connect(logThisAction, &QAction::triggered, this, guarded([this] { logCurrentRow(); }));
    connect(logWindowAction, &QAction::triggered, this, guarded([this] { openWindow(); }));
    connect(markHeardAction, &QAction::toggled, this,
            [this](bool on) { guarded([this, on] { markToggled(on); })(); });
}

ReceptionLogger::~ReceptionLogger() = default;

ReceptionLog &ReceptionLogger::log() {
    if (!log_) log_ = std::make_unique<ReceptionLog>(logFilePath());
    return *log_;
}

void ReceptionLogger::load(const IniFile &ini) {
    settingsSet_ = ini.sectionExists(kLogSection);
    receiver_ = ini.readString(kLogSection, "Receiver", "");
    antenna_ = ini.readString(kLogSection, "Antenna", "");
    markHeardAction->setChecked(ini.readBool(kLogSection, "MarkHeard", false));
}

void ReceptionLogger::save(IniFile &ini) const {
    if (!settingsSet_ && !markHeardAction->isChecked() && receiver_.empty() && antenna_.empty())
        return;
    ini.writeBool(kLogSection, "MarkHeard", markHeardAction->isChecked());
    ini.writeString(kLogSection, "Receiver", receiver_);
    ini.writeString(kLogSection, "Antenna", antenna_);
}

void ReceptionLogger::logCurrentRow() {
    const std::optional<RowCells> row = hooks_.currentRow();
    if (!row || !entryDialog) return;
    // A log that cannot be opened is said before anything is typed for it.
    ReceptionLog &store = log();
    std::optional<LogEntry> e = entryFromRow(
        {row->freq, row->station, row->language, row->ituCode, row->target}, hooks_.utcNow());
    if (!e) throw std::runtime_error("The row holds no frequency to log");
    // The radio is where the listener heard it: its frequency, to the Hz.
    if (const std::optional<double> hz = hooks_.receiverHz(); hz && *hz > 0)
        e->freqHz = std::llround(*hz);
    placeEntry(*e, hooks_.sites(), hooks_.place(), row->ituCode, row->remarks);
    e->receiver = receiver_;
    e->antenna = antenna_;
    entryDialog->setEntry(*e);
    if (entryDialog->exec() != mrOk) return;
    const LogEntry &logged = entryDialog->entry();
    store.add(logged);
    if (logged.receiver != receiver_ || logged.antenna != antenna_) settingsSet_ = true;
    receiver_ = logged.receiver;
    antenna_ = logged.antenna;
    if (window && window->isVisible()) window->reload();
    logChanged();
}

void ReceptionLogger::openWindow() {
    if (!window) return;
    window->onChanged = [this] { logChanged(); };
    window->setLog(&log());
    window->show();
    window->raise();
    window->activateWindow();
}

void ReceptionLogger::markToggled(bool on) {
    if (on) {
        settingsSet_ = true;
        logChanged();
    } else {
        heard_.clear();
    }
    if (hooks_.repaintGrid) hooks_.repaintGrid();
}

bool ReceptionLogger::marks(std::string_view stationCell) const {
    if (heard_.empty()) return false;
    return heard_.count(heardStationKey(latin1ToUtf8(stationCell))) > 0;
}

void ReceptionLogger::logChanged() {
    if (!markHeardAction->isChecked()) return;
    heard_.clear();
    for (const std::string &station : log().stations()) heard_.insert(heardStationKey(station));
    if (hooks_.repaintGrid) hooks_.repaintGrid();
}

}  // namespace ondalis
