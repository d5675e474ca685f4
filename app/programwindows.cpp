#include "programwindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "contextmenus.h"
#include "mainwindow.h"

// The other windows, in the order they are created.
#include <QComboBox>

#include "aboutdialog.h"
#include "bandchartwindow.h"
#include "bandswindow.h"
#include "base/programinfo.h"
#include "bookmarkexportdialog.h"
#include "bookmarkexporter.h"
#include "citycoordtable.h"
#include "codetableeditor.h"
#include "colorsdialog.h"
#include "confirmdialog.h"
#include "databaseprefsdialog.h"
#include "downloadsetupdialog.h"
#include "errorreport.h"
#include "fonts.h"
#include "gridview.h"
#include "handler.h"
#include "itucodepicker.h"
#include "latin1.h"
#include "listenerplaces.h"
#include "locationdialog.h"
#include "logentrydialog.h"
#include "logwindow.h"
#include "mapflow.h"
#include "mapwindow.h"
#include "receiverconnection.h"
#include "receiverlinkdialog.h"
#include "receptionlogger.h"
#include "schedulediffdialog.h"
#include "schedulewatch.h"
#include "searchwindow.h"
#include "settings/dbprefs.h"
#include "summarywindow.h"
#include "waitwindow.h"
#include "whenwindow.h"
#include "widgetbrowser.h"

namespace ondalis {

WaitWindow *importWaitWindow = nullptr;
SearchWindow *searchWindow = nullptr;
WhenWindow *whenWindow = nullptr;
DatabasePrefsDialog *databasePrefsDialog = nullptr;
AboutDialog *aboutBox = nullptr;
ItuCodePicker *ituCodePicker = nullptr;
DownloadSetupDialog *dbSetupDialog = nullptr;
BandsWindow *bandsWindow = nullptr;
CityCoordTable *cityCoordinatesTable = nullptr;
SummaryWindow *summaryWindow = nullptr;
ColorsDialog *colorChooser = nullptr;
ConfirmDialog *confirmDialog = nullptr;
ScheduleDiffDialog *scheduleDiffDialog = nullptr;
CodeTableEditor *codeTableEditor = nullptr;
WidgetBrowser *widgetBrowser = nullptr;
BandChartWindow *bandChartWindow = nullptr;
MapWindow *mapWindow = nullptr;
ReceiverLinkDialog *receiverLinkDialog = nullptr;
BookmarkExportDialog *bookmarkExportDialog = nullptr;
LocationDialog *locationDialog = nullptr;
LogEntryDialog *logEntryDialog = nullptr;
LogWindow *logWindow = nullptr;

namespace {
// Held inside a function, the list is constructed at its first use and does not depend on the
// order in which static objects of other source files are set up.
std::vector<QWidget *> &createdWindows() {
    static std::vector<QWidget *> list;
    return list;
}

// Takes the global by reference, so the window's type follows from the pointer and the global is
// set before the call returns. While the constructor of W runs, the global still has its previous
// value. The list entry is what gets the window deleted, even after a later call has put another
// window into the same global.
template <typename W, typename... A>
W *makeWindow(W *&global, A &&...args) {
    global = new W(std::forward<A>(args)...);
    createdWindows().push_back(global);
    return global;
}
}  // namespace

void reportStartUpProblem(const std::string &problem) {
    if (problem.empty()) return;
    QTimer::singleShot(0, mainWindow, [text = toQString(problem)] { reportError(text); });
}

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Ondalis"));
    installFontSubstitutes();
    // The desktop entry, for the window's icon and name on Wayland.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    // The program ends when the main window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    openMenusWithShiftF10();
}

MainWindow *createWindows(std::vector<std::string> args) {
    auto *main = new MainWindow(std::move(args));
    makeWindow(importWaitWindow, WaitWindow::Use::Import);
    makeWindow(searchWindow);
    makeWindow(whenWindow);
    makeWindow(databasePrefsDialog, main->session().zoneOffset);
    makeWindow(aboutBox);
    makeWindow(ituCodePicker);
    makeWindow(dbSetupDialog);
    // The address the user set, not the field's first text, once there is one.
    dbSetupDialog->urlEdit->setText(toQString(
        downloadFieldAddress(main->scheduleWatch->address, toLatin1(defaultDownloadUrl()))));
    // A second ITU picker replaces the first in the global; the first stays
    // alive, unnamed, until the end.
    makeWindow(ituCodePicker);
    makeWindow(bandsWindow, main->bandSelector);
    makeWindow(cityCoordinatesTable);
    makeWindow(summaryWindow);
    makeWindow(colorChooser);
    makeWindow(confirmDialog);
    makeWindow(scheduleDiffDialog);
    makeWindow(codeTableEditor);
    makeWindow(widgetBrowser);
    makeWindow(bandChartWindow);
    makeWindow(mapWindow);
    makeWindow(receiverLinkDialog, main->receiverConnection->link());
    makeWindow(bookmarkExportDialog);
    makeWindow(locationDialog);
    makeWindow(logEntryDialog);
    makeWindow(logWindow);

    searchWindow->setGrid(main->resultGrid->grid());
    searchWindow->keepAbove(main);
    searchWindow->setRowsChanged([main](bool undone) { main->showRowsLeft(undone); });
    codeTableEditor->setConfirmDialog(confirmDialog);
    cityCoordinatesTable->setConfirmDialog(confirmDialog);
    cityCoordinatesTable->setCodeTableEditor(codeTableEditor);
    widgetBrowser->setWindowSource(programWindows);
    // The summary shows for a moment without taking the keyboard from the window.
    summaryWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    summaryWindow->setSource([main] { return main->summaryInput(); });
    colorChooser->setSource([main] { return WindowColors{main->windowColor, main->fontColor}; });
    // "TCP Setup" closed with "Done" gives the schedule address.
    databasePrefsDialog->onScheduleAddress(
        [main](const std::string &address) { main->scheduleWatch->address = address; });
    main->receiverConnection->dialog = receiverLinkDialog;
    main->bookmarkExporter->dialog = bookmarkExportDialog;
    main->mapFlow->window = mapWindow;
    main->listenerPlaces->dialog = locationDialog;
    locationDialog->onSitesImported = [main] { main->listenerPlaces->forgetSites(); };
    main->receptionLogger->entryDialog = logEntryDialog;
    main->receptionLogger->window = logWindow;
    cityCoordinatesTable->onUseAsLocation = [main](const std::string &city) {
        main->listenerPlaces->useCity(city);
    };
    // The pictures' "now" lines follow the main window's clock.
    whenWindow->nowMinute = [main]() -> std::optional<int> { return main->utcMinuteNow(); };
    bandChartWindow->setSources(
        BandChartWindow::Sources{[main] { return main->panelChartLimits(); },
                                 [main] { return main->decodeLanguageBox->isChecked(); },
                                 [main]() -> std::optional<int> { return main->utcMinuteNow(); },
                                 &main->session().translators.cls,
                                 &main->session().translators.lang,
                                 &main->session().log,
                                 {},
                                 [main] { return main->chartLikelihood(); }});
    QObject::connect(main->listenerPlaces, &ListenerPlaces::placeChanged, bandChartWindow,
                     handler([] { bandChartWindow->placeChanged(); }));
    bandChartWindow->onBroadcastClicked = [main](const ChartBroadcast &b) {
        main->listBroadcastFrequency(b);
    };
    return main;
}

// Returns a fresh list, empty while there is no main window. The 17 makeWindow calls fill 16
// globals, as the ITU picker is made twice, so with the main window and its wait window the full
// list has 19 entries.
std::vector<QWidget *> programWindows() {
    std::vector<QWidget *> list;
    if (!mainWindow) return list;
    list.push_back(mainWindow);
    // The query's wait window comes with the main window's start-up.
    if (mainWindow->queryWaitWindow) list.push_back(mainWindow->queryWaitWindow);
    list.insert(list.end(), createdWindows().begin(), createdWindows().end());
    return list;
}

void destroyWindows() {
    if (mainWindow && mainWindow->receiverConnection)
        mainWindow->receiverConnection->dialog = nullptr;
    if (mainWindow && mainWindow->bookmarkExporter) mainWindow->bookmarkExporter->dialog = nullptr;
    if (mainWindow && mainWindow->mapFlow) mainWindow->mapFlow->window = nullptr;
    if (mainWindow && mainWindow->listenerPlaces) mainWindow->listenerPlaces->dialog = nullptr;
    if (mainWindow && mainWindow->receptionLogger) {
        mainWindow->receptionLogger->entryDialog = nullptr;
        mainWindow->receptionLogger->window = nullptr;
    }
    auto &list = createdWindows();
    while (!list.empty()) {
        delete list.back();
        list.pop_back();
    }
    importWaitWindow = nullptr;
    searchWindow = nullptr;
    whenWindow = nullptr;
    databasePrefsDialog = nullptr;
    aboutBox = nullptr;
    ituCodePicker = nullptr;
    dbSetupDialog = nullptr;
    bandsWindow = nullptr;
    cityCoordinatesTable = nullptr;
    summaryWindow = nullptr;
    colorChooser = nullptr;
    confirmDialog = nullptr;
    scheduleDiffDialog = nullptr;
    codeTableEditor = nullptr;
    widgetBrowser = nullptr;
    bandChartWindow = nullptr;
    mapWindow = nullptr;
    receiverLinkDialog = nullptr;
    bookmarkExportDialog = nullptr;
    locationDialog = nullptr;
    logEntryDialog = nullptr;
    logWindow = nullptr;
    delete mainWindow;
}

}  // namespace ondalis
