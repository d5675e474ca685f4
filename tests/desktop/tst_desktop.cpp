// The program's windows on a real X display under a window manager (openbox),
// driven with real input (xdotool): what the offscreen platform cannot show,
// the keyboard focus, the activation, the frame and the placement of windows.
// tests/desktop/under_x.sh starts the display and the window manager.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "base/inifile.h"
#include "base/lockfile.h"
#include "codetableeditor.h"
#include "databaseprefsdialog.h"
#include "desktopstart.h"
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

    bool start() { return startFramed(m); }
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
    void menuKeysOpenTheFocusedControlsMenu();
    void typedPathsTakeTheFirstClick();
    void secondCopyOpensBesideTheFirst();
    void framedLaterKeepsThePlaceMovedTo();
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

// The Menu key and Shift+F10 open the menu of the control with the focus, at
// that control, wherever the pointer rests: the grid's at its current cell,
// the panel's at a box of the panel, a field's own.
void TestDesktop::menuKeysOpenTheFocusedControlsMenu() {
    QVERIFY(start());
    m->timeEdit->setText(QStringLiteral("12:00:00"));
    m->findStations();
    QVERIFY(m->resultGrid->rowCount() > 3);
    const QRect cell = m->resultGrid->cellRect(2, 3);
    QVERIFY(xdotool::click(m->resultGrid->viewport(),
                           m->resultGrid->viewport()->mapFrom(m->resultGrid, cell.center())));
    QTRY_VERIFY(m->resultGrid->hasFocus());
    const QPoint belowCell = m->resultGrid->mapToGlobal(cell.bottomLeft());
    const QRect panel(m->controlPanel->mapToGlobal(QPoint(0, 0)), m->controlPanel->size());
    QVERIFY(xdotool::moveTo(panel.topLeft() + QPoint(5, 5)));
    const QStringList keys{QStringLiteral("Menu"), QStringLiteral("shift+F10")};
    const auto closeMenu = [] {
        QVERIFY(xdotool::key(QStringLiteral("Escape")));
        QTRY_VERIFY(!QApplication::activePopupWidget());
    };
    for (const QString &keysPressed : keys) {
        QVERIFY(xdotool::key(keysPressed));
        QTRY_COMPARE(QApplication::activePopupWidget(), m->gridMenu);
        const QPoint at = m->gridMenu->geometry().topLeft();
        QVERIFY2((at - belowCell).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1: the menu at %2,%3, the cell's corner at %4,%5")
                                .arg(keysPressed)
                                .arg(at.x())
                                .arg(at.y())
                                .arg(belowCell.x())
                                .arg(belowCell.y())));
        closeMenu();
    }
    m->mostProbableBox->setFocus(Qt::TabFocusReason);
    for (const QString &keysPressed : keys) {
        QVERIFY(xdotool::key(keysPressed));
        QTRY_COMPARE(QApplication::activePopupWidget(), m->panelMenu);
        const QRect box(m->mostProbableBox->mapToGlobal(QPoint(0, 0)), m->mostProbableBox->size());
        QVERIFY(box.contains(m->panelMenu->geometry().topLeft()));
        closeMenu();
    }
    QVERIFY(xdotool::click(m->nameEdit));
    for (const QString &keysPressed : keys) {
        QVERIFY(xdotool::key(keysPressed));
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QVERIFY(QApplication::activePopupWidget() != m->gridMenu);
        QVERIFY(QApplication::activePopupWidget() != m->panelMenu);
        closeMenu();
    }
}

// Runs steps from inside the event loop of a modal dialog, once it is shown and
// has the keyboard; a dialog the steps leave open is closed (the test never
// hangs), and leftOpen tells so.
struct ModalSteps {
    bool ran = false;
    bool leftOpen = false;
};
static void runWhenShown(QDialog *dialog, std::function<void()> steps, ModalSteps &out) {
    auto *poll = new QTimer(dialog);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, dialog, [=, &out] {
        if (dialog->isVisible() && dialog->isActiveWindow()) {
            poll->stop();
            out.ran = true;
            steps();
            QTest::qWait(300);
            out.leftOpen = dialog->isVisible();
            if (out.leftOpen) dialog->reject();
            poll->deleteLater();
        } else if (++*tries > 100) {
            poll->stop();
            if (dialog->isVisible()) dialog->reject();
            poll->deleteLater();
        }
    });
    poll->start(100);
}

// A path typed into a name field while its completions show: the first click
// on the button takes it, in Browse's file dialog ("Open") as in Dbase
// Preferences ("Done"); on X a click beside the completion list only closed
// the list.
void TestDesktop::typedPathsTakeTheFirstClick() {
    QVERIFY(start());
    home->write("schedule.csv", "made up\r\n");
    home->write("schedule2.csv", "made up\r\n");
    const QString path = QString::fromStdString(home->file("schedule.csv"));
    databasePrefsDialog->show();
    QVERIFY(QTest::qWaitForWindowActive(databasePrefsDialog));
    QFileDialog *files = databasePrefsDialog->openDialog;
    ModalSteps steps;
    runWhenShown(
        files,
        [&] {
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QVERIFY(xdotool::click(name));
            QVERIFY(xdotool::type(path));
            QTRY_VERIFY(name->completer()->popup()->isVisible());
            QVERIFY(xdotool::click(
                files->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)));
        },
        steps);
    QVERIFY(xdotool::click(databasePrefsDialog->browseButton));
    QTRY_VERIFY(steps.ran);
    QTRY_VERIFY(!files->isVisible());
    QVERIFY2(!steps.leftOpen, "the click on Open only closed the completions");
    QCOMPARE(databasePrefsDialog->databaseEdit->text(), path);
    QVERIFY(databasePrefsDialog->isVisible());
    QVERIFY(xdotool::click(databasePrefsDialog->databaseEdit));
    QVERIFY(xdotool::key(QStringLiteral("End")));
    QVERIFY(xdotool::key(QStringLiteral("BackSpace")));
    QVERIFY(xdotool::type(QStringLiteral("v")));
    QVERIFY(xdotool::click(databasePrefsDialog->doneButton));
    QTRY_VERIFY(!databasePrefsDialog->isVisible());
    QCOMPARE(databasePrefsDialog->result(), int(mrOk));
    QCOMPARE(databasePrefsDialog->databaseEdit->text(), path.chopped(1) + QLatin1Char('v'));
}

// A second copy (the lock file held, as a first copy holds it) opens a title
// bar's height right of and below the stored place, where the first copy
// opens, and says on its panel that the other copy serves; it stores the place
// as it was, so that restarts do not move it on.
void TestDesktop::secondCopyOpensBesideTheFirst() {
    home->write("ondalis.ini", "[Window]\r\nW=800\r\nH=600\r\nX=50\r\nY=100\r\n");
    LockFile firstCopy;
    QVERIFY(firstCopy.acquire(home->path));
    for (int run = 0; run < 2; ++run) {
        QVERIFY(start());
        QVERIFY(!m->frequencyService->running());
        QCOMPARE(m->windowTitle(), QStringLiteral("Ondalis"));
        const QRect frame = m->frameGeometry();
        const int titleBar =
            (m->geometry().top() - frame.top()) - (m->geometry().left() - frame.left());
        QVERIFY2(titleBar >= 10, qPrintable(QString::number(titleBar)));
        QCOMPARE(frame.topLeft(), QPoint(50 + titleBar, 100 + titleBar));
        QCOMPARE(m->size(), QSize(800, 600));
        const QLabel *line = m->frequencyService->otherCopyLabel;
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("Another copy is the server"));
        QVERIFY(line->width() >= line->sizeHint().width());  // the line is whole
        for (const QWidget *w :
             {static_cast<QWidget *>(m->lockBox), static_cast<QWidget *>(m->clearButton),
              static_cast<QWidget *>(m->doneButton)})
            QVERIFY(!line->geometry().intersects(w->geometry()));
        stop();
        QCOMPARE(storedPlace(), QPoint(50, 100));
        IniFile ini(home->file("ondalis.ini"));
        QCOMPARE(ini.readInteger("Window", "W", -1), 800);
        QCOMPARE(ini.readInteger("Window", "H", -1), 600);
    }
    // The first copy gone, the next start serves, at the stored place.
    firstCopy.release();
    home->useFreePort();
    QVERIFY(start());
    QVERIFY(m->frequencyService->running());
    QCOMPARE(m->frameGeometry().topLeft(), QPoint(50, 100));
    QVERIFY(!m->frequencyService->otherCopyLabel->isVisible());
}

// A start on top (no frame) framed only later, when "Stay on top" is
// unticked: the window stays where it was moved to meanwhile.
void TestDesktop::framedLaterKeepsThePlaceMovedTo() {
    home->write("ondalis.ini",
                "[Appearance]\r\nStay on top=1\r\n"
                "[Window]\r\nW=800\r\nH=600\r\nX=50\r\nY=100\r\n");
    QVERIFY(start());
    QVERIFY(m->stayOnTopAction->isChecked());
    QCOMPARE(m->geometry().topLeft(), QPoint(50, 100));
    m->move(200, 150);
    QTRY_COMPARE(m->geometry().topLeft(), QPoint(200, 150));
    QVERIFY(xdotool::key(QStringLiteral("ctrl+t")));
    QTRY_VERIFY(!m->stayOnTopAction->isChecked());
    QTRY_VERIFY(m->frameGeometry() != m->geometry());
    QTest::qWait(500);
    QCOMPARE(m->frameGeometry().topLeft(), QPoint(200, 150));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
