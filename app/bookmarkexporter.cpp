#include "bookmarkexporter.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>

#include <stdexcept>

#include "bookmarkexportdialog.h"
#include "errorreport.h"
#include "latin1.h"
#include "station/bandfile.h"

namespace ondalis {

BookmarkExporter::BookmarkExporter(Hooks hooks, QObject *parent)
    : QObject(parent), hooks_(std::move(hooks)) {
    exportAction = new QAction(QStringLiteral("Export bookmarks..."), this);
    exportAction->setObjectName(QStringLiteral("Exportbookmarks1"));
    keepCurrentTimer = new QTimer(this);
    keepCurrentTimer->setObjectName(QStringLiteral("bookmarkTimer"));
    connect(exportAction, &QAction::triggered, this, guarded([this] { openDialog(); }));
    connect(keepCurrentTimer, &QTimer::timeout, this, guarded([this] { rewriteCurrent(); }));
}

void BookmarkExporter::load(const IniFile &ini) {
    apply(loadBookmarkSettings(ini));
}

void BookmarkExporter::save(IniFile &ini) const {
    saveBookmarkSettings(ini, settings_);
}

void BookmarkExporter::apply(const BookmarkSettings &settings) {
    settings_ = settings;
    if (settings_.keepCurrent && !settings_.file.empty()) {
        keepCurrentTimer->start(settings_.minutes * 60 * 1000);
    } else {
        settings_.keepCurrent = false;
        keepCurrentTimer->stop();
    }
}

void BookmarkExporter::openDialog() {
    if (!dialog) return;
    dialog->setBands(hooks_.bandNames());
    dialog->setSettings(settings_);
    dialog->onExport = [this] {
        const BookmarkFileResult r = exportFromDialog();
        dialog->statusLabel->setText(toQString(bookmarkResultText(r, settings_.file)));
    };
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

BookmarkFileResult BookmarkExporter::exportFromDialog() {
    const BookmarkSettings chosen = dialog->settings();
    if (chosen.file.empty()) throw std::runtime_error("Choose the file the bookmarks go to");
    dialog->statusLabel->clear();
    static const BandTable noBands;
    const BandTable *bands = hooks_.bands();
    const auto broadcasts =
        chosenBroadcasts(dialog->choice(), hooks_.panelInputs(), hooks_.utcNow(), hooks_.grid(),
                         bands ? *bands : noBands, hooks_.source());
    const BookmarkFileResult r = writeBookmarkFile(chosen.file, chosen.format, broadcasts);
    failing_ = false;
    apply(chosen);
    return r;
}

void BookmarkExporter::rewriteCurrent() {
    if (!settings_.keepCurrent) return;
    try {
        const auto broadcasts = broadcastsOnAirNow(hooks_.utcNow(), hooks_.source());
        const BookmarkFileResult r =
            writeBookmarkFile(settings_.file, settings_.format, broadcasts);
        failing_ = false;
        if (dialog) dialog->statusLabel->setText(toQString(bookmarkResultText(r, settings_.file)));
    } catch (const std::exception &e) {
        hooks_.writeLog(std::string("bookmarks: ") + e.what());
        if (dialog) dialog->statusLabel->setText(QString::fromLatin1(e.what()));
        if (!failing_) {
            failing_ = true;
            reportError(e);
        }
    }
}

}  // namespace ondalis
