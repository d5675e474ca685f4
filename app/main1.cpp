// The main window's start-up, activation and close.
#include "main1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "bandfile.h"
#include "errorreport.h"
#include "formplace.h"
#include "freqsocketserver.h"
#include "latin1.h"
#include "mygrid.h"
#include "radiogroup.h"
#include "routines2.h"
#include "tcolor.h"
#include "wait1.h"

TMainFormTN *MainFormTN = nullptr;

TMainFormTN::TMainFormTN(std::vector<std::string> args, QWidget *parent)
    : QWidget(parent, Qt::Window), args_(std::move(args)) {
    MainFormTN = this;
    setmainform(this);
    setObjectName(QStringLiteral("MainFormTN"));
    setFocusPolicy(Qt::ClickFocus);
    resize(800, 600);
    createpanel();
    createmenus();
    connecthandlers();
    built_ = true;
    FormCreate();
}

TMainFormTN::~TMainFormTN() {
    qApp->removeEventFilter(this);
    // The server's handlers reach into this window: it goes first.
    delete ServerSocket1;
    ServerSocket1 = nullptr;
    if (MainFormTN == this) MainFormTN = nullptr;
}

QString TMainFormTN::normaltitle() const {
    return serverRunning ? QStringLiteral("Ondalis  --- Server --- ") : QStringLiteral("Ondalis");
}

void TMainFormTN::FormCreate() {
    // 1. Sort directions, import state and server flags start cleared.
    sortDirections = initialSortDirections();
    importGuard = false;
    pendingSchedule.clear();
    serverRunning = false;
    frontRequest = false;
    setWindowTitle(QStringLiteral("Ondalis"));

    // 2. The diagnostic log (a second running copy moves on to ondalis1.dia...).
    log.open(programdir());

    // 3. The "Finding" window of the query.
    Sortwait = new TSortwait(this);

    // 4. The settings.
    ini.open(programdir() + "ondalis.ini");
    const Settings s = loadSettings(ini);
    serveraddress_ = s.serverAddress;
    serverport_ = s.serverPort;

    // 5. The control panel, with the panel-hidden geometry when it is hidden.
    Hidecontrolpanel1->setChecked(s.hidePanel);
    Hidecontrolpanel1Click();

    // 6. The window's own size and place win over the panel-hidden geometry.
    resize(s.width, s.height);
    move(s.left, s.top);
    FormResize();

    // 7. Zone offset in hours.
    zoneOffset = -utcbias() / 60;

    // 8. Query options.
    CheckBox2->setChecked(s.languagesDecoded);
    CheckBox3->setChecked(s.ituDecoded);
    CheckBox1->setChecked(s.mostProbable);

    // 9. Tray icon and colours.
    rayicon1->setChecked(s.trayIcon);
    color = s.color;
    fontColor = s.fontColor;
    applycolors();
    rayicon1Click();

    // 10. Stay on top.
    Stauontop1->setChecked(s.stayOnTop);
    Stauontop1Click();

    // 11. Background mode: only the mark now, Timer3 applies it.
    Inbackground1->setChecked(s.inBackground);

    // 12. Database and schedule address.
    databaseName = programdir() + std::string(kDatabaseName);
    scheduleAddress = s.scheduleAddress;

    // 13. The band file's first-run default becomes the working file.
    placebandfile(programdir());

    // 14. The result grid: heading row, column widths, column 0 always 30.
    setupResultGrid(Stringgrid1->grid());
    for (int c = 0; c < kResultColumns; ++c)
        Stringgrid1->setColWidths(c, s.columnWidths[static_cast<std::size_t>(c)]);
    Stringgrid1->setColWidths(0, 30);

    // 15. The country class table.
    checkClassTable(programdir(), log);

    // 16. The command line is looked at on the first activation.
    firstActivation = true;

    // 17. The reference time.
    Edit1->setText(toQString(utcnowtext(zoneOffset, clock)));

    // 18. The translators. A list that cannot be loaded is logged and reported;
    // start-up goes on, as nothing below depends on the code lists.
    const std::vector<std::string> problems = loadMainTranslators(translators, programdir(), log);
    if (!problems.empty()) {
        QTimer::singleShot(0, this, [problems] {
            for (const std::string &p : problems) reporterror(toQString(p));
        });
    }

    // 19. The copy that holds the lock file serves frequency requests.
    if (lockfile.acquire(programdir())) {
        if (startserver() && !windowTitle().isEmpty()) {
            serverRunning = true;
            setWindowTitle(windowTitle() + QStringLiteral("  --- Server --- "));
        }
    }

    // 20. Files dropped on the window go to the import.
    setAcceptDrops(true);

    // 21. Only the serving copy keeps its tray icon.
    TrayIcon1->setVisible(TrayIcon1->isVisible() && serverRunning);

    // 22. The background mode 200 ms from now; the grid 2 pixels from the edge.
    Timer3->start();
    Stringgrid1->move(2, Stringgrid1->y());
}

// The frequency of the command line: the argument itself, or the first line of
// the file it names (a path holds "/" or "\"), its leading blanks and zeros
// removed. ok is false when the file cannot be read; Label5 then tells.
std::string TMainFormTN::commandlinefrequency(bool &ok) {
    ok = true;
    const std::string arg = cut255(args_.front());
    if (arg.find('/') == std::string::npos && arg.find('\\') == std::string::npos) return arg;
    std::ifstream f(arg, std::ios::binary);
    if (!f) {
        const int err = errno;
        ok = false;
        Label5->setText(
            toQString("Problem reading: " + arg + "  Error no. " + std::to_string(err)));
        Label5->resize(Label5->width(), std::max(17, Label5->heightForWidth(Label5->width())));
        Label5->show();
        return {};
    }
    std::string line;
    std::getline(f, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = cut255(line);
    const std::size_t start = line.find_first_not_of(" 0");
    return start == std::string::npos ? std::string() : line.substr(start);
}

void TMainFormTN::FormActivate() {
    // 1. The serving copy takes the focus a moment later.
    if (serverRunning) Timer1->start();
    // 2.
    Label5->hide();
    // 3. A frequency on the command line is queried once.
    if (!firstActivation || args_.empty()) return;
    firstActivation = false;
    bool ok = true;
    const std::string freq = commandlinefrequency(ok);
    if (!ok) return;
    // 4. - 6.
    Edit5->setText(toQString(freq));
    Edit6->setText(toQString(freq));
    Edit1->setText(toQString(utcnowtext(zoneOffset, clock)));
    startsearch();
}

void TMainFormTN::FormClose() {
    // 2. The server stops; whatever happens there, the settings are written.
    try {
        stopserver();
    } catch (const std::exception &) {
    }
    // 3.
    Settings s;
    for (int c = 0; c < kResultColumns; ++c)
        s.columnWidths[static_cast<std::size_t>(c)] = Stringgrid1->ColWidths(c);
    s.width = width();
    s.height = height();
    s.left = x();
    s.top = y();
    s.zoneOffset = zoneOffset;
    s.databaseName = databaseName;
    s.scheduleAddress = scheduleAddress;
    s.languagesDecoded = CheckBox2->isChecked();
    s.ituDecoded = CheckBox3->isChecked();
    s.mostProbable = CheckBox1->isChecked();
    s.trayIcon = rayicon1->isChecked();
    s.inBackground = Inbackground1->isChecked();
    s.stayOnTop = Stauontop1->isChecked();
    s.hidePanel = Hidecontrolpanel1->isChecked();
    s.color = color;
    s.fontColor = fontColor;
    // Where the server listens is not a window setting: keep what the file says.
    const Settings read = loadSettings(ini);
    s.serverAddress = read.serverAddress;
    s.serverPort = read.serverPort;
    saveSettings(ini, s);
    try {
        ini.save();
    } catch (const std::exception &e) {
        reporterror(e);
    }
    // 4.
    lockfile.release();
}

bool TMainFormTN::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate) {
        const bool r = QWidget::event(event);
        try {
            FormActivate();
        } catch (const std::exception &e) {
            reporterror(e);
        }
        return r;
    }
    return QWidget::event(event);
}

void TMainFormTN::closeEvent(QCloseEvent *event) {
    FormClose();
    TrayIcon1->hide();
    event->accept();
    emit closed();
}

void TMainFormTN::applycolors() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, tcolortoqcolor(color));
    pal.setColor(QPalette::WindowText, tcolortoqcolor(fontColor));
    setPalette(pal);
    setAutoFillBackground(true);
}
