// BookmarkExporter: the main window's side of the bookmark files. It keeps
// the settings (section "Bookmarks" of ondalis.ini), the grid menu's "Export
// bookmarks..." item, the "Export bookmarks" window it opens, and the timer of
// "keep it current", which rewrites the chosen file every few minutes with what
// is on the air then. Writing, choosing and joining are the core's; a file
// that cannot be written is reported and the previous one stays whole.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "bookmarks/bookmarkchoice.h"
#include "bookmarks/bookmarkfile.h"
#include "bookmarks/bookmarksettings.h"

class QAction;
#include <QStringList>
class QTimer;

namespace ondalis {

class BandTable;
class BookmarkExportDialog;
class GridModel;
class IniFile;

class BookmarkExporter : public QObject {
    Q_OBJECT
  public:
    // What the main window gives an export.
    struct Hooks {
        std::function<QueryInputs()> panelInputs;  // the control panel's query
        std::function<std::string()> utcNow;       // the current UTC time, HH:MM:SS
        std::function<const GridModel &()> grid;   // the result grid
        std::function<const BandTable *()> bands;  // the band table; none: no bands
        std::function<QStringList()> bandNames;    // the band selector's entries
        std::function<BroadcastSource()> source;   // translators, log, database
        std::function<void(const std::string &)> writeLog;
    };

    explicit BookmarkExporter(Hooks hooks, QObject *parent = nullptr);

    QAction *exportAction;     // "Export bookmarks..."
    QTimer *keepCurrentTimer;  // runs while "keep it current" is on
    // The window, created with the program's other windows.
    BookmarkExportDialog *dialog = nullptr;

    const BookmarkSettings &settings() const { return settings_; }
    // Reads the settings and starts the timer when "keep it current" is on.
    void load(const IniFile &ini);
    void save(IniFile &ini) const;
    // Uses these settings from now on (the timer follows "keep it current").
    void apply(const BookmarkSettings &settings);

    // The menu item: the window with the settings and the bands as they are.
    void openDialog();
    // The window's "Export": the dialog's choice written to its file; the
    // settings taken over. Throws IoError when the file cannot be written.
    BookmarkFileResult exportFromDialog();
    // "Keep it current": what is on the air now, in the settings' format, to
    // their file. A failure is logged, and reported once until a rewrite
    // succeeds again.
    void rewriteCurrent();

  private:
    Hooks hooks_;
    BookmarkSettings settings_;
    bool failing_ = false;  // the last rewrite failed (and was reported)
};

}  // namespace ondalis
