// The main window driven as a user drives it: first start and the settings
// written at exit and read back, the command-line frequency, "Now", "Find",
// "Clear", the keyboard commands, the lock, "Most Probable", heading sorts,
// double clicks, the painting of the current row and the frequency limits, and
// the control panel hidden with its stored geometry.
//
// Every test runs in a program directory of its own: the data files of data/,
// the station database of tests/fixtures/mainwindow and nothing else.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/inifile.h"
#include "base/lockfile.h"
#include "base/numbertext.h"
#include "base/textroutines.h"
#include "databaseprefsdialog.h"
#include "errorreport.h"
#include "fonts.h"
#include "frequencyservice.h"
#include "gridview.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "programwindows.h"
#include "radiogroup.h"
#include "receiverconnection.h"
#include "schedulewatch.h"
#include "searchwindow.h"
#include "summarywindow.h"

using namespace ondalis;

namespace {

// The stations of the grid's rows, in order.
std::vector<std::string> stations(MainWindow *m) {
    std::vector<std::string> v;
    const GridModel &g = m->resultGrid->grid();
    for (int r = 1; r < g.rowCount(); ++r) v.push_back(trim(g.cell(2, r)));
    return v;
}

int count(const std::string &text, const std::string &what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

}  // namespace

// These windows serve no frequency requests (the server has tests of its own).
class TestMainWindow : public QObject, private MainWindowTest<OtherCopyHome> {
    Q_OBJECT

  private:
    // Creates every window, the main window first, as the program does.
    MainWindow *start(std::vector<std::string> args = {}) {
        m = createWindows(std::move(args));
        return m;
    }
    bool showActive() {
        m->show();
        m->activateWindow();
        return QTest::qWaitForWindowActive(m);
    }
    // A query for one frequency at noon (so the evening station is off the air).
    void query(const QString &low, const QString &high = {}) {
        m->timeEdit->setText(QStringLiteral("12:00:00"));
        m->lowLimitEdit->setText(low);
        m->highLimitEdit->setText(high.isEmpty() ? low : high);
        m->findStations();
    }
    QRect cellRect(int col, int row) const { return m->resultGrid->cellRect(col, row); }
    void clickHeading(int col) {
        QHeaderView *h = m->resultGrid->horizontalHeader();
        const int s = col - m->resultGrid->grid().fixedCols();
        const QPoint p(h->sectionViewportPosition(s) + h->sectionSize(s) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
    }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void firstStartUsesDefaultsAndWritesEveryKey();
    void firstStartWithoutDatabaseListsTheSample();
    void settingsReadBackAtTheNextStart();
    void columnWidthsAndColumnZero();
    void commandLineFrequency_data();
    void commandLineFrequency();
    void nowFindAndClear();
    void lowLimitCopiesIntoHighLimit();
    void bandSelectorFollowsTheLimits();
    void removeNumbersTheRowsAgainAndCountsThem();
    void receiverAndSeasonLinesEachHaveTheirPlace();
    void tabFollowsThePanelDownwards();
    void panelScrollsInAWindowLowerThanIt();
    void gridTextTakesTheChosenTextColour();
    void keysActOutsideTheQueryFields();
    void keysTypedIntoAFieldStayThereWhateverIsActive();
    void enterInAQueryFieldRunsFind();
    void keysInTheGridAppendOneEmptyRow();
    void queryShowsTheRowsFromTheRestoredTopRow();
    void lockKeepsTheGrid();
    void mostProbableKeepsTheStrongest();
    void headingClickSortsAndLogs();
    void headingEdgeDragSizesWithoutSorting();
    void cornerClickSortsOnFrequencyAndFlipsMostProbable();
    void doubleClickOnFrequencyAndStation();
    void printoutFitsThePrintableWidth();
    void savedReportsDateReadsOneWay();
    void paintingOfCurrentRowAndLimits();
    void hidingThePanelUsesTheStoredGeometry();
    void hidingThePanelWithoutGeometryKeepsTheWindow();
    void modesOfACopyWithoutServer();
    void draggingMovesAndShiftDraggingResizes();
};

void TestMainWindow::firstStartWithoutDatabaseListsTheSample() {
    QFile::remove(QString::fromStdString(home->file("dbase.lst")));
    start();
    QVERIFY(QFile::exists(QString::fromStdString(home->file("dbase.lst"))));
    QLabel *note = m->scheduleWatch->seasonStatusLabel;
    QVERIFY(note->isVisibleTo(m->controlPanel));
    QVERIFY(note->text().contains(QStringLiteral("sample")));
    QVERIFY(note->text().contains(QStringLiteral("Dbase Preferences")));
    // What is on the air now shows without a click.
    QTRY_VERIFY(m->resultGrid->rowCount() > 1);
    m->close();
    destroyWindows();
    m = nullptr;
    // Later starts leave a missing database missing: the sample came once.
    QFile::remove(QString::fromStdString(home->file("dbase.lst")));
    start();
    QVERIFY(!QFile::exists(QString::fromStdString(home->file("dbase.lst"))));
    QVERIFY(!m->scheduleWatch->seasonStatusLabel->isVisibleTo(m->controlPanel));
}

void TestMainWindow::firstStartUsesDefaultsAndWritesEveryKey() {
    start();
    QCOMPARE(m->width(), 800);
    QCOMPARE(m->height(), 600);
    QCOMPARE(m->pos(), QPoint(0, 0));
    QVERIFY(m->decodeLanguageBox->isChecked());
    QVERIFY(m->decodeItuBox->isChecked());
    QVERIFY(!m->mostProbableBox->isChecked());
    QVERIFY(!m->trayIconAction->isChecked());
    QVERIFY(!m->trayIcon->isVisible());
    QVERIFY(!m->stayOnTopAction->isChecked());
    QVERIFY(!m->controlPanel->isHidden());
    QCOMPARE(m->windowTitle(), QStringLiteral("Ondalis"));
    QCOMPARE(m->classLimitGroup->itemIndex(), 0);
    QCOMPARE(m->resultGrid->rowCount(), 1);
    QCOMPARE(m->resultGrid->cell(2, 0), std::string("Station"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                .match(m->timeEdit->text())
                .hasMatch());
    // The band file's first-run default became the working file.
    QVERIFY(QFile::exists(QString::fromStdString(home->file("bands.ini"))));
    QVERIFY(!QFile::exists(QString::fromStdString(home->file("bands.1st"))));
    QVERIFY(QFile::exists(QString::fromStdString(home->file("ondalis.dia"))));
    QVERIFY(showActive());
    // Framed, the window and its frame fit on the screen (the test screen is
    // 800 x 600 itself, the frame the platform's few pixels of border).
    const QRect screen = m->screen()->availableGeometry();
    QVERIFY(screen.contains(m->frameGeometry()));
    const QSize shown = m->size();
    QVERIFY(shown.width() >= 790 && shown.height() >= 590);
    std::vector<int> widths;
    for (int c = 0; c <= 10; ++c) widths.push_back(m->resultGrid->colWidth(c));
    m->close();

    IniFile ini(home->file("ondalis.ini"));
    const std::vector<std::pair<const char *, const char *>> keys{{"Appearance", "Hide panel"},
                                                                  {"Window", "W"},
                                                                  {"Window", "H"},
                                                                  {"Window", "Y"},
                                                                  {"Window", "X"},
                                                                  {"Languages", "Decoded"},
                                                                  {"ITU", "Decoded"},
                                                                  {"ITU", "Mostprobable"},
                                                                  {"Appearance", "Tray icon"},
                                                                  {"Appearance", "Color"},
                                                                  {"Appearance", "Font.Color"},
                                                                  {"Appearance", "Stay on top"},
                                                                  {"Appearance", "In background"},
                                                                  {"Database", "Talu filename"},
                                                                  {"Time Shift", "UTC"},
                                                                  {"Database", "Name"}};
    for (const auto &[section, key] : keys)
        QVERIFY2(ini.valueExists(section, key), (std::string(section) + "/" + key).c_str());
    for (int c = 0; c <= 10; ++c)
        QCOMPARE(ini.readInteger("Columns", "Col" + std::to_string(c), -1), widths[std::size_t(c)]);
    QCOMPARE(ini.readInteger("Window", "W", 0), shown.width());
    QCOMPARE(ini.readInteger("Window", "H", 0), shown.height());
    QCOMPARE(ini.readInteger("Window", "X", -1), 0);
    QCOMPARE(ini.readInteger("Window", "Y", -1), 0);
    QCOMPARE(ini.readString("Languages", "Decoded", ""), std::string("1"));
    QCOMPARE(ini.readString("ITU", "Mostprobable", ""), std::string("0"));
    QCOMPARE(ini.readInteger("Appearance", "Color", 0), -16777201);
    QCOMPARE(ini.readInteger("Appearance", "Font.Color", -1), 0);
    QCOMPARE(ini.readString("Database", "Name", ""), home->file("dbase.lst"));
    QVERIFY(errors.isEmpty());
}

void TestMainWindow::settingsReadBackAtTheNextStart() {
    home->write("ondalis.ini",
                "[Window]\r\nW=700\r\nH=650\r\nX=10\r\nY=20\r\n"
                "[Languages]\r\nDecoded=0\r\n[ITU]\r\nDecoded=0\r\nMostprobable=1\r\n"
                "[Appearance]\r\nColor=255\r\nFont.Color=65280\r\nTray icon=1\r\n"
                "In background=1\r\n[Columns]\r\nCol5=90\r\n"
                "[Database]\r\nTalu filename=http://example.org/x.csv\r\n");
    start();
    QCOMPARE(m->size(), QSize(700, 650));
    QCOMPARE(m->pos(), QPoint(10, 20));
    QVERIFY(!m->decodeLanguageBox->isChecked());
    QVERIFY(!m->decodeItuBox->isChecked());
    QVERIFY(m->mostProbableBox->isChecked());
    QVERIFY(m->trayIconAction->isChecked());
    // Only the serving copy keeps its tray icon.
    QVERIFY(!m->trayIcon->isVisible());
    QCOMPARE(m->resultGrid->colWidth(5), 90);
    QCOMPARE(m->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(m->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    QCOMPARE(m->scheduleWatch->address, std::string("http://example.org/x.csv"));
    QVERIFY(m->backgroundAction->isChecked());
    QVERIFY(showActive());
    // 200 ms later the background mode is applied: a copy that does not serve
    // stays shown, and the mark goes.
    QTRY_VERIFY(!m->backgroundAction->isChecked());
    QVERIFY(m->isVisible());
    m->resize(720, 660);
    m->close();

    IniFile ini(home->file("ondalis.ini"));
    QCOMPARE(ini.readInteger("Window", "W", 0), 720);
    QCOMPARE(ini.readInteger("Window", "H", 0), 660);
    QCOMPARE(ini.readInteger("Window", "X", 0), 10);
    QCOMPARE(ini.readString("Languages", "Decoded", ""), std::string("0"));
    QCOMPARE(ini.readString("ITU", "Decoded", ""), std::string("0"));
    QCOMPARE(ini.readString("ITU", "Mostprobable", ""), std::string("1"));
    QCOMPARE(ini.readString("Appearance", "Tray icon", ""), std::string("1"));
    QCOMPARE(ini.readString("Appearance", "In background", ""), std::string("0"));
    QCOMPARE(ini.readInteger("Appearance", "Color", 0), 255);
    QCOMPARE(ini.readInteger("Appearance", "Font.Color", 0), 65280);
    QCOMPARE(ini.readInteger("Columns", "Col5", 0), 90);
    QCOMPARE(ini.readString("Database", "Talu filename", ""),
             std::string("http://example.org/x.csv"));

    // The next start opens as the last one closed.
    destroyWindows();
    start();
    QCOMPARE(m->size(), QSize(720, 660));
}

// Stored widths are used as they are; the others fit their data in the grid's
// font and in the current row's bold one (the row numbers five digits whatever
// is stored), and the last column
// takes the room the others leave.
void TestMainWindow::columnWidthsAndColumnZero() {
    home->write("ondalis.ini", "[Columns]\r\nCol0=100\r\nCol3=120\r\nCol8=7\r\n");
    start();
    QCOMPARE(m->resultGrid->colWidth(3), 120);
    QCOMPARE(m->resultGrid->colWidth(8), 7);
    // The current row is drawn in bold: the data fit in both fonts.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics cells(m->resultGrid->font()), boldCells(bold);
    const auto fits = [&](int col, const char *text) {
        const QString t = QString::fromLatin1(text);
        return m->resultGrid->colWidth(col) > cells.horizontalAdvance(t) &&
               m->resultGrid->colWidth(col) > boldCells.horizontalAdvance(t);
    };
    QVERIFY(fits(0, "12345"));
    QVERIFY(m->resultGrid->colWidth(0) < 100);
    QVERIFY(fits(1, "21925.0"));
    QVERIFY(fits(2, "CFRX Toronto ON, Canada"));  // 23 characters
    QVERIFY(fits(4, "1234567"));
    QVERIFY(fits(7, "United Kingdom"));
    QVERIFY(showActive());
    QHeaderView *h = m->resultGrid->horizontalHeader();
    const int last = h->count() - 1;
    const int service = m->resultGrid->colWidth(10);
    for (const int width : {1600, 800, 1900}) {
        m->resize(width, m->height());
        QTRY_COMPARE(h->sectionViewportPosition(last) + h->sectionSize(last) >=
                         m->resultGrid->viewport()->width(),
                     true);
        QVERIFY(h->sectionSize(last) >= service);
        QCOMPARE(m->resultGrid->colWidth(10), service);
    }
}

void TestMainWindow::commandLineFrequency_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("queried");
    QTest::newRow("frequency") << "6070" << true;
    QTest::newRow("file") << "file" << true;
    QTest::newRow("missing file") << "missing" << false;
}

void TestMainWindow::commandLineFrequency() {
    QFETCH(QString, kind);
    QFETCH(bool, queried);
    std::string arg = "6070";
    if (kind == "file") {
        QDir(home->dir.path()).mkdir(QStringLiteral("x"));
        home->write("x/f.txt", "  06070\r\nsomething else\r\n");
        arg = home->file("x/f.txt");
    } else if (kind == "missing") {
        arg = home->file("x/none.txt");
    }
    start({arg});
    QVERIFY(showActive());
    if (queried) {
        QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("6070"));
        QCOMPARE(m->highLimitEdit->text(), QStringLiteral("6070"));
        QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: 3"));
        QCOMPARE(m->resultGrid->rowCount(), 4);
        for (int r = 1; r < 4; ++r) QCOMPARE(m->resultGrid->cell(1, r), std::string(" 6070.0"));
        QVERIFY(m->startupMessageLabel->isHidden());
    } else {
        QVERIFY(!m->startupMessageLabel->isHidden());
        QCOMPARE(m->startupMessageLabel->text(),
                 QString::fromStdString("Problem reading: " + arg + "  Error no. 2"));
        QVERIFY(m->lowLimitEdit->text().isEmpty());
        QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: "));
        QCOMPARE(m->resultGrid->rowCount(), 1);
    }
    // Only the first activation looks at the command line.
    m->lowLimitEdit->clear();
    m->onActivated();
    QVERIFY(m->lowLimitEdit->text().isEmpty());
    QVERIFY(m->startupMessageLabel->isHidden());
}

void TestMainWindow::nowFindAndClear() {
    start();
    QVERIFY(showActive());
    m->timeEdit->clear();
    m->lowLimitEdit->setText(QStringLiteral("6070"));
    QTest::mouseClick(m->nowButton, Qt::LeftButton);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                .match(m->timeEdit->text())
                .hasMatch());
    QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: 3"));
    QCOMPARE(stations(m), (std::vector<std::string>{"Radio Example", "Big Radio", "Small Radio"}));
    // Decoded: names in place of codes.
    QCOMPARE(trim(m->resultGrid->cell(7, 1)), std::string("Greece"));
    QCOMPARE(trim(m->resultGrid->cell(5, 2)), std::string("German"));
    QCOMPARE(m->session().summary.text(),
             std::string("Radio Example (GRC) /Big Radio (D  ) /Small Radio (XYZ) /"));
    // Find keeps the time and filters by language code, case aside.
    const QString time = m->timeEdit->text();
    m->languageEdit->setText(QStringLiteral("e"));
    QTest::mouseClick(m->findButton, Qt::LeftButton);
    QCOMPARE(m->timeEdit->text(), time);
    QCOMPARE(stations(m), (std::vector<std::string>{"Radio Example", "Small Radio"}));
    QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: 2"));
    QCOMPARE(m->resultGrid->cellBackground(), m->palette().color(QPalette::Window));
    // Clear empties the fields and keeps the options.
    m->ituEdit->setText(QStringLiteral("D"));
    m->nameEdit->setText(QStringLiteral("x"));
    m->classLimitGroup->setItemIndex(2);
    QTest::mouseClick(m->clearButton, Qt::LeftButton);
    for (QLineEdit *e :
         {m->timeEdit, m->languageEdit, m->ituEdit, m->lowLimitEdit, m->highLimitEdit, m->nameEdit})
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    QVERIFY(m->decodeLanguageBox->isChecked());
    QCOMPARE(m->classLimitGroup->itemIndex(), 2);
    // With no limits and no time every station of class 3 and up, or of no
    // class, is listed (the two of Greece, class 2, are not).
    QTest::mouseClick(m->findButton, Qt::LeftButton);
    QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: 5"));
    QVERIFY(errors.isEmpty());
}

void TestMainWindow::lowLimitCopiesIntoHighLimit() {
    start();
    m->highLimitEdit->setText(QStringLiteral("7000"));
    m->lowLimitEdit->setText(QStringLiteral("6000"));
    QCOMPARE(m->highLimitEdit->text(), QStringLiteral("7000"));
    m->lowLimitEdit->setText(QStringLiteral("8000"));
    QCOMPARE(m->highLimitEdit->text(), QStringLiteral("8000"));
    m->highLimitEdit->clear();
    m->lowLimitEdit->setText(QStringLiteral("5"));
    QCOMPARE(m->highLimitEdit->text(), QStringLiteral("5"));
}

void TestMainWindow::bandSelectorFollowsTheLimits() {
    start();
    const int band49 = m->bandSelector->findText(QStringLiteral("49 mb"));
    QVERIFY(band49 > 0);
    const auto choose49 = [&] {
        m->bandSelector->setCurrentIndex(band49);
        emit m->bandSelector->activated(band49);
        QCOMPARE(m->bandSelector->currentIndex(), band49);
    };
    choose49();
    const QString low = m->lowLimitEdit->text(), high = m->highLimitEdit->text();
    QVERIFY(!low.isEmpty());
    // Limits typed over the band's: the selector names no band any more.
    m->highLimitEdit->setText(QStringLiteral("9900"));
    QCOMPARE(m->bandSelector->currentIndex(), -1);
    QCOMPARE(m->bandSelector->currentText(), QString());
    choose49();
    QCOMPARE(m->lowLimitEdit->text(), low);
    QCOMPARE(m->highLimitEdit->text(), high);
    m->clearQueryFields();
    QCOMPARE(m->bandSelector->currentIndex(), -1);
    // ">" moves the entry alone and leaves the limits: the entry stays.
    choose49();
    m->resultGrid->setFocus();
    QTest::keyClick(m->resultGrid, Qt::Key_Greater);
    QCOMPARE(m->bandSelector->currentIndex(), band49 + 1);
    QCOMPARE(m->lowLimitEdit->text(), low);
}

void TestMainWindow::removeNumbersTheRowsAgainAndCountsThem() {
    start();
    m->timeEdit->clear();
    m->lowLimitEdit->setText(QStringLiteral("6070"));
    QTest::mouseClick(m->nowButton, Qt::LeftButton);
    QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: 3"));
    m->resultGrid->grid().setCol(2);
    m->openRemove();
    searchWindow->searchTextEdit->setText(QStringLiteral("Big"));
    QTest::mouseClick(searchWindow->downOrDoButton, Qt::LeftButton);
    QCOMPARE(stations(m), (std::vector<std::string>{"Radio Example", "Small Radio"}));
    QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: 2"));
    QCOMPARE(trim(m->resultGrid->cell(0, 1)), std::string("1"));
    QCOMPARE(trim(m->resultGrid->cell(0, 2)), std::string("2"));
    QTest::mouseClick(searchWindow->upOrUndoButton, Qt::LeftButton);
    QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: 3"));
    QCOMPARE(trim(m->resultGrid->cell(0, 3)), std::string("3"));
    searchWindow->close();
}

void TestMainWindow::receiverAndSeasonLinesEachHaveTheirPlace() {
    start();
    QLabel *receiver = m->receiverConnection->statusLabel;
    QLabel *season = m->scheduleWatch->seasonStatusLabel;
    season->setText(QStringLiteral("Schedule of season B25 ended on 28 Mar 2026"));
    season->show();
    QCOMPARE(season->y(), 550);
    QCOMPARE(m->minimumHeight(), 585);
    receiver->setText(QStringLiteral("Receiver: 7380.0 kHz"));
    receiver->show();
    QVERIFY(!receiver->geometry().intersects(season->geometry()));
    // The window makes room for the lower line: both stay inside the panel.
    QVERIFY(m->minimumHeight() > 585);
    QVERIFY(season->y() + season->height() <= m->minimumHeight() - m->controlPanel->y());
    receiver->hide();
    QCOMPARE(season->y(), 550);
    QCOMPARE(m->minimumHeight(), 585);
}

void TestMainWindow::tabFollowsThePanelDownwards() {
    start();
    // The next control that Tab reaches from a widget.
    const auto tabFrom = [](QWidget *w) {
        QWidget *next = w->nextInFocusChain();
        while (next != w && !(next->focusPolicy() & Qt::TabFocus && next->isEnabled()))
            next = next->nextInFocusChain();
        return next;
    };
    QCOMPARE(tabFrom(m->todayOnlyBox), static_cast<QWidget *>(m->nameEdit));
    QVERIFY(tabFrom(m->doneButton) != m->todayOnlyBox);
}

void TestMainWindow::panelScrollsInAWindowLowerThanIt() {
    start();
    QVERIFY(showActive());
    // As tall as the panel: no scroll bar, the panel where it always was.
    QCOMPARE(m->minimumHeight(), 585);
    QVERIFY(!m->panelScrollBar || m->panelScrollBar->isHidden());
    QCOMPARE(m->controlPanel->y(), 8);
    // A screen lower than the panel (a scale factor of 2 on a small screen)
    // leaves a window lower than it: the panel scrolls to its last buttons.
    m->setMinimumHeight(0);
    m->resize(800, 400);
    QTRY_VERIFY(m->panelScrollBar && m->panelScrollBar->isVisible());
    const auto shown = [&](QWidget *w) {
        const QRect r(w->mapTo(m, QPoint(0, 0)), w->size());
        return QRect(0, 0, m->width(), m->height()).contains(r);
    };
    QVERIFY(!shown(m->doneButton));
    m->panelScrollBar->setValue(m->panelScrollBar->maximum());
    for (QWidget *w : {static_cast<QWidget *>(m->doneButton), static_cast<QWidget *>(m->nextButton),
                       static_cast<QWidget *>(m->clearButton), static_cast<QWidget *>(m->lockBox)})
        QVERIFY2(shown(w), qPrintable(w->objectName()));
    QVERIFY(!shown(m->timeEdit));
    // The scroll bar stands beside the panel, not over its right column
    // ("Find", "Likely here", "Clear"), and the grid beside the scroll bar.
    const int panelRight = m->controlPanel->x() + m->controlPanel->width();
    QVERIFY(m->panelScrollBar->x() >= panelRight);
    QVERIFY(m->resultGrid->x() >= m->panelScrollBar->x() + m->panelScrollBar->width());
    const int gridRight = m->resultGrid->x() + m->resultGrid->width();
    // Tall enough again: back as it was.
    m->resize(800, 600);
    QTRY_VERIFY(m->panelScrollBar->isHidden());
    QCOMPARE(m->controlPanel->y(), 8);
    QVERIFY(shown(m->timeEdit) && shown(m->doneButton));
    QCOMPARE(m->resultGrid->x(), panelRight + 2);
    QCOMPARE(m->resultGrid->x() + m->resultGrid->width(), gridRight);  // the same right edge
}

void TestMainWindow::gridTextTakesTheChosenTextColour() {
    start();
    // The default text colour, as always.
    QCOMPARE(m->resultGrid->palette().color(QPalette::Text), QColor(Qt::black));
    m->close();
    destroyWindows();
    // Navy with white text, as the colour window keeps them (0x00BBGGRR).
    home->write("ondalis.ini", "[Appearance]\r\nColor=8388608\r\nFont.Color=16777215\r\n");
    start();
    m->timeEdit->clear();
    m->lowLimitEdit->setText(QStringLiteral("6070"));
    QTest::mouseClick(m->nowButton, Qt::LeftButton);
    QCOMPARE(m->resultGrid->cellBackground(), QColor(0, 0, 128));
    QCOMPARE(m->resultGrid->palette().color(QPalette::Text), QColor(Qt::white));
}

void TestMainWindow::keysActOutsideTheQueryFields() {
    start();
    QVERIFY(showActive());
    QVERIFY(summaryWindow);
    // In the station name field an M is an M.
    m->nameEdit->setFocus();
    QTest::keyClick(m->nameEdit, Qt::Key_M, Qt::NoModifier);
    QCOMPARE(m->nameEdit->text(), QStringLiteral("m"));
    QVERIFY(!m->mostProbableBox->isChecked());
    QVERIFY(!summaryWindow->isVisible());
    m->nameEdit->clear();

    // In the grid the keys are commands, and each shows the summary.
    m->resultGrid->setFocus();
    QTest::keyClick(m->resultGrid, Qt::Key_M, Qt::NoModifier);
    QVERIFY(m->mostProbableBox->isChecked());
    QVERIFY(summaryWindow->isVisible());
    QTest::keyClick(m->resultGrid, Qt::Key_M, Qt::NoModifier);
    QVERIFY(!m->mostProbableBox->isChecked());
    QTest::keyClick(m->resultGrid, Qt::Key_3, Qt::NoModifier);
    QCOMPARE(m->classLimitGroup->itemIndex(), 2);
    QTest::keyClick(m->resultGrid, Qt::Key_1, Qt::NoModifier);
    QCOMPARE(m->classLimitGroup->itemIndex(), 0);
    QTest::keyClick(m->resultGrid, Qt::Key_L, Qt::NoModifier);
    QVERIFY(!m->decodeLanguageBox->isChecked());
    QTest::keyClick(m->resultGrid, Qt::Key_I, Qt::NoModifier);
    QVERIFY(!m->decodeItuBox->isChecked());

    // Band selector: ">" and "<" move the entry but leave the limits alone.
    const int bands = m->bandSelector->count();
    QVERIFY(bands > 2);
    m->bandSelector->setCurrentIndex(bands - 1);
    QTest::keyClick(m->resultGrid, '>');
    QCOMPARE(m->bandSelector->currentIndex(), bands - 1);
    QTest::keyClick(m->resultGrid, '<');
    QCOMPARE(m->bandSelector->currentIndex(), bands - 2);
    QVERIFY(m->lowLimitEdit->text().isEmpty());

    // N runs "Now", C clears, K locks (the menu item's mark follows).
    m->lowLimitEdit->setText(QStringLiteral("7200"));
    m->resultGrid->setFocus();
    QTest::keyClick(m->resultGrid, Qt::Key_N, Qt::NoModifier);
    QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: 1"));
    QTest::keyClick(m->resultGrid, Qt::Key_C, Qt::NoModifier);
    QVERIFY(m->lowLimitEdit->text().isEmpty());
    QVERIFY(m->timeEdit->text().isEmpty());
    QTest::keyClick(m->resultGrid, Qt::Key_K, Qt::NoModifier);
    QVERIFY(m->lockBox->isChecked());
    QVERIFY(m->lockAction->isChecked());
    QVERIFY(!m->nowButton->isEnabled());
    // F still runs "Find" with the buttons disabled.
    QTest::keyClick(m->resultGrid, Qt::Key_F, Qt::NoModifier);
    QVERIFY(m->session().summary.text().find("Time Station") != std::string::npos);
    QVERIFY(errors.isEmpty());
}

// A window hands keys to its own focus widget even when the application counts
// another window, or none, as active: what is typed into a field is text there.
void TestMainWindow::keysTypedIntoAFieldStayThereWhateverIsActive() {
    start();
    QVERIFY(showActive());
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    const QString time = m->timeEdit->text();
    m->nameEdit->setFocus();
    QTest::keyClicks(m->nameEdit, QStringLiteral("bbc"));
    QCOMPARE(m->nameEdit->text(), QStringLiteral("bbc"));
    QCOMPARE(m->timeEdit->text(), time);
    QVERIFY(!summaryWindow->isVisible());
    m->lowLimitEdit->setFocus();
    QTest::keyClicks(m->lowLimitEdit, QStringLiteral("2000"));
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("2000"));
    QCOMPARE(m->classLimitGroup->itemIndex(), 0);
    // The band selector takes its keys too.
    m->bandSelector->setFocus();
    QTest::keyClick(m->bandSelector, Qt::Key_5);
    QTest::keyClick(m->bandSelector, Qt::Key_M);
    QCOMPARE(m->classLimitGroup->itemIndex(), 0);
    QVERIFY(!m->mostProbableBox->isChecked());
    // Outside the fields the keys are still the commands.
    m->resultGrid->setFocus();
    QTest::keyClick(m->resultGrid, Qt::Key_M);
    QVERIFY(m->mostProbableBox->isChecked());
    QVERIFY(errors.isEmpty());
}

void TestMainWindow::enterInAQueryFieldRunsFind() {
    start();
    QVERIFY(showActive());
    m->timeEdit->setText(QStringLiteral("12:00:00"));
    for (QLineEdit *field : {m->timeEdit, m->languageEdit, m->ituEdit, m->nameEdit, m->lowLimitEdit,
                             m->highLimitEdit}) {
        m->foundLabel->setText(QStringLiteral("Found: "));
        field->setFocus();
        if (field == m->lowLimitEdit) QTest::keyClicks(field, QStringLiteral("6070"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY2(m->foundLabel->text() != QStringLiteral("Found: "),
                 qPrintable(field->objectName()));
    }
    QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: 3"));
    // With the grid locked "Find" is disabled, and Enter does nothing.
    m->lockBox->setChecked(true);
    m->foundLabel->setText(QStringLiteral("Found: "));
    QTest::keyClick(m->lowLimitEdit, Qt::Key_Enter);
    QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: "));
    QVERIFY(errors.isEmpty());
}

// After a query the view shows the rows from the top row the grid had before,
// wherever the current cell is.
void TestMainWindow::queryShowsTheRowsFromTheRestoredTopRow() {
    // Twelve copies of the fixture's records: more rows than the view shows.
    const std::string records = home->read("dbase.lst");
    std::string many;
    for (int i = 0; i < 12; ++i) many += records;
    home->write("dbase.lst", many);
    start();
    QVERIFY(showActive());
    GridView *grid = m->resultGrid;
    const auto firstShownRow = [grid] { return grid->rowAt(0) + grid->grid().fixedRows(); };
    m->timeEdit->setText(QStringLiteral("12:00:00"));
    m->findStations();
    const int rows = grid->rowCount();
    QVERIFY(rows > 60);
    QCOMPARE(firstShownRow(), 1);
    m->findStations();
    QCOMPARE(grid->grid().topRow(), 1);
    QCOMPARE(firstShownRow(), 1);
    // Scrolled down a little, the next query keeps that top row.
    grid->verticalScrollBar()->setValue(19);
    QCOMPARE(grid->grid().topRow(), 20);
    m->findStations();
    QCOMPARE(grid->rowCount(), rows);
    QCOMPARE(grid->grid().topRow(), 20);
    QCOMPARE(firstShownRow(), 20);
    QVERIFY(errors.isEmpty());
}

void TestMainWindow::keysInTheGridAppendOneEmptyRow() {
    start();
    QVERIFY(showActive());
    query(QStringLiteral("6070"));
    QCOMPARE(m->resultGrid->rowCount(), 4);
    m->resultGrid->setFocus();
    QTest::keyClick(m->resultGrid, Qt::Key_Down);
    QCOMPARE(m->resultGrid->rowCount(), 5);
    QCOMPARE(m->resultGrid->cell(0, 4), std::string("4"));
    QVERIFY(m->resultGrid->cell(1, 4).empty());
    QTest::keyClick(m->resultGrid, Qt::Key_Down);
    QCOMPARE(m->resultGrid->rowCount(), 5);
}

void TestMainWindow::lockKeepsTheGrid() {
    start();
    QVERIFY(showActive());
    query(QStringLiteral("6070"));
    QCOMPARE(m->resultGrid->rowCount(), 4);
    m->lockBox->setChecked(true);
    QVERIFY(!m->nowButton->isEnabled());
    QVERIFY(!m->findButton->isEnabled());
    QVERIFY(m->lockAction->isChecked());
    query(QStringLiteral("7200"));
    QCOMPARE(m->resultGrid->rowCount(), 4);
    QCOMPARE(m->resultGrid->cell(1, 1), std::string(" 6070.0"));
    QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: 3"));
    // The summary is rebuilt all the same, from the untrimmed name columns.
    QCOMPARE(m->session().summary.text(), "Radio Seven" + std::string(11, ' ') + "(F  ) /");
    // The mark follows the box whichever way it changed, so one click on the
    // menu item unlocks and the next locks again; the box's handler sets the
    // buttons.
    const struct {
        QAbstractButton *changer;  // nullptr: the menu item
        bool locked;
    } steps[] = {{nullptr, false},
                 {nullptr, true},
                 {m->lockBox, false},
                 {nullptr, true},
                 {m->lockBox, false}};
    for (const auto &step : steps) {
        if (step.changer)
            QTest::mouseClick(step.changer, Qt::LeftButton);
        else
            m->lockAction->trigger();
        QCOMPARE(m->lockBox->isChecked(), step.locked);
        QCOMPARE(m->lockAction->isChecked(), step.locked);
        QCOMPARE(m->nowButton->isEnabled(), !step.locked);
    }
    query(QStringLiteral("7200"));
    QCOMPARE(stations(m), std::vector<std::string>{"Radio Seven"});
}

void TestMainWindow::mostProbableKeepsTheStrongest() {
    start();
    m->mostProbableBox->setChecked(true);
    QCOMPARE(m->session().sortDirections[0], SortedUp);
    // On 6070: Greece (class 2), Germany (class 5), XYZ (no class).
    query(QStringLiteral("6070"));
    QCOMPARE(stations(m), std::vector<std::string>{"Big Radio"});
    QCOMPARE(trim(m->resultGrid->cell(7, 1)), std::string("Germany"));
    QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: 1"));
    // The pass sorted on column 0 and flipped its direction.
    QCOMPARE(m->session().sortDirections[0], SortedDown);
    query(QStringLiteral("5000"), QStringLiteral("9999"));
    QCOMPARE(m->session().sortDirections[0], SortedUp);
    // Descending frequencies (the direction the first pass left).
    QCOMPARE(stations(m), (std::vector<std::string>{"Example Radio", "Radio Seven", "Big Radio",
                                                    "Time Station"}));
}

void TestMainWindow::headingClickSortsAndLogs() {
    start();
    QVERIFY(showActive());
    query(QString(), QString());
    m->lowLimitEdit->clear();
    m->highLimitEdit->clear();
    m->findStations();
    QCOMPARE(m->resultGrid->rowCount(), 7);
    QVERIFY(m->resultGrid->horizontalHeader()->isVisible());

    clickHeading(2);
    QCOMPARE(stations(m), (std::vector<std::string>{"Big Radio", "Example Radio", "Radio Example",
                                                    "Radio Seven", "Small Radio", "Time Station"}));
    QCOMPARE(m->resultGrid->cell(0, 1), std::string("1"));
    QCOMPARE(m->resultGrid->grid().fixedRows(), 1);
    clickHeading(2);
    QCOMPARE(stations(m),
             (std::vector<std::string>{"Time Station", "Small Radio", "Radio Seven",
                                       "Radio Example", "Example Radio", "Big Radio"}));
    QCOMPARE(m->session().sortDirections[2], SortedUp);

    const std::string log = home->read("ondalis.dia");
    QCOMPARE(count(log, "inizio sortStation"), 2);
    QCOMPARE(count(log, "fine sortStation"), 2);
    QVERIFY(log.find("} inizio sortStation\r\n") != std::string::npos);
}

// Dragging a heading's edge sizes its column and sorts nothing; a click sorts
// and the header's arrow shows the direction, until the next query.
void TestMainWindow::headingEdgeDragSizesWithoutSorting() {
    start();
    QVERIFY(showActive());
    query(QString(), QString());
    QCOMPARE(m->resultGrid->rowCount(), 7);
    const std::vector<std::string> before = stations(m);
    QHeaderView *h = m->resultGrid->horizontalHeader();
    const int section = 2 - m->resultGrid->grid().fixedCols();
    const int width = m->resultGrid->colWidth(2);
    const int edge = h->sectionViewportPosition(section) + h->sectionSize(section) - 1;
    const int y = h->height() / 2;
    const auto send = [h](QEvent::Type type, int x, int y, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(x, y), h->viewport()->mapToGlobal(QPointF(x, y)),
                      Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(h->viewport(), &e);
    };
    send(QEvent::MouseButtonPress, edge, y, Qt::LeftButton);
    for (int dx = 5; dx <= 40; dx += 5) send(QEvent::MouseMove, edge + dx, y, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, edge + 40, y, Qt::NoButton);
    QCOMPARE(m->resultGrid->colWidth(2), width + 40);
    QCOMPARE(stations(m), before);
    QCOMPARE(count(home->read("ondalis.dia"), "inizio sort"), 0);
    QVERIFY(!h->isSortIndicatorShown());

    clickHeading(2);
    QVERIFY(stations(m) != before);
    QVERIFY(h->isSortIndicatorShown());
    QCOMPARE(h->sortIndicatorSection(), section);
    QCOMPARE(h->sortIndicatorOrder(), Qt::AscendingOrder);
    clickHeading(2);
    QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
    m->findStations();
    QVERIFY(!h->isSortIndicatorShown());
    QCOMPARE(stations(m), before);
}

void TestMainWindow::cornerClickSortsOnFrequencyAndFlipsMostProbable() {
    start();
    QVERIFY(showActive());
    query(QStringLiteral("5000"), QStringLiteral("9999"));
    // A query leaves the first row current, as fixing the heading row does.
    QCOMPARE(m->resultGrid->row(), 1);
    QCOMPARE(m->resultGrid->col(), 1);
    auto *corner = m->resultGrid->findChild<QAbstractButton *>();
    QVERIFY(corner);
    QTest::mouseClick(corner, Qt::LeftButton);
    QCOMPARE(m->session().sortDirections[0], SortedDown);
    QCOMPARE(m->resultGrid->cell(1, 1), std::string(" 5000.0"));
    QCOMPARE(m->resultGrid->cell(1, 6), std::string(" 9420.5"));
    // No row was selected wholesale by the click.
    QCOMPARE(m->resultGrid->selectionModel()->selectedIndexes().size(), 1);
}

// Printed on A4 portrait with both "Decode" boxes ticked (the widest lines),
// every word of the print-out lies inside the page, the last column included.
void TestMainWindow::printoutFitsThePrintableWidth() {
    start();
    query(QStringLiteral("6070"));
    QCOMPARE(m->resultGrid->rowCount(), 4);
    const QString pdf = QString::fromStdString(home->file("printout.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        m->printStationListOn(printer);
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\""));
    const auto pageMatch = page.match(html);
    QVERIFY2(pageMatch.hasMatch(), qPrintable(html.left(300)));
    const double width = pageMatch.captured(1).toDouble();
    QVERIFY(width < 600);  // portrait
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QStringList words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto w = it.next();
        QVERIFY2(w.captured(2).toDouble() <= width, qPrintable(w.captured(3)));
        words << w.captured(3);
    }
    // The last pieces of the heading row and of the rows are there.
    QVERIFY(words.contains(QStringLiteral("Service")));
    for (int r = 1; r < 4; ++r) {
        const QString note = QString::fromLatin1(trim(m->resultGrid->cell(9, r)).c_str());
        if (!note.isEmpty()) QVERIFY2(words.contains(note.left(8)), qPrintable(note));
    }
}

// "Save" heads the report with today's date: the locale's short date, and
// ISO 8601 where the locale has no dates of its own (the C locale's 01/02/27
// reads two ways), as ondalis-cli writes it; "Last update" in Dbase
// Preferences dates the same way.
void TestMainWindow::savedReportsDateReadsOneWay() {
    start();
    query(QStringLiteral("6070"));
    const QString dir = QString::fromStdString(home->path);
    const auto saveAs = [this, dir](const QString &name) {
        QTimer::singleShot(0, this, [dir, name] {
            auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QCOMPARE(dlg->objectName(), QStringLiteral("SaveDialog1"));
            dlg->selectFile(dir + name);
            static_cast<QDialog *>(dlg)->accept();
        });
        m->saveAction->trigger();
        return home->read(name.toStdString());
    };
    const QDate today = QDate::currentDate();
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    const std::string c = saveAs(QStringLiteral("c.txt"));
    const QString german =
        QLocale(QLocale::German, QLocale::Germany).toString(today, QLocale::ShortFormat);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string de = saveAs(QStringLiteral("de.txt"));
    QLocale::setDefault(QLocale::c());
    const QString lastUpdate = lastUpdateCaption(dir + QStringLiteral("c.txt"));
    QLocale::setDefault(before);
    QCOMPARE(QString::fromLatin1(c.substr(0, c.find('\r')).c_str()), today.toString(Qt::ISODate));
    QCOMPARE(QString::fromLatin1(de.substr(0, de.find('\r')).c_str()), german);
    QVERIFY2(lastUpdate.startsWith(QStringLiteral("Last update: ") + today.toString(Qt::ISODate) +
                                   QStringLiteral("  ")),
             qPrintable(lastUpdate));
}

void TestMainWindow::doubleClickOnFrequencyAndStation() {
    start();
    QVERIFY(showActive());
    query(QStringLiteral("6070"));
    QWidget *vp = m->resultGrid->viewport();
    const auto dclick = [&](int col, int row) {
        m->resultGrid->setCol(col);
        m->resultGrid->setRow(row);
        const QRect r = cellRect(col, row);
        QTest::mouseDClick(vp, Qt::LeftButton, {}, vp->mapFrom(m->resultGrid, r.center()));
    };
    dclick(1, 2);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("6070000"));
    // Without a connected receiver program the limits stay.
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("6070"));

    dclick(2, 3);
    const QString station = QString::fromStdString(std::string(m->resultGrid->cell(2, 3)));
    QVERIFY(station.startsWith(QStringLiteral(" Small Radio")));
    QCOMPARE(m->nameEdit->text(), station);
    QVERIFY(m->lowLimitEdit->text().isEmpty());
    QVERIFY(m->highLimitEdit->text().isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(), station);

    // The name field then lists that station on every frequency.
    m->findStations();
    QCOMPARE(stations(m), std::vector<std::string>{"Small Radio"});
}

void TestMainWindow::paintingOfCurrentRowAndLimits() {
    start();
    QVERIFY(showActive());
    query(QStringLiteral("6000"), QStringLiteral("7000"));
    m->timeEdit->clear();
    m->lowLimitEdit->clear();
    m->highLimitEdit->clear();
    m->findStations();  // every station, no limits
    m->lowLimitEdit->setText(QStringLiteral("6000"));
    m->highLimitEdit->setText(QStringLiteral("7000"));
    m->resultGrid->setCol(3);
    m->resultGrid->setRow(2);
    m->resultGrid->repaintCells();
    const QImage im = m->resultGrid->grab().toImage();
    const auto colour = [&](int col, int row) {
        const QRect r = cellRect(col, row);
        return im.pixelColor(r.topLeft() + QPoint(1, 1));
    };
    QCOMPARE(colour(3, 2), QColor(250, 231, 124));  // current cell
    QCOMPARE(colour(5, 2), QColor(192, 192, 192));  // the rest of the current row
    QCOMPARE(colour(0, 2), QColor(192, 192, 192));  // its number too
    for (int r = 1; r < m->resultGrid->rowCount(); ++r) {
        const int f = parseIntStrict(m->resultGrid->cell(1, r));
        if (f >= 6000 && f <= 7000)
            QCOMPARE(colour(1, r), QColor(0, 255, 255));
        else
            QVERIFY(colour(1, r) != QColor(0, 255, 255));
    }
    QCOMPARE(colour(5, 1), m->resultGrid->cellBackground());
}

void TestMainWindow::hidingThePanelUsesTheStoredGeometry() {
    home->write("ondalis.ini", "[Default]\r\nWindow size=10|20|500|400\r\n");
    start();
    QVERIFY(showActive());
    QCOMPARE(m->minimumHeight(), 585);
    m->hidePanelAction->trigger();
    QVERIFY(m->hidePanelAction->isChecked());
    QVERIFY(m->controlPanel->isHidden());
    QCOMPARE(m->minimumHeight(), 0);
    QCOMPARE(m->pos(), QPoint(10, 20));
    QCOMPARE(m->size(), QSize(500, 400));
    QCOMPARE(m->resultGrid->x(), 2);
    QCOMPARE(m->resultGrid->width(), 496);

    // Resizing while the panel is hidden stores the geometry at once.
    m->resize(520, 410);
    QTRY_COMPARE(m->resultGrid->width(), 516);
    IniFile ini(home->file("ondalis.ini"));
    QCOMPARE(ini.readString("Default", "Window size", ""), std::string("10|20|520|410"));

    // Back: the panel, the minimum height and the grid beside the panel.
    m->hidePanelAction->trigger();
    QVERIFY(!m->controlPanel->isHidden());
    QCOMPARE(m->minimumHeight(), 585);
    QTRY_VERIFY(m->height() >= 585);
    QCOMPARE(m->resultGrid->x(), 210);
    m->close();
    QCOMPARE(IniFile(home->file("ondalis.ini")).readString("Appearance", "Hide panel", ""),
             std::string("0"));

    // A start with the panel hidden takes the window's own size over the stored one.
    destroyWindows();
    home->write("ondalis.ini",
                "[Appearance]\r\nHide panel=1\r\n[Window]\r\nW=640\r\nH=480\r\n"
                "[Default]\r\nWindow size=10|20|500|400\r\n");
    start();
    QVERIFY(m->controlPanel->isHidden());
    QCOMPARE(m->size(), QSize(640, 480));
    QCOMPARE(m->resultGrid->width(), 636);
}

void TestMainWindow::hidingThePanelWithoutGeometryKeepsTheWindow() {
    start();
    QVERIFY(showActive());
    const QRect before = m->geometry();
    m->trayHidePanelAction->trigger();  // the tray menu's copy
    QVERIFY(m->hidePanelAction->isChecked());
    QVERIFY(m->controlPanel->isHidden());
    QCOMPARE(m->geometry(), before);
    QCOMPARE(m->resultGrid->width(), before.width() - 4);
    QCOMPARE(m->resultGrid->x(), 2);
}

void TestMainWindow::modesOfACopyWithoutServer() {
    start();
    QVERIFY(showActive());
    QVERIFY(!m->frequencyService->running());
    // The panel says why: another copy serves.
    QVERIFY(m->frequencyService->otherCopyLabel->isVisibleTo(m->controlPanel));
    QCOMPARE(m->frequencyService->otherCopyLabel->text(),
             QStringLiteral("Another copy is the server"));
    // Stay on top: no caption, no border; back: the normal title.
    m->stayOnTopAction->trigger();
    QVERIFY(m->windowTitle().isEmpty());
    QVERIFY(m->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(m->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(m->isVisible());
    m->stayOnTopAction->trigger();
    QCOMPARE(m->windowTitle(), QStringLiteral("Ondalis"));
    QVERIFY(!m->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!m->windowFlags().testFlag(Qt::FramelessWindowHint));
    // A copy that does not serve is never hidden.
    m->backgroundAction->trigger();
    QVERIFY(m->backgroundAction->isChecked());
    QVERIFY(m->trayBackgroundAction->isChecked());
    QVERIFY(m->isVisible());
    // The tray icon follows its menu item.
    m->trayIconAction->trigger();
    QVERIFY(m->trayIcon->isVisible());  // as far as a tray exists
    m->trayIconAction->trigger();
    QVERIFY(!m->trayIcon->isVisible());
    // "Done" ends the program.
    QSignalSpy closed(m, &MainWindow::closed);
    QTest::mouseClick(m->doneButton, Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m->isVisible());
    IniFile ini(home->file("ondalis.ini"));
    QCOMPARE(ini.readString("Appearance", "In background", ""), std::string("1"));
    QCOMPARE(ini.readString("Appearance", "Stay on top", ""), std::string("0"));
}

void TestMainWindow::draggingMovesAndShiftDraggingResizes() {
    start();
    QVERIFY(showActive());
    m->move(100, 100);
    QTRY_COMPARE(m->pos(), QPoint(100, 100));
    const QSize size = m->size();
    // On the panel's surface: Shift-drag resizes by the mouse's way.
    m->beginDrag(QPoint(50, 50));
    m->dragWindow(QPoint(70, 60), Qt::ShiftModifier);
    QCOMPARE(m->size(), size + QSize(20, 10));
    m->dragWindow(QPoint(80, 60), Qt::ShiftModifier);
    QCOMPARE(m->size(), size + QSize(30, 10));
    // A plain drag moves the window; the press point stays under the mouse.
    m->dragWindow(QPoint(90, 65), Qt::NoModifier);
    QCOMPARE(m->pos(), QPoint(110, 105));
    m->endDrag();
    m->dragWindow(QPoint(200, 200), Qt::NoModifier);
    QCOMPARE(m->pos(), QPoint(110, 105));
    // Mouse events on the control panel do the same.
    const auto send = [this](QEvent::Type type, QPointF p, Qt::MouseButtons buttons) {
        QMouseEvent e(type, p, m->controlPanel->mapToGlobal(p), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(m->controlPanel, &e);
    };
    send(QEvent::MouseButtonPress, QPointF(100, 500), Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(105, 503), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPointF(105, 503), Qt::NoButton);
    send(QEvent::MouseMove, QPointF(150, 550), Qt::NoButton);
    QCOMPARE(m->pos(), QPoint(115, 108));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
