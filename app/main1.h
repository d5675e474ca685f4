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
    // The Dbase Preferences command (the schedule import). For now it only opens
    // the preferences window; the conversion is connected with the import.
    void Preferences1Click();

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

    // The frequency server's side of the window. Until the server is connected
    // they do nothing: no server starts, no peer is ever connected.
    // Sends the tuning message of a double click to the most recent connected
    // peer; true when it went out.
    bool sendtopeer(const std::string &message);
    // Whether a peer is connected.
    bool haspeer() const;
    // Starts the server (this copy holds the lock file); true when it listens.
    bool startserver();
    // Stops the server at close.
    void stopserver();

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
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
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
    bool stayontop_ = false;
    bool noborder_ = false;
    bool built_ = false;  // the controls exist
};

// The main window once it exists.
extern TMainFormTN *MainFormTN;
