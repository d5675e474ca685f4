// MainWindow: the main window. The control panel on the left holds the query
// fields and buttons, the result grid fills the rest. The window keeps the
// settings, the query session (the diagnostic log, the translators and what the
// queries share) and the values the other windows share; its flows live in
// collaborators that reach back through small hooks: the frequency server
// (FrequencyService), the schedule watch (ScheduleWatch), the import
// (ImportFlow), the receiver link (ReceiverConnection) and the bookmark files
// (BookmarkExporter). What the commands compute lives in the core (query,
// interference analysis, reports, column translation); the window only reads its
// controls into the core's inputs and shows the results.
//
// Start-up runs in the constructor, the settings are written back when the window
// closes. Handlers are named after what they do (showOnAirNow, drawResultCell,
// ...) and are public, so that other windows and tests can run them as the user
// would.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/inifile.h"
#include "calendar/civildate.h"
#include "chart/bandchart.h"
#include "codes/columntranslator.h"
#include "query/freqserver.h"
#include "query/query.h"
#include "query/querysession.h"
#include "settings/settings.h"
#include "station/stationdb.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QSystemTrayIcon;
class QScrollBar;
class QTimer;

namespace ondalis {

class FrequencyService;
class GridView;
class ImportFlow;
class ScheduleWatch;
class RadioGroup;
class ReceiverConnection;
class ReceptionLogger;
class BookmarkExporter;
class FavouriteStations;
class LiveClock;
class MapFlow;
class ListenerPlaces;
class WaitWindow;
struct SummaryInput;

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    // Runs the start-up. args are the command-line arguments after the program
    // name, as 8-bit text; the first one is a frequency or a file holding it.
    explicit MainWindow(std::vector<std::string> args = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    // ---- control panel ---------------------------------------------------------
    QGroupBox *controlPanel;
    QLineEdit *timeEdit;       // reference time (UTC)
    QLabel *utcLabel;          // "UTC"
    QLabel *serverQueryLabel;  // "Query": hidden, as a request runs to its end unpainted
    QPushButton *nowButton;    // "Now"
    QPushButton *findButton;   // "Find"
    QLabel *languageLabel;     // "Language"
    QLineEdit *languageEdit;
    QCheckBox *decodeLanguageBox;  // language "Decode"
    QLabel *ituLabel;              // "ITU"
    QLineEdit *ituEdit;
    QCheckBox *decodeItuBox;      // ITU "Decode"
    QCheckBox *mostProbableBox;   // "Most Probable"
    RadioGroup *classLimitGroup;  // "Class limit"
    QLabel *nameLabel;            // "Name"
    QLineEdit *nameEdit;
    QLabel *lowLimitLabel;  // "Low limit"
    QLabel *bandLabel;      // "Band"
    QLineEdit *lowLimitEdit;
    QComboBox *bandSelector;  // band selector
    QLabel *highLimitLabel;   // "High limit"
    QLineEdit *highLimitEdit;
    QPushButton *whenButton;      // "When"
    QLabel *foundLabel;           // "Found: "
    QCheckBox *lockBox;           // "Lock"
    QPushButton *clearButton;     // "Clear"
    QLabel *startupMessageLabel;  // start-up messages
    QPushButton *doneButton;      // "Done"
    QLineEdit *clipboardEdit;     // hidden: carries text to the clipboard
    QCheckBox *todayOnlyBox;      // "Today only"
    QPushButton *nextButton;      // "Next": what starts within the next minutes

    // ---- beside the panel ----------------------------------------------------
    GridView *resultGrid;
    QLabel *readingLabel;  // "Reading"

    // ---- menus, tray icon, timers ----------------------------------------------
    QMenu *gridMenu;  // result grid and class limit
    QAction *sortAction, *searchAction, *extractAction, *removeAction, *saveAction,
        *saveDelimitedAction, *printAction, *translateAction, *backTranslateAction;
    QMenu *panelMenu;  // window and control panel
    QAction *backgroundAction, *stayOnTopAction, *trayIconAction, *hidePanelAction, *lockAction,
        *preferencesAction, *bandsSetupAction, *bandChartAction, *colorsAction, *aboutAction,
        *exitAction, *objectsAction;
    QMenu *trayMenu;  // tray icon
    QAction *trayBackgroundAction, *trayPreferencesAction, *trayHidePanelAction,
        *trayStayOnTopAction, *trayAboutAction, *trayExitAction;
    QMenu *bandMenu;               // band selector
    QAction *bandChartBandAction;  // "Band chart" of the band selector
    QSystemTrayIcon *trayIcon;
    QTimer *focusTimer;           // 100 ms: focus for the serving copy
    QTimer *backgroundModeTimer;  // 200 ms: applies the background mode after start-up
    // The frequency server: the lock file, the listener, the requests' view.
    FrequencyService *frequencyService = nullptr;
    // The receiver link: its menu items, status text and window; it follows the
    // radio and is tuned from the grid.
    ReceiverConnection *receiverConnection = nullptr;
    // The bookmark files of SDR programs: "Export bookmarks..." on the grid's
    // menu, and "keep it current".
    BookmarkExporter *bookmarkExporter = nullptr;
    MapFlow *mapFlow = nullptr;
    // The season line, the new-schedule check and its menu item, the schedule
    // address.
    ScheduleWatch *scheduleWatch = nullptr;
    // The schedule import: the guard, the database file name, the pending
    // schedule, dropped files and the close after a conversion.
    ImportFlow *importFlow = nullptr;
    // The running clock beside the time field and live "Now".
    LiveClock *liveClock = nullptr;
    // The favourite stations: the star, their list, the reminders.
    FavouriteStations *favouriteStations = nullptr;
    // The listener's place, the sites, "Likely here" and the place columns.
    ListenerPlaces *listenerPlaces = nullptr;
    // The reception log: "Log this" (key H), the "Log" window, the mark of the
    // stations heard before.
    ReceptionLogger *receptionLogger = nullptr;

    // ---- state the other windows share -----------------------------------------
    IniFile ini;
    ColumnTranslator columnTranslator;  // "Translate" and "Back Trans."
    // What the queries share: the log, the translators, the result grid's model,
    // the sort directions, the summary of the last query, the database's records
    // between queries (held while its file is unchanged), the clock and the zone
    // offset.
    QuerySession &session() { return session_; }
    const QuerySession &session() const { return session_; }
    bool firstActivation = false;
    int32_t windowColor = -16777201;  // window colour as the settings keep it
    int32_t fontColor = 0;
    WaitWindow *queryWaitWindow = nullptr;  // the "Finding" window of the query
    int nextMinutes = kDefaultNextMinutes;  // "Next": how many minutes ahead
    // Today's UTC date for a zone offset; tests set their own day.
    std::function<CivilDate(double zoneOffset)> utcDate = utcToday;

    // The caption when no mode empties it: "Ondalis", plus the server's mark.
    QString normalTitle() const;
    // The query inputs as the control panel holds them.
    QueryInputs queryInputs() const;
    // The summary window's view of the query controls.
    SummaryInput summaryInput() const;

    // ---- start-up, activation, close -----------------------------------------
    void startUp();
    void onActivated();
    void onClosing();

    // ---- query ---------------------------------------------------------------
    void showOnAirNow();  // Now
    // "Next" (X): from the current UTC time, the broadcasts that start within
    // the next minutes, soonest first, within the panel's other limits.
    void showStartingSoon();
    void findStations();  // Find
    void searchKeepingGridColor();
    void clearQueryFields();  // Clear
    void onLowLimitEdited();
    void onBandSelected(int index);
    // The band selector goes back to empty once the limits are no longer its band's.
    void followBandOfLimits();
    // After a Save of language.lst in the language picker: asks whether the
    // query is to decode with those names too, and copies the list over lang.csv.
    void offerLanguageNamesForDecoding();
    // After a Remove or Extract (or its Undo): the rows numbered again from 1
    // (a Remove leaves gaps; an Undo brings the old numbers back) and "Found: "
    // the rows left.
    void showRowsLeft(bool undone);
    void sortCurrentColumn();
    void showWhenAnalysis();  // When
    void pickLanguageCode();
    void pickItuCode();

    // Live "Now": "Now" run again as a peer's query runs it (nothing shown
    // over the grid), the current row kept on its station where it is still
    // listed, the user's sort and the first row shown kept.
    void rerunLiveNow();
    // The grid shows a "Now" (the button's, a peer's, a live run's) that live
    // "Now" may run again.
    bool gridShowsNow() const { return gridShowsNow_; }
    // A modal window is open, a cell is edited or a query or a turn of
    // requests runs: live "Now" waits.
    bool liveNowWaits() const;
    // A desktop notice: the tray icon's message where a tray shows the icon,
    // else the desktop's notification service on the session bus.
    void showDesktopNotice(const std::string &title, const std::string &text);

    // ---- band chart ----------------------------------------------------------
    // The "Band chart" window over the panel's frequency limits.
    void showBandChart();
    // The rows of a site clicked on the map, the others removed from the grid.
    void listSiteRows(const std::vector<int> &rows);
    // A band picked in the selector: an open band chart follows it.
    void showBandInChart();
    // The limits of the panel that the band chart draws within.
    ChartLimits panelChartLimits() const;
    // What the band chart's colouring by likelihood reckons with: the
    // listener's place, the sites and the panel's moment (its time, else now,
    // on its date); none while no place is set.
    std::optional<ChartLikelihood> chartLikelihood() const;
    // The current UTC minute of the day, for the "now" lines.
    int utcMinuteNow() const;
    // A bar clicked in the chart: the limits to its frequency, "Now", and the
    // receiver tuned there when a link is up.
    void listBroadcastFrequency(const ChartBroadcast &broadcast);

    // ---- menus and modes ---------------------------------------------------------
    void applyHidePanel();
    void onTrayHidePanel();
    void onResized();
    // The foot of the panel: the receiver link's status, and under it the
    // season's line, each on a place of its own while both are shown.
    void layOutPanelFoot();
    int panelMinimumHeight() const;
    // The minimum height while the panel shows, bounded by the screen.
    int boundedMinimumHeight() const;
    // The panel beside the grid; on a window lower than the panel, with a
    // scroll bar that reaches the rest of it.
    void placePanel();
    QScrollBar *panelScrollBar = nullptr;  // made when the panel first needs it
    void applyStayOnTop();
    void onTrayStayOnTop();
    void applyTrayIcon();
    void onTrayIconClicked();
    void applyBackgroundMode();
    void onTrayBackground();
    void closeOrGoToBackground();  // Done
    void lockFromMenu();
    void applyLock();
    void chooseColors();
    void runBandsSetup();
    void showAbout();
    void showWidgetBrowser();
    void openSearch();
    void openRemove();
    void openExtract();
    void saveStationList();
    void saveStationListDelimited();
    void printStationList();
    // The print-out on a printer set up already (the print dialog's or a PDF
    // file's).
    void printStationListOn(QPrinter &printer);
    void translateCurrentColumn();
    void backTranslateCurrentColumn();
    void exitFromTray();
    void exitProgram();
    void takeFocusForServer();
    void closeAfterImport();
    void applyStartUpBackgroundMode();
    // The Dbase Preferences command: the schedule import (ImportFlow::run).
    void runDatabasePreferences();

    // ---- keyboard and dragging ------------------------------------------------
    // A character key that reached the window (its key preview sees every key)
    // on its way to receiver, the control it was typed into.
    void runKeyCommand(QChar key, QWidget *receiver);
    void beginDrag(const QPoint &pos);
    void dragWindow(const QPoint &pos, Qt::KeyboardModifiers modifiers);
    void endDrag();

    // ---- result grid ---------------------------------------------------------
    void drawResultCell(int col, int row, const QRect &rect, bool selected);
    void onResultDoubleClicked();
    void onResultKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void onResultMouseDown(Qt::MouseButton button, const QPoint &pos);
    void onResultHeadingClicked(int col);
    void onResultWheelDown();
    void onResultWheelUp();
    void onResultRowMoved(int from, int to);

    // ---- receiver link -------------------------------------------------------
    // The stations on the air now on the radio's new frequency, listed as a
    // frequency request of the server is ("6070/I": the window stays where it is).
    void listReceiverFrequency(int khz);
    // A query is running (it may wait in a modal window).
    bool queryRunning() const { return queryRunning_; }

  signals:
    // The window closed: the program ends.
    void closed();

  protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    // Where the grid's menu opens from the keyboard: below the current cell's
    // left edge while it shows, else at the grid's top left (on the screen).
    QPoint currentCellMenuPlace() const;
    // Set while a chosen band writes its limits into the fields.
    bool applyingBand_ = false;
    // The core's query over the inputs and the context the window hands it.
    using QueryRunner = std::function<QueryResult(QueryInputs &, QueryContext &)>;
    // Who asked for a query. The user's shows that it runs: the "Finding"
    // window and "Reading" over the grid, which is kept from painting while it
    // fills; without a database it leads to a schedule file (the Dbase
    // Preferences command). A peer's (a frequency request, the followed radio)
    // shows neither and opens no window: the query runs to its end without
    // letting the windows paint, so they could never be seen and would only
    // cost repaints of the grid and of what they cover, on every request.
    enum class QueryFor { User, Peer };
    // The window's part of every query around the core's: what the asker's
    // query shows (see QueryFor), "Found: " and the "Query" label.
    void runQuery(const QueryRunner &run, QueryFor asker = QueryFor::User);
    // "Find" with the given query: the grid back to the window colour, then the
    // query.
    void runQueryInWindowColor(const QueryRunner &run, QueryFor asker = QueryFor::User);
    // A request that asks for the window: out of background, restored, in front.
    void bringToFront();
    // A request of a peer run as "Now" runs, into the grid (see
    // FrequencyService::Hooks::runRequest).
    FreqReply runFrequencyRequest(const FreqRequest &request);
    // "Found: " of a query, kept for later while a turn of requests is held.
    void showFoundText(const QString &text);
    // Takes the system menu (the close box) out of the frame or puts it back;
    // minimize and maximize stay.
    void setSystemMenu(bool on);
    void createPanel();
    void createMenus();
    void connectHandlers();
    void applyColors();
    // Sets the frame's place and size (bounded to the screens by the caller).
    void placeFrame(const WindowGeometry &frame);
    // The window's frame: border icons, border and stay-on-top as the modes ask.
    void setBorderIcons(bool on);
    void setStayOnTop(bool on, bool noborder);
    void applyWindowFlags();
    // The top left corner of the window's frame (of the window itself when it
    // has no frame).
    QPoint framePlace() const;
    // Sorts the result grid on a column with its painting suspended (the Sort
    // command and a heading click); sortLog, when given, gets the sort's lines.
    void sortResultGridOn(int col, DiagLog *sortLog);
    // A click in the grid hands the current cell to a visible search window.
    void handCellToSearch();
    void copyToClipboard(const std::string &text);
    // The width of a result column that fits its data (and its heading) in the
    // grid's font.
    int fittingColumnWidth(int col) const;
    std::string commandLineFrequency(bool &ok);

    QuerySession session_;  // its grid is resultGrid's model
    std::vector<std::string> args_;
    bool dragging_ = false;
    QPoint dragStart_;
    bool borderIcons_ = true;
    bool systemMenu_ = true;
    bool stayOnTop_ = false;
    bool noBorder_ = false;
    Qt::WindowFlags requestedFlags_ = Qt::Window;  // the frame's flags last set
    // Where the frame goes once the window manager has framed the window anew.
    std::optional<QPoint> pendingFramePlace_;
    void keepFrameAtPendingPlace();
    // The geometry read at start-up, until the window manager has framed the
    // window: it is bounded again then, its frame counted, so that the frame
    // fits on the screen (Qt knows no frame before).
    std::optional<WindowGeometry> startGeometry_;
    void fitFrameOnTheScreen();
    // How far a second copy opened from the stored place (see
    // secondCopyGeometry); it stores its place less this, so that the place
    // both copies store does not creep.
    QPoint copyOffset_;
    // The place to store: the frame's, less the second copy's offset.
    QPoint storedPlace() const;
    bool built_ = false;         // the controls exist
    bool queryRunning_ = false;  // inside runQuery
    bool gridShowsNow_ = false;  // see gridShowsNow()
    // The user's last sort since the query (-1: the query's order) and its way.
    int lastSortCol_ = -1;
    bool lastSortAscending_ = true;
};

// The main window once it exists.
extern MainWindow *mainWindow;

}  // namespace ondalis
