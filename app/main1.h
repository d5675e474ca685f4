// TMainFormTN: the main window. The control panel on the left holds the query
// fields and buttons, the result grid fills the rest. The window keeps the
// settings, the diagnostic log, the translators, the lock file and the flags the
// other windows share; what the commands compute lives in the core (query,
// interference analysis, reports, column translation), the window only reads its
// controls into the core's inputs and shows the results.
//
// Start-up runs in the constructor, the settings are written back when the window
// closes. Handlers keep the names of the events they answer (BitBtn1Click,
// Stringgrid1DrawCell, ...) and are public, so that other windows and tests can
// run them as the user would.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "columntranslate.h"
#include "diaglog.h"
#include "inifile.h"
#include "lockfile.h"
#include "query.h"
#include "settings.h"
#include "stationdb.h"
#include "translators.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class FreqSocketServer;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class TMyGrid;
class TRadioGroup;
class TSortwait;
struct SummaryInput;

class TMainFormTN : public QWidget {
    Q_OBJECT
  public:
    // Runs the start-up. args are the command-line arguments after the program
    // name, as 8-bit text; the first one is a frequency or a file holding it.
    explicit TMainFormTN(std::vector<std::string> args = {}, QWidget *parent = nullptr);
    ~TMainFormTN() override;

    // ---- control panel ---------------------------------------------------------
    QGroupBox *GroupBox1;
    QLineEdit *Edit1;      // reference time (UTC)
    QLabel *Label10;       // "UTC"
    QLabel *Label12;       // "Query", shown by a server request
    QPushButton *BitBtn1;  // "Now"
    QPushButton *BitBtn2;  // "Find"
    QLabel *Label2;        // "Language"
    QLineEdit *Edit2;
    QCheckBox *CheckBox2;  // language "Decode"
    QLabel *Label1;        // "ITU"
    QLineEdit *Edit3;
    QCheckBox *CheckBox3;      // ITU "Decode"
    QCheckBox *CheckBox1;      // "Most Probable"
    TRadioGroup *RadioGroup1;  // "Class limit"
    QLabel *Label6;            // "Name"
    QLineEdit *Edit7;
    QLabel *Label3;  // "Low limit"
    QLabel *Label8;  // "Band"
    QLineEdit *Edit5;
    QComboBox *ComboBox1;  // band selector
    QLabel *Label4;        // "High limit"
    QLineEdit *Edit6;
    QPushButton *BitBtn3;  // "When"
    QLabel *Label7;        // "Found: "
    QCheckBox *CheckBox4;  // "Lock"
    QPushButton *BitBtn4;  // "Clear"
    QLabel *Label5;        // start-up messages
    QPushButton *Button1;  // "Done"
    QLineEdit *Edit4;      // hidden: carries text to the clipboard

    // ---- beside the panel ----------------------------------------------------
    TMyGrid *Stringgrid1;
    QLabel *Label9;  // "Reading"

    // ---- menus, tray icon, timers ----------------------------------------------
    QMenu *PopupMenu1;  // result grid and class limit
    QAction *Sort1, *Search1, *Extract1, *Remove1, *Save1, *Savedelimited1, *Print1, *ranslate1,
        *Backtrans1;
    QMenu *PopupMenu2;  // window and control panel
    QAction *Inbackground1, *Stauontop1, *rayicon1, *Hidecontrolpanel1, *Lock1, *Preferences1,
        *Bandssetup1, *Colors1, *About1, *Exit2, *Objects1;
    QMenu *PopupMenu3;  // tray icon
    QAction *Inbackground2, *Preferences2, *HideControlPanel2, *Stayontop1, *About2, *Exit1;
    QMenu *PopupMenu4;  // band selector (empty)
    QSystemTrayIcon *TrayIcon1;
    QTimer *Timer1;  // 100 ms: focus for the serving copy
    QTimer *Timer2;  // 5000 ms: closes the program after an import
    QTimer *Timer3;  // 200 ms: applies the background mode after start-up
    FreqSocketServer *ServerSocket1 = nullptr;  // the frequency server, when this copy made it

    // ---- state the other windows share -----------------------------------------
    DiagLog log;
    IniFile ini;
    MainTranslators translators;
    ColumnTranslator columntranslator;  // "Translate" and "Back Trans."
    SortDirections sortDirections = initialSortDirections();
    QuerySummary querySummary;  // the stations of the last query
    LocalClock clock = systemLocalMs;
    double zoneOffset = 0;
    std::string databaseName;     // current database file name
    std::string scheduleAddress;  // Database/Talu filename
    std::string pendingSchedule;  // a dropped schedule file waiting for the import
    bool importGuard = false;
    bool serverRunning = false;
    bool frontRequest = false;
    bool firstActivation = false;
    LockFile lockfile;          // locka.lkk: the copy that holds it serves
    int32_t color = -16777201;  // window colour as the settings keep it
    int32_t fontColor = 0;
    TSortwait *Sortwait = nullptr;  // the "Finding" window of the query

    // The caption when no mode empties it: "Ondalis", plus the server's mark.
    QString normaltitle() const;
    // The query inputs as the control panel holds them.
    QueryInputs queryinputs() const;
    // The summary window's view of the query controls.
    SummaryInput summaryinput() const;
    // The query context over this window's grid, translators and log.
    QueryContext querycontext();

    // ---- start-up, activation, close -----------------------------------------
    void FormCreate();
    void FormActivate();
    void FormClose();

    // ---- query ---------------------------------------------------------------
    void BitBtn1Click();  // Now
    void BitBtn2Click();  // Find
    void startsearch();
    void BitBtn4Click();  // Clear
    void Edit5Change();
    void ComboBox1Select(int index);
    void Sort1Click();
    void BitBtn3Click();  // When
    void Edit2DblClick();
    void Edit3DblClick();

    // ---- menus and modes ---------------------------------------------------------
    void Hidecontrolpanel1Click();
    void HideControlPanel2Click();
    void FormResize();
    void Stauontop1Click();
    void Stayontop1Click();
    void rayicon1Click();
    void TrayIcon1Click();
    void Inbackground1Click();
    void Inbackground2Click();
    void Button1Click();  // Done
    void Lock1Click();
    void CheckBox4Click();
    void Colors1Click();
    void Bandssetup1Click();
    void About1Click();
    void Objects1Click();
    void Search1Click();
    void Remove1Click();
    void Extract1Click();
    void Save1Click();
    void Savedelimited1Click();
    void Print1Click();
    void ranslate1Click();
    void Backtrans1Click();
    void Exit1Click();
    void Exit2Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    // The Dbase Preferences command (the schedule import): the preferences
    // window, then the conversion of the schedule file it names into dbase.lst,
    // and the program closes itself 5 seconds later. Guarded: while the window
    // is open, and from a conversion to the end of the program, a second run
    // only logs. A schedule file that cannot be read raises (IoError) after the
    // window is back as it was.
    void Preferences1Click();
    // A file dropped on the window: its path becomes the current database file
    // name and the pending schedule, then the Dbase Preferences command runs.
    void WMDropFiles(const std::string &path);

    // ---- keyboard and dragging ------------------------------------------------
    // A character key that reached the window (its key preview sees every key).
    void FormKeyPress(QChar key);
    void FormMouseDown(const QPoint &pos);
    void FormMouseMove(const QPoint &pos, Qt::KeyboardModifiers modifiers);
    void FormMouseUp();

    // ---- result grid ---------------------------------------------------------
    void Stringgrid1DrawCell(int col, int row, const QRect &rect, bool selected);
    void StringGrid1DblClick();
    void Stringgrid1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void StringGrid1MouseDown(Qt::MouseButton button, const QPoint &pos);
    void Stringgrid1MouseWheelDown();
    void Stringgrid1MouseWheelUp();
    void Stringgrid1RowMoved(int from, int to);

    // ---- frequency server ----------------------------------------------------
    // Sends the tuning message of a double click to the most recently accepted
    // open connection; true when it went out.
    bool sendtopeer(const std::string &message);
    // This copy made the server and a peer is connected.
    bool haspeer() const;
    // Starts the server on the address and port of the settings (Server/Address,
    // Server/Port); true when it listens. A server that cannot listen is logged.
    bool startserver();
    // Stops and destroys the server (at close).
    void stopserver();
    // The port the server listens on; 0 without a server.
    int serverport() const;
    // One request of a peer: the frequency into the limits, the window to the
    // front unless the marker is "I", "Now" as the button runs it; returns the
    // reply. A frequency that does not fit 32 bits is logged and answered
    // "- No Station Found -" without touching the window.
    std::string ServerSocket1ClientRead(const std::string &received);
    // A socket error: "errore" + code in the log, the grid yellow until the next
    // query.
    void ServerSocket1ClientError(int code);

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
    // The core's query over the inputs and the context the window hands it.
    using QueryRunner = std::function<QueryResult(QueryInputs &, QueryContext &)>;
    // The window's part of every query around the core's: the "Finding" window,
    // the grid kept from painting while it fills, "Found: ", the "Query" label,
    // and the Dbase Preferences command when there is no database.
    void runquery(const QueryRunner &run);
    // "Find" with the given query: the grid back to the window colour, then the
    // query.
    void find(const QueryRunner &run);
    // A request that asks for the window: out of background, restored, in front.
    void requestfront();
    // Takes the system menu (the close box) out of the frame or puts it back;
    // minimize and maximize stay.
    void setsystemmenu(bool on);
    // Drops of files, also on the window's controls.
    bool dragenter(QDragMoveEvent *event);
    bool drop(QDropEvent *event);
    void createpanel();
    void createmenus();
    void connecthandlers();
    void applycolors();
    // The window's frame: border icons, border and stay-on-top as the modes ask.
    void setbordericons(bool on);
    void setstayontop(bool on, bool noborder);
    void applywindowflags();
    void sortonheading(int col);
    // A click in the grid hands the current cell to a visible search window.
    void searchcell();
    void copytoclipboard(const std::string &text);
    std::string commandlinefrequency(bool &ok);

    std::vector<std::string> args_;
    bool dragging_ = false;
    QPoint drag0_;
    bool bordericons_ = true;
    bool systemmenu_ = true;
    bool stayontop_ = false;
    bool noborder_ = false;
    bool built_ = false;                       // the controls exist
    std::string serveraddress_ = "127.0.0.1";  // Server/Address
    int serverport_ = 22222;                   // Server/Port
};

// The main window once it exists.
extern TMainFormTN *MainFormTN;
