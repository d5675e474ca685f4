// The main window's start-up, activation and close.
#include "mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/errors.h"
#include "base/programdir.h"
#include "base/textroutines.h"
#include "base/timeofday.h"
#include "bookmarkexporter.h"
#include "errorreport.h"
#include "favourites.h"
#include "formplace.h"
#include "frequencyservice.h"
#include "gridview.h"
#include "importflow.h"
#include "latin1.h"
#include "listenerplaces.h"
#include "liveclock.h"
#include "query/commandlinefrequency.h"
#include "radiogroup.h"
#include "receiverconnection.h"
#include "receptionlogger.h"
#include "schedulewatch.h"
#include "screenlimits.h"
#include "station/bandfile.h"
#include "station/import.h"
#include "storedcolor.h"
#include "waitwindow.h"

namespace ondalis {

namespace {
// The window's size and place when none is stored.
WindowGeometry defaultWindowGeometry() {
    const Settings d;
    return {d.left, d.top, d.width, d.height};
}
}  // namespace

MainWindow *mainWindow = nullptr;

MainWindow::MainWindow(std::vector<std::string> args, QWidget *parent)
    : QWidget(parent, Qt::Window), args_(std::move(args)) {
    mainWindow = this;
    registerMainWindow(this);
    setObjectName(QStringLiteral("MainFormTN"));
    setFocusPolicy(Qt::ClickFocus);
    resize(800, 600);
    session_.holdRecords = true;
    createPanel();
    createMenus();
    connectHandlers();
    built_ = true;
    startUp();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The server's handlers reach into this window: it goes first, and the
    // receiver link with them.
    delete frequencyService;
    frequencyService = nullptr;
    delete receiverConnection;
    receiverConnection = nullptr;
    // The result grid shows the query session's model, which goes with the
    // window's members, before the window's children.
    delete resultGrid;
    resultGrid = nullptr;
    if (mainWindow == this) mainWindow = nullptr;
}

QString MainWindow::normalTitle() const {
    return frequencyService->running() ? QStringLiteral("Ondalis  --- Server --- ")
                                       : QStringLiteral("Ondalis");
}

void MainWindow::startUp() {
    // Import state and server flags start cleared (the query session starts
    // with its sort directions).
    setWindowTitle(QStringLiteral("Ondalis"));

    // The diagnostic log (a second running copy moves on to ondalis1.dia...).
    session().log.open(programDir());

    // The "Finding" window of the query.
    queryWaitWindow = new WaitWindow(WaitWindow::Use::Query, this);

    // The settings; none yet at a program directory's first start.
    const std::string iniPath = programDir() + std::string(kSettingsFileName);
    const bool firstStart = !std::filesystem::exists(iniPath);
    ini.open(iniPath);
    const Settings s = loadSettings(ini);
    frequencyService->setAddress(s.serverAddress, s.serverPort);

    // The control panel, with the panel-hidden geometry when it is hidden.
    hidePanelAction->setChecked(s.hidePanel);
    applyHidePanel();

    // The window's own size and place win over the panel-hidden geometry;
    // a damaged value gives its default, and a place whose title bar no screen
    // shows is moved onto a screen.
    startGeometry_ = WindowGeometry{s.left, s.top, s.width, s.height};
    placeFrame(boundWindowGeometry(*startGeometry_, defaultWindowGeometry(), windowLimits(this)));
    onResized();

    // Query options.
    decodeLanguageBox->setChecked(s.languagesDecoded);
    decodeItuBox->setChecked(s.ituDecoded);
    mostProbableBox->setChecked(s.mostProbable);

    // Tray icon and colours.
    trayIconAction->setChecked(s.trayIcon);
    windowColor = s.color;
    fontColor = s.fontColor;
    applyColors();
    applyTrayIcon();

    // Stay on top.
    stayOnTopAction->setChecked(s.stayOnTop);
    applyStayOnTop();

    // Background mode: only the mark now, backgroundModeTimer applies it.
    backgroundAction->setChecked(s.inBackground);

    // The database; the schedule address, the season of the database and the
    // new-schedule check; "Today only" and "Next".
    importFlow->databaseName = programDir() + std::string(kDatabaseName);
    importFlow->showChanges = s.showChangesBeforeImport;
    scheduleWatch->load(s);
    // A first start without a database lists the made-up sample's stations.
    scheduleWatch->sampleDatabase =
        convertSampleAtFirstStart(programDir(), firstStart, session().log);
    // ...and shows them at once.
    if (scheduleWatch->sampleDatabase)
        QTimer::singleShot(0, this, guarded([this] { showOnAirNow(); }));
    todayOnlyBox->setChecked(s.todayOnly);
    nextMinutes = s.nextMinutes;
    nextButton->setToolTip(
        QStringLiteral("The broadcasts that start within the next %1 minutes").arg(nextMinutes));

    // The band file's first-run default becomes the working file.
    placeBandFile(programDir());

    // The result grid's column widths (the query session laid out its heading
    // row). A width the settings do not hold fits the column's data in the
    // grid's font; the row numbers always get room for five digits.
    for (int c = 1; c < kResultColumns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        resultGrid->setColWidth(c,
                                s.columnWidthStored[i] ? s.columnWidths[i] : fittingColumnWidth(c));
    }
    resultGrid->setColWidth(0, fittingColumnWidth(0));

    // The command line is looked at on the first activation.
    firstActivation = true;

    // The reference time.
    timeEdit->setText(toQString(utcNowText(session().zoneOffset, session().clock)));

    // The country class table and the translators. A list that cannot be
    // loaded is logged and reported; start-up goes on, as nothing below depends
    // on the code lists.
    const std::vector<std::string> problems = session().loadCodeLists(programDir());
    if (!problems.empty()) {
        QTimer::singleShot(0, this, [problems] {
            for (const std::string &p : problems) reportError(toQString(p));
        });
    }

    // The copy that holds the lock file serves frequency requests.
    if (frequencyService->startIfServing(programDir()) && !windowTitle().isEmpty()) {
        frequencyService->setRunning(true);
        setWindowTitle(windowTitle() + QStringLiteral("  --- Server --- "));
    }

    // Files dropped on the window go to the import.
    setAcceptDrops(true);

    // Only the serving copy keeps its tray icon.
    trayIcon->setVisible(trayIcon->isVisible() && frequencyService->running());

    // The background mode 200 ms from now; the grid 2 pixels from the edge.
    backgroundModeTimer->start();
    resultGrid->move(2, resultGrid->y());

    // The radio of the Receiver section, when one is set.
    receiverConnection->load(ini);
    // The bookmark file kept current, when it is.
    bookmarkExporter->load(ini);
    // The listener's place, when one is set.
    listenerPlaces->load(ini);
    // The mark of the stations heard before, when it is on.
    receptionLogger->load(ini);
    // The clock, live "Now" and the favourites' reminders, when they were on.
    {
        const LiveSettings live = loadLiveSettings(ini);
        liveClock->load(live);
        favouriteStations->load(live);
    }

    // Whether the database's season has ended; the new-schedule check once the
    // window runs, and every hour after (each does nothing while it is off or
    // has run today).
    scheduleWatch->start();
}

// The frequency of the command line: the argument itself, or the first line of
// the file it names (a path holds "/" or "\"), its leading blanks and zeros
// removed. ok is false when the file cannot be read; startupMessageLabel then tells.
std::string MainWindow::commandLineFrequency(bool &ok) {
    ok = true;
    try {
        return ondalis::commandLineFrequency(cutToShortText(args_.front()));
    } catch (const IoError &e) {
        ok = false;
        startupMessageLabel->setText(toQString(e.what()));
        startupMessageLabel->resize(
            startupMessageLabel->width(),
            std::max(17, startupMessageLabel->heightForWidth(startupMessageLabel->width())));
        startupMessageLabel->show();
        return {};
    }
}

void MainWindow::onActivated() {
    // The serving copy takes the focus a moment later.
    if (frequencyService->running()) focusTimer->start();
    // A message about the command-line file lasts until the next activation.
    startupMessageLabel->hide();
    // A frequency on the command line is queried once.
    if (!firstActivation || args_.empty()) return;
    firstActivation = false;
    bool ok = true;
    const std::string freq = commandLineFrequency(ok);
    if (!ok) return;
    // The frequency becomes both limits, the time field the current UTC time,
    // and the query runs.
    lowLimitEdit->setText(toQString(freq));
    highLimitEdit->setText(toQString(freq));
    timeEdit->setText(toQString(utcNowText(session().zoneOffset, session().clock)));
    searchKeepingGridColor();
}

void MainWindow::onClosing() {
    // The server stops; whatever happens there, the settings are written.
    try {
        frequencyService->stop();
    } catch (const std::exception &) {
    }
    // The window's settings go back into ondalis.ini.
    Settings s;
    for (int c = 0; c < kResultColumns; ++c)
        s.columnWidths[static_cast<std::size_t>(c)] = resultGrid->colWidth(c);
    s.width = width();
    s.height = height();
    s.left = storedPlace().x();
    s.top = storedPlace().y();
    s.zoneOffset = session().zoneOffset;
    s.databaseName = importFlow->databaseName;
    s.showChangesBeforeImport = importFlow->showChanges;
    s.languagesDecoded = decodeLanguageBox->isChecked();
    s.ituDecoded = decodeItuBox->isChecked();
    s.mostProbable = mostProbableBox->isChecked();
    s.trayIcon = trayIconAction->isChecked();
    s.inBackground = backgroundAction->isChecked();
    s.stayOnTop = stayOnTopAction->isChecked();
    s.hidePanel = hidePanelAction->isChecked();
    s.color = windowColor;
    s.fontColor = fontColor;
    scheduleWatch->save(s);
    s.todayOnly = todayOnlyBox->isChecked();
    s.nextMinutes = nextMinutes;
    // Where the server listens is not a window setting: keep what the file says.
    const Settings read = loadSettings(ini);
    s.serverAddress = read.serverAddress;
    s.serverPort = read.serverPort;
    saveSettings(ini, s);
    receiverConnection->save(ini);
    bookmarkExporter->save(ini);
    receptionLogger->save(ini);
    {
        LiveSettings live = loadLiveSettings(ini);
        liveClock->save(live);
        favouriteStations->save(live);
        saveLiveSettings(ini, live);
    }
    try {
        ini.save();
    } catch (const std::exception &e) {
        reportError(e);
    }
    // The lock file goes, so that the next copy started serves.
    frequencyService->releaseLock();
}

bool MainWindow::event(QEvent *event) {
    const QEvent::Type type = event->type();
    const bool r = QWidget::event(event);
    const bool mayBeFramed =
        type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate;
    if (pendingFramePlace_ && mayBeFramed) keepFrameAtPendingPlace();
    if (startGeometry_ && mayBeFramed) fitFrameOnTheScreen();
    if (type == QEvent::WindowActivate) {
        try {
            onActivated();
        } catch (const std::exception &e) {
            reportError(e);
        }
    }
    return r;
}

void MainWindow::closeEvent(QCloseEvent *event) {
    onClosing();
    trayIcon->hide();
    event->accept();
    emit closed();
}

void MainWindow::fitFrameOnTheScreen() {
    // A window shown without a frame (on top) is placed as it is; framed only
    // later, it stays where it has been moved to since.
    if (requestedFlags_.testFlag(Qt::FramelessWindowHint) && isVisible()) {
        startGeometry_.reset();
        return;
    }
    if (frameGeometry() == geometry()) return;  // no frame known yet
    const WindowGeometry stored = *startGeometry_;
    startGeometry_.reset();
    if (controlPanel->isVisibleTo(this)) setMinimumHeight(boundedMinimumHeight());
    const WindowLimits limits = windowLimits(this);
    WindowGeometry g = boundWindowGeometry(stored, defaultWindowGeometry(), limits);
    // A second copy opens a title bar's height (the frame's top less its side
    // border) away from the first.
    QPoint offset;
    if (frequencyService->otherCopyServes()) {
        const int titleBar = (geometry().top() - frameGeometry().top()) -
                             (geometry().left() - frameGeometry().left());
        const WindowGeometry beside = secondCopyGeometry(g, titleBar, limits);
        offset = QPoint(beside.left - g.left, beside.top - g.top);
        g = beside;
    }
    if (QRect(g.left, g.top, g.width, g.height) != QRect(pos(), size())) placeFrame(g);
    copyOffset_ = offset;
}

QPoint MainWindow::storedPlace() const {
    return framePlace() - copyOffset_;
}

void MainWindow::placeFrame(const WindowGeometry &frame) {
    copyOffset_ = {};  // a stored place, as it was stored
    move(frame.left, frame.top);
    resize(frame.width, frame.height);
}

void MainWindow::applyColors() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fromStoredColor(windowColor));
    pal.setColor(QPalette::WindowText, fromStoredColor(fontColor));
    setPalette(pal);
    setAutoFillBackground(true);
    // The grid's rows take the window's colour at the next query: their text
    // takes its text colour, so that white on navy stays readable.
    QPalette grid = resultGrid->palette();
    grid.setColor(QPalette::Text, fromStoredColor(fontColor));
    resultGrid->setPalette(grid);
}

}  // namespace ondalis
