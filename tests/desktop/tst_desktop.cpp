// The program's windows on a real X display under a window manager (openbox),
// driven with real input (xdotool): what the offscreen platform cannot show,
// the keyboard focus, the activation, the frame and the placement of windows.
// tests/desktop/under_x.sh starts the display and the window manager.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "base/inifile.h"
#include "codetableeditor.h"
#include "errorreports.h"
#include "fonts.h"
#include "frequencyservice.h"
#include "gridview.h"
#include "mainwindow.h"
#include "modalresult.h"
#include "programwindows.h"
#include "radiogroup.h"
#include "searchwindow.h"
#include "settings/settingsbounds.h"
#include "summarywindow.h"
#include "testhome.h"
#include "testpeer.h"
#include "xdotool.h"

using namespace ondalis;

class TestDesktop : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TestHome> home;
    ErrorReports reports;
    MainWindow *m = nullptr;

    // Starts the program's windows as the program does and waits until the
    // window manager has framed and activated the main window, and the
    // start-up's timers have run.
    bool start() {
        m = createWindows({});
        m->show();
        if (!QTest::qWaitForWindowActive(m)) return false;
        QTest::qWait(1000);
        return true;
    }
    // Closes the program as the user does (its settings are written) and
    // destroys every window.
    void stop() {
        m->close();
        destroyWindows();
        m = nullptr;
    }
    QPoint storedPlace() const {
        IniFile ini(home->file("ondalis.ini"));
        return {ini.readInteger("Window", "X", -1), ini.readInteger("Window", "Y", -1)};
    }

  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        setUpApplication();
        reports.install();
    }
    void init() {
        reports.reset();
        home = std::make_unique<TestHome>();
    }
    void cleanup() {
        reports.verifyAsAnnounced();
        destroyWindows();
        m = nullptr;
        home.reset();
    }

    void keysTypedIntoFieldsStayThere();
    void placeKeptAcrossRestartsAndModes();
    void placeOutOfSightComesBackOnTheScreen();
    void searchWindowStaysAboveTheMainWindow();
    void captionsAreTheWindowsOwnTexts();
    void stayOnTopAtTheCornerKeepsTheFrameOnTheScreen();
    void escapeClosesTheLanguagePicker();
};

// The copy that serves: its start-up timers have run, and a peer's request
// has brought the window to the front, before the user types.
void TestDesktop::keysTypedIntoFieldsStayThere() {
    const int port = home->useFreePort();
    QVERIFY(start());
    QVERIFY(m->frequencyService->running());
    TestPeer peer(port);
    QVERIFY(peer.waitConnected());
    peer.send("6070");
    QTRY_VERIFY(!peer.received.isEmpty());
    QTRY_VERIFY(m->isActiveWindow());
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("6070"));
    m->lowLimitEdit->clear();
    m->highLimitEdit->clear();
    const QString time = m->timeEdit->text();
    QVERIFY(xdotool::click(m->nameEdit));
    QVERIFY(xdotool::type(QStringLiteral("bbc")));
    QTRY_COMPARE(m->nameEdit->text(), QStringLiteral("bbc"));
    QCOMPARE(m->timeEdit->text(), time);
    QVERIFY(!summaryWindow->isVisible());
    QVERIFY(xdotool::click(m->lowLimitEdit));
    QVERIFY(xdotool::type(QStringLiteral("2000")));
    QTRY_COMPARE(m->lowLimitEdit->text(), QStringLiteral("2000"));
    QCOMPARE(m->classLimitGroup->itemIndex(), 0);
    // Outside the fields the keys are the commands.
    QVERIFY(xdotool::click(m->resultGrid->viewport()));
    QVERIFY(xdotool::type(QStringLiteral("m3")));
    QTRY_VERIFY(m->mostProbableBox->isChecked());
    QCOMPARE(m->classLimitGroup->itemIndex(), 2);
    QVERIFY(summaryWindow->isVisible());
}

// The frame goes where it was stored, and is stored where it is: restarts do
// not move it, nor do the stay-on-top mode's changes of frame.
void TestDesktop::placeKeptAcrossRestartsAndModes() {
    home->write("ondalis.ini", "[Window]\r\nW=800\r\nH=600\r\nX=50\r\nY=100\r\n");
    for (int run = 0; run < 3; ++run) {
        QVERIFY(start());
        QCOMPARE(m->frameGeometry().topLeft(), QPoint(50, 100));
        QVERIFY(m->geometry().top() > 100);  // the title bar above the window
        stop();
        QCOMPARE(storedPlace(), QPoint(50, 100));
    }
    QVERIFY(start());
    QVERIFY(xdotool::key(QStringLiteral("ctrl+t")));
    QTRY_COMPARE(m->geometry().topLeft(), QPoint(50, 100));  // no frame: the window itself
    stop();
    QCOMPARE(storedPlace(), QPoint(50, 100));
    QVERIFY(start());
    QCOMPARE(m->geometry().topLeft(), QPoint(50, 100));
    QVERIFY(xdotool::key(QStringLiteral("ctrl+t")));
    QTRY_COMPARE(m->frameGeometry().topLeft(), QPoint(50, 100));
    stop();
    QCOMPARE(storedPlace(), QPoint(50, 100));
}

void TestDesktop::placeOutOfSightComesBackOnTheScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    home->write("ondalis.ini", "[Window]\r\nW=800\r\nH=600\r\nX=40\r\nY=-20\r\n");
    QVERIFY(start());
    QVERIFY(screen.contains(m->frameGeometry().topLeft()));
    QVERIFY(screen.contains(m->frameGeometry().topLeft() + QPoint(kVisibleWidth, kVisibleHeight)));
    stop();
    QVERIFY(storedPlace().y() >= screen.top());
    home->write("ondalis.ini", "[Window]\r\nW=800\r\nH=600\r\nX=5000\r\nY=100\r\n");
    QVERIFY(start());
    QVERIFY(screen.contains(m->frameGeometry().topLeft()));
    QVERIFY(screen.contains(m->geometry().topRight() - QPoint(kVisibleWidth, 0)));
}

// The search window works on the grid's current cell: a click in the grid
// leaves it above the main window, holding that cell's text.
void TestDesktop::searchWindowStaysAboveTheMainWindow() {
    QVERIFY(start());
    m->timeEdit->setText(QStringLiteral("12:00:00"));
    m->findStations();
    QVERIFY(m->resultGrid->rowCount() > 3);
    m->openSearch();
    QVERIFY(QTest::qWaitForWindowExposed(searchWindow));
    QTest::qWait(300);
    // A cell of the grid that the search window does not cover.
    const QRect cell = m->resultGrid->cellRect(2, 3);
    const QPoint at = m->resultGrid->viewport()->mapFrom(m->resultGrid, cell.center());
    QVERIFY(!searchWindow->frameGeometry().contains(m->resultGrid->viewport()->mapToGlobal(at)));
    QVERIFY(xdotool::click(m->resultGrid->viewport(), at));
    QTRY_COMPARE(m->resultGrid->row(), 3);
    QTRY_VERIFY(m->isActiveWindow());
    QTest::qWait(300);
    const QList<quint64> stack = xdotool::stackingOrder();
    const qsizetype mainAt = stack.indexOf(quint64(m->winId()));
    const qsizetype searchAt = stack.indexOf(quint64(searchWindow->winId()));
    QVERIFY2(mainAt >= 0 && searchAt > mainAt,
             qPrintable(QStringLiteral("main %1, search %2").arg(mainAt).arg(searchAt)));
    QCOMPARE(searchWindow->searchTextEdit->text(),
             QString::fromLatin1(std::string(m->resultGrid->cell(2, 3)).c_str()));
}

// The caption the window manager shows (the window's _NET_WM_NAME, read with
// xprop), as UTF-8 text.
static QString shownCaption(const QWidget *w) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()),
                                          QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(5000)) return {};
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype quote = out.indexOf(QLatin1Char('"'));
    return quote < 0 ? out : out.mid(quote + 1).chopped(1);
}

void TestDesktop::captionsAreTheWindowsOwnTexts() {
    QVERIFY(start());
    // "Ondalis", and "  --- Server --- " after it while this copy serves.
    QVERIFY(m->windowTitle() == QStringLiteral("Ondalis") ||
            m->windowTitle() == QStringLiteral("Ondalis  --- Server --- "));
    QTRY_COMPARE(shownCaption(m), m->windowTitle());
    m->timeEdit->setText(QStringLiteral("12:00:00"));
    m->findStations();
    m->openSearch();
    QVERIFY(QTest::qWaitForWindowExposed(searchWindow));
    QTRY_COMPARE(shownCaption(searchWindow), searchWindow->windowTitle());
    QVERIFY(!shownCaption(searchWindow).contains(QStringLiteral("Ondalis")));
}

// A window at the screen's corner (the first start's place): the modes of
// "Stay on top" never push its title bar or its headings off the screen.
void TestDesktop::stayOnTopAtTheCornerKeepsTheFrameOnTheScreen() {
    QVERIFY(start());
    QCOMPARE(m->frameGeometry().topLeft(), QPoint(0, 0));
    QVERIFY(m->geometry().top() > 0);
    QVERIFY(xdotool::key(QStringLiteral("ctrl+t")));
    QTRY_VERIFY(m->stayOnTopAction->isChecked());
    QTest::qWait(500);
    QVERIFY2(m->geometry().top() >= 0, qPrintable(QString::number(m->geometry().top())));
    QVERIFY(xdotool::key(QStringLiteral("ctrl+t")));
    QTRY_VERIFY(!m->stayOnTopAction->isChecked());
    QTest::qWait(500);
    QVERIFY2(m->frameGeometry().top() >= 0, qPrintable(QString::number(m->frameGeometry().top())));
    QVERIFY2(m->geometry().top() > 0, qPrintable(QString::number(m->geometry().top())));
}

// Esc with nothing to undo closes "Services", the language picker, as Cancel,
// as it closes every other dialog.
void TestDesktop::escapeClosesTheLanguagePicker() {
    QVERIFY(start());
    // The picker runs modally: Esc is typed from inside its event loop, once
    // it is shown and has the keyboard.
    bool pressed = false;
    const auto pressEscapeWhenShown = [&pressed] {
        auto *tries = new int(0);
        auto *poll = new QTimer(codeTableEditor);
        QObject::connect(poll, &QTimer::timeout, codeTableEditor, [poll, tries, &pressed] {
            if (codeTableEditor->isVisible() && codeTableEditor->isActiveWindow() && !pressed) {
                pressed = xdotool::key(QStringLiteral("Escape"));
            } else if (++*tries > 60 || (pressed && codeTableEditor->isVisible() && *tries > 40)) {
                if (codeTableEditor->isVisible()) codeTableEditor->done(0);  // never hang
            }
            if (!codeTableEditor->isVisible() && pressed) {
                poll->deleteLater();
                delete tries;
            }
        });
        poll->start(100);
    };
    pressEscapeWhenShown();
    QVERIFY(xdotool::moveTo(xdotool::screenPoint(m->languageEdit)));
    QVERIFY(xdotool::run({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                          QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(pressed, 10000);
    QTRY_VERIFY(!codeTableEditor->isVisible());
    QCOMPARE(codeTableEditor->result(), int(mrCancel));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
