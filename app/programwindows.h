// The program's windows. Each is created once, in a fixed order with the main
// window first, and kept for the whole run; the globals name them as the rest
// of the program refers to them. A window not created (in a test that builds
// only some of them) is null.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace ondalis {

class MainWindow;
class WaitWindow;
class SearchWindow;
class WhenWindow;
class DatabasePrefsDialog;
class AboutDialog;
class ItuCodePicker;
class DownloadSetupDialog;
class BandsWindow;
class CityCoordTable;
class SummaryWindow;
class ColorsDialog;
class ConfirmDialog;
class ScheduleDiffDialog;
class CodeTableEditor;
class WidgetBrowser;
class BandChartWindow;
class MapWindow;
class ReceiverLinkDialog;
class BookmarkExportDialog;
class LocationDialog;
class LogEntryDialog;
class LogWindow;

extern WaitWindow *importWaitWindow;
extern SearchWindow *searchWindow;
extern WhenWindow *whenWindow;
extern DatabasePrefsDialog *databasePrefsDialog;
extern AboutDialog *aboutBox;
extern ItuCodePicker *ituCodePicker;
extern DownloadSetupDialog *dbSetupDialog;
extern BandsWindow *bandsWindow;
extern CityCoordTable *cityCoordinatesTable;
extern SummaryWindow *summaryWindow;
extern ColorsDialog *colorChooser;
extern ConfirmDialog *confirmDialog;
extern ScheduleDiffDialog *scheduleDiffDialog;
extern CodeTableEditor *codeTableEditor;
extern WidgetBrowser *widgetBrowser;
extern BandChartWindow *bandChartWindow;
extern MapWindow *mapWindow;
// The "Receiver link" window, created after the others.
extern ReceiverLinkDialog *receiverLinkDialog;
// The "Export bookmarks" window, created last.
extern BookmarkExportDialog *bookmarkExportDialog;
extern LocationDialog *locationDialog;
// The reception log's "Log this" and "Log" windows.
extern LogEntryDialog *logEntryDialog;
extern LogWindow *logWindow;

// The application's names, fonts and quit rule, before any window is made. The
// windows' captions are their own texts exactly: no application name is added
// to them.
void setUpApplication();

// Creates every window in the program's order, the main window (with its
// start-up) first, and connects the windows that read each other. args are the
// command-line arguments after the program name. Returns the main window.
MainWindow *createWindows(std::vector<std::string> args);

// A start-up whose places could not all be made (settleStartUpPlaces): its
// message is shown over the main window as soon as the event loop runs. An
// empty problem shows nothing.
void reportStartUpProblem(const std::string &problem);

// Every window of the program in the order they were made, hidden ones
// included: the main window, its wait window, then the others.
std::vector<QWidget *> programWindows();

// Deletes the windows createWindows made, the main window last.
void destroyWindows();

}  // namespace ondalis
