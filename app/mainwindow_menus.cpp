// The popup menus, the tray icon, the timers and the window modes: control
// panel hidden, stay on top, tray icon, background, "Done", lock and colours.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTimer>

#include "base/textroutines.h"
#include "contextmenus.h"
#include "desktopnotice.h"
#include "errorreport.h"
#include "favourites.h"
#include "frequencyservice.h"
#include "gridview.h"
#include "importflow.h"
#include "latin1.h"
#include "listenerplaces.h"
#include "liveclock.h"
#include "log/logentry.h"
#include "mainwindow.h"
#include "mapflow.h"
#include "places/sitelist.h"
#include "programwindows.h"
#include "radiogroup.h"
#include "receiverconnection.h"
#include "receptionlogger.h"
#include "schedulewatch.h"
#include "screenlimits.h"
#include "settings/settings.h"
#include "station/stationdb.h"

#include "aboutdialog.h"
#include "bandswindow.h"
#include "bookmarkexporter.h"
#include "colorsdialog.h"
#include "modalresult.h"

namespace ondalis {

namespace {

// The object name is the action's stable handle, separate from the caption the user reads. The
// menu owns the new action, so callers keep the returned pointer without deleting it. A missing
// key sequence leaves the action with no shortcut.
QAction *item(QMenu *menu, const char *name, const char *caption, const QKeySequence &key = {},
              bool checkable = false) {
    auto *a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    a->setCheckable(checkable);
    return a;
}

// The program's icon: a mast with its waves, drawn once.
QIcon programIcon() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 3));
    p.drawLine(16, 12, 16, 30);
    p.drawLine(10, 30, 22, 30);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    // drawArc() counts in sixteenths of a degree, anticlockwise from three o'clock: starting at 30
    // and spanning 120 ends at 150, so the wave sits evenly about the top at 90. Both rectangles
    // are centred on the mast's tip: 9 + 14 / 2 = 16 across and 5 + 14 / 2 = 12 down, then 4 + 24
    // / 2 = 16 and 0 + 24 / 2 = 12.
    p.drawArc(QRect(9, 5, 14, 14), 30 * 16, 120 * 16);
    p.drawArc(QRect(4, 0, 24, 24), 30 * 16, 120 * 16);
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(QPoint(16, 12), 3, 3);
    return QIcon(pm);
}

}  // namespace

void MainWindow::createMenus() {
    bookmarkExporter = new BookmarkExporter(
        {[this] { return queryInputs(); },
         [this] { return utcNowText(session_.zoneOffset, session_.clock); },
         [this]() -> const GridModel & { return resultGrid->grid(); },
         []() -> const BandTable * { return bandsWindow ? &bandsWindow->table() : nullptr; },
         [this] {
             QStringList names;
             for (int i = 0; i < bandSelector->count(); ++i) names << bandSelector->itemText(i);
             return names;
         },
         [this] {
             return BroadcastSource{session_.translators, session_.log,
                                    session_.holdRecords ? &session_.snapshot : nullptr, "",
                                    session_.clock};
         },
         [this](const std::string &line) { session_.log.write(line); }},
        this);
    receptionLogger = new ReceptionLogger(
        {[this]() -> std::optional<ReceptionLogger::RowCells> {
             const GridModel &g = resultGrid->grid();
             const int row = g.row();
             if (row < 1 || row >= g.rowCount()) return std::nullopt;
             const auto cell = [&](int col) { return std::string(g.cell(col, row)); };
             ReceptionLogger::RowCells c{
                 cell(rcFreq),   cell(rcStation), cell(rcLanguage),        cell(rcItu),
                 cell(rcTarget), cell(rcNote),    trim(g.cell(rcItu, row))};
             // A decoded country is turned back into its code for its site.
             if (decodeItuBox->isChecked()) {
                 const std::string code =
                     trim(session_.translators.reverseItu.translate(c.ituCode, ""));
                 if (!code.empty()) c.ituCode = code;
             }
             return c;
         },
         [this]() -> std::optional<double> {
             const ReceiverStatus status = receiverConnection->link().status();
             if (!status.connected()) return std::nullopt;
             return status.hz;
         },
         [this] { return listenerPlaces->place(); },
         [this]() -> const SiteList & { return listenerPlaces->sites(); },
         [] { return ondalis::utcNowText(); }, [this] { resultGrid->repaintCells(); }},
        this);
    favouriteStations = new FavouriteStations(
        {[this] {
             const GridModel &g = resultGrid->grid();
             const int row = g.row();
             if (row < 1 || row >= g.rowCount()) return std::string();
             return trim(g.cell(rcStation, row));
         },
         [this] { resultGrid->repaintCells(); },
         [this](const std::function<void(QueryInputs &)> &adjust) {
             QueryInputs in = queryInputs();
             setTimeToNow(in, session_.zoneOffset, session_.clock);
             timeEdit->setText(toQString(in.time));
             runQueryInWindowColor([adjust](QueryInputs &in, QueryContext &ctx) {
                 adjust(in);
                 return ondalis::runQuery(in, ctx);
             });
         },
         [this] { return utcNowText(session_.zoneOffset, session_.clock); },
         [this] { return utcDate(session_.zoneOffset); },
         [this] {
             return FavouriteSource{session_.translators, session_.log,
                                    session_.holdRecords ? &session_.snapshot : nullptr, ""};
         },
         [this](const std::string &title, const std::string &text) {
             showDesktopNotice(title, text);
         },
         [this](const std::string &line) { session_.log.write(line); }},
        this);
    mapFlow = new MapFlow({[this]() -> const GridModel & { return resultGrid->grid(); },
                           [this]() -> MainTranslators & { return session_.translators; },
                           [this] { return decodeItuBox->isChecked(); },
                           [this] { return decodeLanguageBox->isChecked(); },
                           [this] { return listenerPlaces->place(); },
                           [this]() -> const SiteList & { return listenerPlaces->sites(); },
                           [this]() -> std::optional<MapFlow::Moment> {
                               const QueryInputs in = queryInputs();
                               const std::optional<int> t = referenceTime(in.time);
                               if (!t) return std::nullopt;
                               return MapFlow::Moment{in.days.referenceDate, *t};
                           },
                           [this](const std::vector<int> &rows) { listSiteRows(rows); }},
                          this);
    gridMenu = new QMenu(this);
    gridMenu->setObjectName(QStringLiteral("PopupMenu1"));
    sortAction = item(gridMenu, "Sort1", "Sort", QKeySequence(Qt::CTRL | Qt::Key_O));
    searchAction = item(gridMenu, "Search1", "Search", QKeySequence(Qt::CTRL | Qt::Key_A));
    extractAction = item(gridMenu, "Extract1", "Extract", QKeySequence(Qt::CTRL | Qt::Key_E));
    removeAction = item(gridMenu, "Remove1", "Remove", QKeySequence(Qt::CTRL | Qt::Key_R));
    gridMenu->addSeparator();
    saveAction = item(gridMenu, "Save1", "Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    saveDelimitedAction = item(gridMenu, "Savedelimited1", "Save delimited");
    printAction = item(gridMenu, "Print1", "Print", QKeySequence(Qt::CTRL | Qt::Key_P));
    gridMenu->addAction(bookmarkExporter->exportAction);
    gridMenu->addAction(mapFlow->gridMapAction);
    gridMenu->addSeparator();
    gridMenu->addAction(receptionLogger->logThisAction);
    gridMenu->addAction(receptionLogger->logWindowAction);
    gridMenu->addAction(receptionLogger->markHeardAction);
    gridMenu->addAction(favouriteStations->starAction);
    gridMenu->addSeparator();
    translateAction = item(gridMenu, "ranslate1", "Translate", QKeySequence(Qt::CTRL | Qt::Key_L));
    backTranslateAction =
        item(gridMenu, "Backtrans1", "Back Trans.", QKeySequence(Qt::CTRL | Qt::Key_K));

    panelMenu = new QMenu(this);
    panelMenu->setObjectName(QStringLiteral("PopupMenu2"));
    backgroundAction =
        item(panelMenu, "Inbackground1", "In background", QKeySequence(Qt::CTRL | Qt::Key_B), true);
    stayOnTopAction =
        item(panelMenu, "Stauontop1", "Stay on top", QKeySequence(Qt::CTRL | Qt::Key_T), true);
    trayIconAction =
        item(panelMenu, "rayicon1", "Tray icon", QKeySequence(Qt::CTRL | Qt::Key_I), true);
    hidePanelAction = item(panelMenu, "Hidecontrolpanel1", "Hide control panel",
                           QKeySequence(Qt::CTRL | Qt::Key_H), true);
    lockAction = item(panelMenu, "Lock1", "Lock", {}, true);
    panelMenu->addSeparator();
    preferencesAction = item(panelMenu, "Preferences1", "Dbase Preferences");
    panelMenu->addAction(scheduleWatch->checkAction);
    bandsSetupAction = item(panelMenu, "Bandssetup1", "Bands setup");
    bandChartAction = item(panelMenu, "bandChartAction", "Band chart");
    panelMenu->addAction(mapFlow->panelMapAction);
    colorsAction = item(panelMenu, "Colors1", "Colors");
    panelMenu->addAction(receiverConnection->linkAction);
    panelMenu->addAction(receiverConnection->followAction);
    panelMenu->addAction(listenerPlaces->locationAction);
    panelMenu->addAction(listenerPlaces->columnsAction);
    panelMenu->addAction(liveClock->clockAction);
    panelMenu->addAction(favouriteStations->listAction);
    panelMenu->addAction(favouriteStations->remindAction);
    panelMenu->addSeparator();
    aboutAction = item(panelMenu, "About1", "About..");
    exitAction = item(panelMenu, "Exit2", "Exit", QKeySequence(Qt::CTRL | Qt::Key_Q));
    objectsAction =
        item(panelMenu, "Objects1", "Objects", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J));
    objectsAction->setVisible(false);

    trayMenu = new QMenu(this);
    trayMenu->setObjectName(QStringLiteral("PopupMenu3"));
    trayBackgroundAction = item(trayMenu, "Inbackground2", "In background", {}, true);
    trayPreferencesAction = item(trayMenu, "Preferences2", "Dbase Preferences");
    trayHidePanelAction = item(trayMenu, "HideControlPanel2", "Hide Control Panel", {}, true);
    trayStayOnTopAction = item(trayMenu, "Stayontop1", "Stay On Top", {}, true);
    trayMenu->addSeparator();
    trayAboutAction = item(trayMenu, "About2", "About");
    trayExitAction = item(trayMenu, "Exit1", "Exit");

    bandMenu = new QMenu(this);
    bandMenu->setObjectName(QStringLiteral("PopupMenu4"));
    bandChartBandAction = item(bandMenu, "bandChartBandAction", "Band chart");

    // The result grid's and the class limit's shortcuts work while the focus is
    // inside them; the window's anywhere in the window, its hidden item included.
    for (QAction *a : gridMenu->actions()) {
        if (a->isSeparator()) continue;
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        resultGrid->addAction(a);
        classLimitGroup->addAction(a);
    }
    for (QAction *a : panelMenu->actions()) {
        if (a->isSeparator() || a == objectsAction) continue;
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // A hidden menu item's shortcut does not fire: a twin outside the menu carries it.
    auto *objectskey = new QAction(this);
    objectskey->setObjectName(QStringLiteral("Objects1Key"));
    objectskey->setShortcut(objectsAction->shortcut());
    objectskey->setShortcutContext(Qt::WindowShortcut);
    addAction(objectskey);
    connect(objectskey, &QAction::triggered, this, guarded([this] { showWidgetBrowser(); }));

    // Context menus. From the keyboard the grid's opens at its current cell.
    connect(gridMenu, &QMenu::aboutToShow, this,
            guarded([this] { favouriteStations->followCurrentRow(); }));
    openMenuOnRequest(resultGrid, gridMenu, [this] { return currentCellMenuPlace(); });
    openMenuOnRequest(classLimitGroup, gridMenu);
    openMenuOnRequest(this, panelMenu);
    openMenuOnRequest(controlPanel, panelMenu);
    openMenuOnRequest(bandSelector, bandMenu);

    trayIcon = new QSystemTrayIcon(programIcon(), this);
    trayIcon->setObjectName(QStringLiteral("TrayIcon1"));
    trayIcon->setToolTip(QStringLiteral("Ondalis"));
    trayIcon->setContextMenu(trayMenu);
    setWindowIcon(programIcon());

    focusTimer = new QTimer(this);
    focusTimer->setObjectName(QStringLiteral("Timer1"));
    focusTimer->setInterval(100);
    backgroundModeTimer = new QTimer(this);
    backgroundModeTimer->setObjectName(QStringLiteral("Timer3"));
    backgroundModeTimer->setInterval(200);
}

// ---- control panel --------------------------------------------------------------

namespace {
constexpr int kPanelFoot = 550;      // the top of the status lines at the panel's foot
constexpr int kStatusHeight = 17;    // the receiver link's status line
constexpr int kSeasonHeight = 34;    // the season's line, two lines of text
constexpr int kMinimumHeight = 585;  // the window's while the panel is shown
}  // namespace

int MainWindow::panelMinimumHeight() const {
    // With both lines at the foot, the window keeps the lower one whole.
    const bool both = receiverConnection && scheduleWatch &&
                      receiverConnection->statusLabel->isVisibleTo(controlPanel) &&
                      scheduleWatch->seasonStatusLabel->isVisibleTo(controlPanel);
    return both ? std::max(kMinimumHeight,
                           controlPanel->y() + kPanelFoot + kStatusHeight + kSeasonHeight)
                : kMinimumHeight;
}

void MainWindow::layOutPanelFoot() {
    const bool receiver =
        receiverConnection && receiverConnection->statusLabel->isVisibleTo(controlPanel);
    if (!scheduleWatch) return;
    scheduleWatch->seasonStatusLabel->setGeometry(
        10, receiver ? kPanelFoot + kStatusHeight : kPanelFoot, 190, kSeasonHeight);
    if (controlPanel->isVisibleTo(this)) {
        setMinimumHeight(boundedMinimumHeight());
        placePanel();
    }
}

void MainWindow::applyHidePanel() {
    const bool visible = !hidePanelAction->isChecked();
    controlPanel->setVisible(visible);
    if (visible) {
        resultGrid->move(169, resultGrid->y());
        resultGrid->resize(std::max(0, width() - 173), resultGrid->height());
        setMinimumHeight(boundedMinimumHeight());
        // The grid goes beside the panel at once rather than at the next resize,
        // where it would cover the panel's right part until then.
        onResized();
        return;
    }
    setMinimumHeight(0);
    resultGrid->move(0, resultGrid->y());
    // A damaged geometry is as if none were stored.
    if (const auto stored = readDefaultWindowSize(ini)) {
        if (const auto g = saneWindowGeometry(*stored, windowLimits(this))) placeFrame(*g);
    }
    scheduleWatch->address = readScheduleAddress(ini);
    resultGrid->resize(std::max(0, width() - 4), resultGrid->height());
    resultGrid->move(2, resultGrid->y());
}

void MainWindow::onTrayHidePanel() {
    // Setting a mark from code does not send triggered, the signal the menu handlers listen to, so
    // the change has to be applied by a call of its own.
    hidePanelAction->setChecked(trayHidePanelAction->isChecked());
    applyHidePanel();
}

int MainWindow::boundedMinimumHeight() const {
    // On a screen lower than the panel (a small screen, or a large scale
    // factor) the window fits the screen and the panel scrolls instead.
    const QScreen *shown = screen();
    if (!shown) return panelMinimumHeight();
    const int frame = std::max(0, frameGeometry().height() - height());
    return std::max(100,
                    std::min(panelMinimumHeight(), shown->availableGeometry().height() - frame));
}

void MainWindow::placePanel() {
    const int ch = height();
    const int needed = panelMinimumHeight();
    const bool scrolls = !controlPanel->isHidden() && ch < needed;
    if (!scrolls) {
        if (panelScrollBar) panelScrollBar->hide();
        controlPanel->setGeometry(controlPanel->x(), 8, controlPanel->width(), ch);
        return;
    }
    if (!panelScrollBar) {
        panelScrollBar = new QScrollBar(Qt::Vertical, this);
        panelScrollBar->setObjectName(QStringLiteral("panelScrollBar"));
        connect(panelScrollBar, &QScrollBar::valueChanged, this, [this](int) { placePanel(); });
    }
    const int width = panelScrollBar->sizeHint().width();
    panelScrollBar->setRange(0, needed - ch);
    panelScrollBar->setPageStep(ch);
    // Beside the panel: over it, it would hide the panel's right column.
    panelScrollBar->setGeometry(controlPanel->x() + controlPanel->width(), 8, width,
                                std::max(0, ch - 8));
    panelScrollBar->show();
    panelScrollBar->raise();
    controlPanel->setGeometry(controlPanel->x(), 8 - panelScrollBar->value(), controlPanel->width(),
                              needed);
}

void MainWindow::onResized() {
    const int ch = height(), cw = width();
    placePanel();
    int gw, gl;
    if (!controlPanel->isHidden()) {
        // The grid beside the panel and the panel's scroll bar while it shows.
        const int bar = panelScrollBar && !panelScrollBar->isHidden() ? panelScrollBar->width() : 0;
        gw = cw - controlPanel->x() - controlPanel->width() - bar - 2;
        gl = controlPanel->x() + controlPanel->width() + bar + 2;
    } else {
        gw = cw - 4;
        gl = 2;
    }
    resultGrid->setGeometry(gl, resultGrid->y(), std::max(0, gw), std::max(0, ch - 4));
    if (hidePanelAction->isChecked()) {
        writeDefaultWindowSize(
            ini, WindowGeometry{x() - copyOffset_.x(), y() - copyOffset_.y(), width(), height()});
        try {
            ini.save();
        } catch (const std::exception &) {
            // The geometry is written again at the next resize and at close.
        }
    }
}

// ---- window modes ---------------------------------------------------------------

void MainWindow::setSystemMenu(bool on) {
    systemMenu_ = on;
    applyWindowFlags();
}

void MainWindow::applyWindowFlags() {
    Qt::WindowFlags f = Qt::Window;
    if (stayOnTop_) f |= Qt::WindowStaysOnTopHint;
    if (noBorder_) {
        f |= Qt::FramelessWindowHint;
    } else if (!borderIcons_) {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    } else if (!systemMenu_) {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint;
    }
    // Qt fills in the title bar's buttons once the window exists, so the
    // window's own flags never equal these: compare with what was last asked.
    // Setting flags makes the window anew, which costs it the activation.
    if (f == requestedFlags_) return;
    const bool visible = isVisible();
    const bool active = isActiveWindow();
    const QPoint place = framePlace();
    requestedFlags_ = f;
    setWindowFlags(f);
    // Qt keeps counting the old frame's edges for a while: a window without
    // a frame is placed directly.
    if (f & Qt::FramelessWindowHint) {
        setGeometry(QRect(place, size()));
        pendingFramePlace_.reset();
    } else {
        move(place);
        // Until the window manager has framed it anew, Qt counts no frame and
        // the window itself lands at place, its title bar above it: the frame
        // goes to place once its edges are known.
        pendingFramePlace_ = place;
    }
    if (visible) show();
    if (active) activateWindow();
}

void MainWindow::keepFrameAtPendingPlace() {
    if (!pendingFramePlace_ || frameGeometry() == geometry()) return;  // no frame known yet
    const QPoint place = *pendingFramePlace_;
    pendingFramePlace_.reset();
    if (frameGeometry().topLeft() != place) move(place);
}

QPoint MainWindow::framePlace() const {
    // Without a frame the window's place is its client area's corner; with one it is the frame's
    // corner, which is what move() takes.
    return requestedFlags_.testFlag(Qt::FramelessWindowHint) ? geometry().topLeft() : pos();
}

void MainWindow::setBorderIcons(bool on) {
    borderIcons_ = on;
    applyWindowFlags();
}

void MainWindow::setStayOnTop(bool on, bool noborder) {
    stayOnTop_ = on;
    noBorder_ = noborder;
    applyWindowFlags();
}

void MainWindow::applyStayOnTop() {
    if (stayOnTopAction->isChecked()) {
        // Set directly rather than through setBorderIcons(), which would apply the flags at once:
        // this way both switches change together and the window is made anew once, not twice.
        borderIcons_ = false;
        setStayOnTop(true, true);
        setWindowTitle(QString());
    } else {
        borderIcons_ = true;
        setStayOnTop(false, false);
        setWindowTitle(normalTitle());
    }
}

void MainWindow::onTrayStayOnTop() {
    stayOnTopAction->setChecked(trayStayOnTopAction->isChecked());
    applyStayOnTop();
}

void MainWindow::applyTrayIcon() {
    trayIcon->setVisible(trayIconAction->isChecked());
}

void MainWindow::onTrayIconClicked() {
    if (isVisible()) {
        // To the front: on top for a moment, then as the tray menu's mark says.
        setStayOnTop(true, noBorder_);
        if (!trayStayOnTopAction->isChecked()) setStayOnTop(false, noBorder_);
        raise();
        activateWindow();
        return;
    }
    // The window is still hidden here, so its flags and title are settled before show() makes it
    // appear.
    setBorderIcons(true);
    setWindowTitle(normalTitle());
    show();
    raise();
    activateWindow();
}

void MainWindow::applyBackgroundMode() {
    trayBackgroundAction->setChecked(backgroundAction->isChecked());
    if (!backgroundAction->isChecked()) {
        setBorderIcons(true);
        setWindowTitle(normalTitle());
        show();
    } else if (frequencyService->running()) {
        setBorderIcons(false);
        setWindowTitle(QString());
        hide();
    }
    // A copy that does not serve is never hidden.
}

void MainWindow::onTrayBackground() {
    // Qt has already flipped the tray's own mark on the click. The panel's mark is flipped here,
    // and applyBackgroundMode() then copies it over the tray's.
    backgroundAction->setChecked(!backgroundAction->isChecked());
    applyBackgroundMode();
}

void MainWindow::closeOrGoToBackground() {
    if (!frequencyService->running()) {
        close();
        return;
    }
    backgroundAction->setChecked(true);
    applyBackgroundMode();
}

void MainWindow::applyLock() {
    nowButton->setEnabled(!lockBox->isChecked());
    findButton->setEnabled(!lockBox->isChecked());
    // The menu item's mark shows the box however it changed (a click, K, the
    // menu), so that the next click on the item does what its mark says.
    lockAction->setChecked(lockBox->isChecked());
}

void MainWindow::lockFromMenu() {
    // A real change makes the box send toggled, which runs applyLock(); nothing more is needed
    // here. applyLock() setting the item's mark in turn ends there, as the item is connected by
    // triggered.
    lockBox->setChecked(lockAction->isChecked());
}

void MainWindow::chooseColors() {
    if (!colorChooser) return;
    // The colours are taken over only on OK; any other answer leaves the fields and the window as
    // they are.
    if (colorChooser->exec() != mrOk) return;
    windowColor = colorChooser->backgroundColor();
    fontColor = colorChooser->textColor();
    applyColors();
}

void MainWindow::showAbout() {
    if (aboutBox) aboutBox->show();
}

void MainWindow::exitFromTray() {
    close();
}

void MainWindow::exitProgram() {
    close();
}

// ---- timers ---------------------------------------------------------------------

void MainWindow::takeFocusForServer() {
    // Stopped first, or the activation would be repeated ten times a second.
    focusTimer->stop();
    activateWindow();
}

void MainWindow::runDatabasePreferences() {
    importFlow->run();
}

void MainWindow::closeAfterImport() {
    importFlow->closeTimer->stop();
    session().log.logClosingAfterImport();
    session().log.close();
    close();
}

void MainWindow::applyStartUpBackgroundMode() {
    backgroundModeTimer->stop();
    applyBackgroundMode();
    // The tray copy keeps its mark.
    backgroundAction->setChecked(false);
}

// ---- wiring ---------------------------------------------------------------------

void MainWindow::connectHandlers() {
    const auto on = [this](QAction *a, void (MainWindow::*handler)()) {
        connect(a, &QAction::triggered, this, guarded([this, handler] { (this->*handler)(); }));
    };
    const auto click = [this](QPushButton *b, void (MainWindow::*handler)()) {
        connect(b, &QPushButton::clicked, this, guarded([this, handler] { (this->*handler)(); }));
    };

    click(nowButton, &MainWindow::showOnAirNow);
    click(findButton, &MainWindow::findStations);
    click(whenButton, &MainWindow::showWhenAnalysis);
    click(clearButton, &MainWindow::clearQueryFields);
    click(doneButton, &MainWindow::closeOrGoToBackground);
    click(nextButton, &MainWindow::showStartingSoon);
    // Enter in a query field presses "Find", as a form's default button; a
    // disabled button (the grid locked) ignores it.
    for (QLineEdit *field :
         {timeEdit, languageEdit, ituEdit, nameEdit, lowLimitEdit, highLimitEdit})
        connect(field, &QLineEdit::returnPressed, findButton, &QPushButton::click);
    connect(lowLimitEdit, &QLineEdit::textChanged, this,
            guarded([this](const QString &) { onLowLimitEdited(); }));
    // After the low limit's own handler, which may copy it into the high limit.
    for (QLineEdit *limit : {lowLimitEdit, highLimitEdit})
        connect(limit, &QLineEdit::textChanged, this,
                guarded([this](const QString &) { followBandOfLimits(); }));
    connect(bandSelector, &QComboBox::activated, this,
            guarded([this](int index) { onBandSelected(index); }));
    connect(lockBox, &QCheckBox::toggled, this, guarded([this](bool) { applyLock(); }));

    on(sortAction, &MainWindow::sortCurrentColumn);
    on(searchAction, &MainWindow::openSearch);
    on(extractAction, &MainWindow::openExtract);
    on(removeAction, &MainWindow::openRemove);
    on(saveAction, &MainWindow::saveStationList);
    on(saveDelimitedAction, &MainWindow::saveStationListDelimited);
    on(printAction, &MainWindow::printStationList);
    on(translateAction, &MainWindow::translateCurrentColumn);
    on(backTranslateAction, &MainWindow::backTranslateCurrentColumn);

    on(backgroundAction, &MainWindow::applyBackgroundMode);
    on(stayOnTopAction, &MainWindow::applyStayOnTop);
    on(trayIconAction, &MainWindow::applyTrayIcon);
    on(hidePanelAction, &MainWindow::applyHidePanel);
    on(lockAction, &MainWindow::lockFromMenu);
    on(preferencesAction, &MainWindow::runDatabasePreferences);
    on(bandsSetupAction, &MainWindow::runBandsSetup);
    on(bandChartAction, &MainWindow::showBandChart);
    on(bandChartBandAction, &MainWindow::showBandChart);
    on(colorsAction, &MainWindow::chooseColors);
    on(aboutAction, &MainWindow::showAbout);
    on(exitAction, &MainWindow::exitProgram);
    on(objectsAction, &MainWindow::showWidgetBrowser);

    on(trayBackgroundAction, &MainWindow::onTrayBackground);
    on(trayPreferencesAction, &MainWindow::runDatabasePreferences);
    on(trayHidePanelAction, &MainWindow::onTrayHidePanel);
    on(trayStayOnTopAction, &MainWindow::onTrayStayOnTop);
    on(trayAboutAction, &MainWindow::showAbout);
    on(trayExitAction, &MainWindow::exitFromTray);

    connect(trayIcon, &QSystemTrayIcon::activated, this,
            guarded([this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) onTrayIconClicked();
            }));
    connect(focusTimer, &QTimer::timeout, this, guarded([this] { takeFocusForServer(); }));
    connect(backgroundModeTimer, &QTimer::timeout, this,
            guarded([this] { applyStartUpBackgroundMode(); }));

    // The result grid.
    resultGrid->setOnDrawCell([this](int col, int row, const QRect &rect, bool selected) {
        drawResultCell(col, row, rect, selected);
    });
    connect(resultGrid, &GridView::dblClick, this, guarded([this] { onResultDoubleClicked(); }));
    connect(resultGrid, &GridView::keyDown, this,
            guarded([this](int key, Qt::KeyboardModifiers m) { onResultKeyDown(key, m); }));
    connect(resultGrid, &GridView::mouseDown, this,
            guarded([this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &pos) {
                onResultMouseDown(b, pos);
            }));
    connect(resultGrid, &GridView::headingClicked, this,
            guarded([this](int col) { onResultHeadingClicked(col); }));
    connect(resultGrid, &GridView::mouseWheelDown, this, guarded([this] { onResultWheelDown(); }));
    connect(resultGrid, &GridView::mouseWheelUp, this, guarded([this] { onResultWheelUp(); }));
    connect(resultGrid, &GridView::rowMoved, this,
            guarded([this](int from, int to) { onResultRowMoved(from, to); }));

    // Double clicks on the search fields, dragging on the panel, and the key
    // preview: the window sees every key before the focused control.
    languageEdit->installEventFilter(this);
    ituEdit->installEventFilter(this);
    controlPanel->installEventFilter(this);
    qApp->installEventFilter(this);
}

QPoint MainWindow::currentCellMenuPlace() const {
    const QRect shown(resultGrid->viewport()->mapTo(resultGrid, QPoint(0, 0)),
                      resultGrid->viewport()->size());
    const QRect cell = resultGrid->cellRect(resultGrid->col(), resultGrid->row()) & shown;
    return resultGrid->mapToGlobal(cell.isEmpty() ? shown.topLeft() : cell.bottomLeft());
}

void MainWindow::showDesktopNotice(const std::string &title, const std::string &text) {
    session_.log.write("favourites: " + title + " - " + text);
    ondalis::showDesktopNotice(trayIcon, toQString(title), toQString(text));
}

}  // namespace ondalis
