// The small windows: summary, colour chooser, confirmation, about box, the two
// wait windows, the "When" list, the preferences and DB setup windows.
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "aboutdialog.h"
#include "base/numbertext.h"
#include "base/programdir.h"
#include "base/programinfo.h"
#include "colorsdialog.h"
#include "confirmdialog.h"
#include "databaseprefsdialog.h"
#include "downloadsetupdialog.h"
#include "errorreports.h"
#include "formplace.h"
#include "modalresult.h"
#include "storedcolor.h"
#include "summarywindow.h"
#include "waitwindow.h"
#include "whenwindow.h"

using namespace ondalis;

namespace {

// Runs a modal window and does something inside its message loop.
int execWith(QDialog &dialog, std::function<void()> action) {
    // The zero timer is queued before exec() starts and fires once its event loop runs, so the
    // action meets a dialog that is already shown. The action has to end the dialog itself, by a
    // button, a key or close(), because exec() blocks until then.
    QTimer::singleShot(0, &dialog, [&dialog, action] {
        QVERIFY(dialog.isVisible());
        action();
    });
    return dialog.exec();
}

}  // namespace

// Each test builds its windows as locals, so no widget state passes from one test to the next. The
// main window's registration, the program directory and the decimal mark are set through free
// functions and outlive a window, so they need care when tests are added or reordered.
class TestSmallWindows : public QObject {
    Q_OBJECT
    ErrorReports reports;

  private slots:
    void initTestCase() { reports.install(); }
    // Qt Test calls init() before and cleanup() after each test function, also when a check failed
    // early, so what cleanup() finds counts against the test that has just run.
    void init() { reports.reset(); }
    void cleanup() { reports.verifyAsAnnounced(); }
    void summaryTexts();
    void summaryTimerHidesOnce();
    void windowsCentreOnTheMainWindow();
    void waitWindows();
    void confirmationResults();
    void aboutBox();
    void colourChooserPreviewsAndHandsBack();
    void whenList();
    void preferencesFields();
    void dbSetupFields();
};

void TestSmallWindows::summaryTexts() {
    SummaryWindow summaryWindow;
    QCOMPARE(summaryWindow.windowTitle(), QString("Summary"));
    QCOMPARE(summaryWindow.size(), QSize(260, 214));
    QVERIFY(summaryWindow.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(summaryWindow.bandLabel->text(), QString("Band"));
    QCOMPARE(summaryWindow.nameLabel->text(), QString("Name"));
    // Top to bottom: Time, Language, ITU, Class, Most probable, Name, Band, Locked.
    const QList<QLabel *> order{summaryWindow.timeLabel,         summaryWindow.languageLabel,
                                summaryWindow.ituLabel,          summaryWindow.classLabel,
                                summaryWindow.mostProbableLabel, summaryWindow.nameLabel,
                                summaryWindow.bandLabel,         summaryWindow.lockedLabel};
    // Neighbours are compared with a strict less-than, so two labels on the same height fail as
    // well as two in the wrong order.
    for (int i = 1; i < order.size(); ++i) QVERIFY(order[i - 1]->y() < order[i]->y());

    SummaryInput in;
    // The lambda reads the local by reference, so later changes to it reach the window at its next
    // refresh without another setSource().
    summaryWindow.setSource([&] { return in; });
    summaryWindow.show();
    QCOMPARE(summaryWindow.timeLabel->text(), QString("Time "));
    QCOMPARE(summaryWindow.classLabel->text(), QString("Class 1"));
    // With band, low and high all empty, only the fixed parts remain: "Band ", " ( ", " - " and "
    // )". That is where the double spaces come from; the filled case below gives "Band 49 mb (
    // 5900 - 6200 )" from the same parts.
    QCOMPARE(summaryWindow.bandLabel->text(), QString("Band  (  -  )"));
    QCOMPARE(summaryWindow.lockedLabel->text(), QString("Locked "));

    in.time = "14:05:09";
    in.language = "E";
    in.languageDecoded = true;
    in.itu = "D";
    in.classLimit = 3;
    in.mostProbable = true;
    in.name = "Deutsche";
    in.band = "49 mb";
    in.low = "5900";
    in.high = "6200";
    in.locked = true;
    // Calling the handler directly makes the refresh independent of whether the platform really
    // activates the window.
    summaryWindow.onActivated();
    QCOMPARE(summaryWindow.timeLabel->text(), QString("Time 14:05:09"));
    QCOMPARE(summaryWindow.languageLabel->text(), QString("Language E  Selected"));
    QCOMPARE(summaryWindow.ituLabel->text(), QString("ITU D"));
    QCOMPARE(summaryWindow.classLabel->text(), QString("Class 3"));
    // A set flag appends "  Selected" with two leading spaces. After "Most probable " and "Locked
    // " this makes three spaces, after "Language E" only two.
    QCOMPARE(summaryWindow.mostProbableLabel->text(), QString("Most probable   Selected"));
    QCOMPARE(summaryWindow.nameLabel->text(), QString("Name Deutsche"));
    QCOMPARE(summaryWindow.bandLabel->text(), QString("Band 49 mb ( 5900 - 6200 )"));
    QCOMPARE(summaryWindow.lockedLabel->text(), QString("Locked   Selected"));
}

void TestSmallWindows::summaryTimerHidesOnce() {
    SummaryWindow summary;
    QVERIFY(!summary.hideTimer->isActive());
    QCOMPARE(summary.hideTimer->interval(), 3000);
    summary.show();
    QVERIFY(summary.hideTimer->isActive());
    // The remaining time tells a running timer from a restarted one: after the 20 ms wait it has
    // dropped below this value, while a restart would put it back to about 3000.
    const int first = summary.hideTimer->remainingTime();
    QTest::qWait(20);
    // A second showing does not restart the running timer.
    summary.onActivated();
    QVERIFY(summary.hideTimer->remainingTime() < first);
    // The timeout handler is called directly, which spares the test the full three seconds.
    summary.hideOnTimeout();
    QVERIFY(!summary.isVisible());
    QVERIFY(!summary.hideTimer->isActive());
    // The timer runs only while the window is visible.
    summary.show();
    // Hiding the window by hand must stop the timer too, not just the timeout, or a leftover run
    // could cut a later showing short.
    summary.hide();
    QVERIFY(!summary.hideTimer->isActive());
}

void TestSmallWindows::windowsCentreOnTheMainWindow() {
    QWidget main;
    main.setGeometry(100, 80, 600, 400);
    main.show();
    // The frame's geometry is dependable only once the window system has shown the window, so the
    // wait comes before anything is centred on it.
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    registerMainWindow(&main);
    SummaryWindow summary;
    WaitWindow waitmess(WaitWindow::Use::Import);
    for (QWidget *w : std::initializer_list<QWidget *>{&summary, &waitmess}) {
        w->show();
        // The frames are compared, not the client areas, so a title bar counts as part of the
        // window. Without frames, the main window spans x 100 to 699 with its centre at 399, and a
        // summary 260 wide has the same centre when it spans 270 to 529.
        QCOMPARE(w->frameGeometry().center(), main.frameGeometry().center());
        w->hide();
    }
    // The registered window is a local of this test, so the registration is withdrawn before it is
    // destroyed.
    registerMainWindow(nullptr);
}

void TestSmallWindows::waitWindows() {
    const struct {
        WaitWindow::Use use;
        const char *objectName, *title, *text;
        QSize size;
        int pixelSize;
        // One column serves two checks below: the window without a frame is also the one that
        // stays on top.
        bool frameless;
    } cases[] = {
        {WaitWindow::Use::Query, "Sortwait", "Sorting", "Please Wait", {191, 53}, 16, false},
        {WaitWindow::Use::Import, "Waitmess", "", "Please wait", {263, 47}, 21, true},
    };
    for (const auto &c : cases) {
        WaitWindow w(c.use);
        QCOMPARE(w.objectName(), QString(c.objectName));
        QCOMPARE(w.windowTitle(), QString(c.title));
        QCOMPARE(w.messageLabel->text(), QString(c.text));
        QCOMPARE(w.size(), c.size);
        QVERIFY(w.messageLabel->font().bold() && w.messageLabel->font().italic());
        // QFont::pixelSize() gives -1 for a font sized in points, so this also holds the label to
        // a size in pixels.
        QCOMPARE(w.messageLabel->font().pixelSize(), c.pixelSize);
        QCOMPARE(w.messageLabel->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        QVERIFY(w.messageLabel->alignment() & Qt::AlignHCenter);
        QCOMPARE(bool(w.windowFlags() & Qt::FramelessWindowHint), c.frameless);
        QCOMPARE(bool(w.windowFlags() & Qt::WindowStaysOnTopHint), c.frameless);
    }

    WaitWindow waitmess(WaitWindow::Use::Import);
    waitmess.show();
    QVERIFY(waitmess.isVisible());
    waitmess.messageLabel->setText("Restart the program");
    QCOMPARE(waitmess.messageLabel->text(), QString("Restart the program"));
}

void TestSmallWindows::confirmationResults() {
    ConfirmDialog prompt;
    QCOMPARE(prompt.windowTitle(), QString("Confirmation"));
    QCOMPARE(prompt.size(), QSize(325, 123));
    // This is the text before a caller sets its question; callers are expected to replace it
    // before exec().
    QCOMPARE(prompt.questionLabel->text(), QString("Label1"));
    QVERIFY(prompt.questionLabel->wordWrap());
    QCOMPARE(prompt.okButton->text(), QString("Ok"));
    QCOMPARE(prompt.noButton->text(), QString("No"));
    QCOMPARE(prompt.cancelButton->text(), QString("Cancel"));
    QVERIFY(prompt.okButton->isDefault());

    prompt.questionLabel->setText("Save changes?");
    prompt.cancelButton->hide();
    const struct {
        const char *name;
        std::function<void()> action;
        // The codes are 1 for Ok, 2 for Cancel and 7 for No. Closing by the frame or Esc counts as
        // Cancel, and Enter triggers the default button, Ok.
        int result;
    } cases[] = {
        {"Ok", [&] { QTest::mouseClick(prompt.okButton, Qt::LeftButton); }, 1},
        {"No", [&] { QTest::mouseClick(prompt.noButton, Qt::LeftButton); }, 7},
        {"Cancel", [&] { prompt.cancelButton->click(); }, 2},
        {"frame", [&] { prompt.close(); }, 2},
        {"Esc", [&] { QTest::keyClick(&prompt, Qt::Key_Escape); }, 2},
        {"Enter", [&] { QTest::keyClick(&prompt, Qt::Key_Return); }, 1},
    };
    // One dialog serves all six runs, so each also shows that the dialog can be opened again after
    // any earlier result. The "Cancel" case uses click() because the button is hidden and a
    // simulated mouse press is meant for a visible widget.
    for (const auto &c : cases) {
        QCOMPARE(execWith(prompt, c.action), c.result);
        // The caller's question and hidden button stay as the caller set them.
        QCOMPARE(prompt.questionLabel->text(), QString("Save changes?"));
        // isHidden() reports the button's own hidden state. isVisible() would prove nothing here,
        // since after exec() the whole dialog is off the screen.
        QVERIFY(prompt.cancelButton->isHidden());
    }
}

void TestSmallWindows::aboutBox() {
    AboutDialog about;
    QCOMPARE(about.windowTitle(), QString("About"));
    QCOMPARE(about.size(), QSize(367, 242));
    QCOMPARE(about.productName->text(), QString("Ondalis"));
    // The project's version.
    QCOMPARE(about.versionLabel->text(),
             QString("Version ") + QString::fromLatin1(kProgramVersion));
    QCOMPARE(about.commentsLabel->text(), QString("Small database manager"));
    QCOMPARE(about.productName->font().pixelSize(), 33);
    QCOMPARE(about.programIcon->size(), QSize(61, 61));
    QCOMPARE(about.okButton->text(), QString("OK"));
    // The program directory in use, read when the box shows.
    const std::string saved = programDir();
    const struct {
        std::string dir;
        bool elided;
    } dirs[] = {
        {"/home/me/.local/share/ondalis/", false},
        // Too long for the box: the middle gives way, the tool tip holds it whole.
        {"/" + std::string(200, 'x') + "/ondalis/", true},
    };
    for (const auto &d : dirs) {
        // The directory is set before show() because the label takes its text at that moment; the
        // hide() at the end of the loop lets the next round show the box afresh.
        setProgramDir(d.dir);
        about.show();
        const QString dir = QString::fromLatin1(d.dir.c_str());
        const QStringList lines = about.programDirLabel->text().split('\n');
        // A failed QCOMPARE leaves the test function, so this line also guards the access to
        // lines[1] below.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QString("Program directory:"));
        if (d.elided) {
            QVERIFY(lines[1].startsWith("/xxx") && lines[1].endsWith("x/ondalis/"));
            QVERIFY(lines[1].contains(QChar(0x2026)));
        } else {
            QCOMPARE(lines[1], dir);
        }
        // The width is measured with the label's own font, so the path must really fit whether or
        // not it was shortened.
        QVERIFY(about.programDirLabel->fontMetrics().horizontalAdvance(lines[1]) <=
                about.programDirLabel->width());
        QCOMPARE(about.programDirLabel->toolTip(), dir);
        about.hide();
    }
    // The program directory outlives the about box, so the value found at the start is put back.
    setProgramDir(saved);
    about.show();
    QVERIFY(!about.isModal());
    QTest::mouseClick(about.okButton, Qt::LeftButton);
    QVERIFY(!about.isVisible());
}

void TestSmallWindows::colourChooserPreviewsAndHandsBack() {
    ColorsDialog chooser;
    QCOMPARE(chooser.windowTitle(), QString("Colors"));
    QCOMPARE(chooser.size(), QSize(231, 153));
    QCOMPARE(chooser.backgroundLabel->text(), QString("Background"));
    QCOMPARE(chooser.textLabel->text(), QString("Text"));
    QCOMPARE(chooser.backgroundSwatch->size(), QSize(25, 25));

    const WindowColors main{0x00C0C0C0, 0x00000080};  // silver, maroon
    chooser.setSource([&] { return main; });

    // Picks red as background through the label, blue as text through the
    // swatch; "Cancel" hands nothing back.
    auto pick = [&](QWidget *target, const QColor &color) {
        // The click below opens the colour dialog and returns only when that dialog is closed. The
        // timer must therefore be queued first; it fires inside the dialog's own event loop, sets
        // the colour and accepts.
        QTimer::singleShot(0, &chooser, [&chooser, color] {
            chooser.colorDialog->setCurrentColor(color);
            chooser.colorDialog->accept();
        });
        QTest::mouseClick(target, Qt::LeftButton);
    };
    int result = execWith(chooser, [&] {
        QCOMPARE(chooser.backgroundColor(), main.background);
        QCOMPARE(chooser.textColor(), main.text);
        // The stored byte 0xC0 is 192, so silver arrives at the swatch as 192 in all three
        // channels.
        QCOMPARE(chooser.backgroundSwatch->color(), QColor(192, 192, 192));
        pick(chooser.backgroundLabel, Qt::red);
        pick(chooser.textSwatch, Qt::blue);
        // The chooser hands out stored colour values while the swatch and the palette use QColor,
        // hence the conversion here and the plain QColor below.
        QCOMPARE(chooser.backgroundColor(), toStoredColor(Qt::red));
        QCOMPARE(chooser.textColor(), toStoredColor(Qt::blue));
        QCOMPARE(chooser.backgroundSwatch->color(), QColor(Qt::red));
        // The background choice is previewed on the chooser's own window as well as in its swatch.
        QCOMPARE(chooser.palette().color(QPalette::Window), QColor(Qt::red));
        QTest::mouseClick(chooser.cancelButton, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrCancel));

    // The next opening starts from the main window's colours again; a dialog
    // cancelled changes nothing; "Done" hands the choice back.
    result = execWith(chooser, [&] {
        QCOMPARE(chooser.backgroundColor(), main.background);
        // As in pick(), the answer to the colour dialog is queued before the click that opens it.
        QTimer::singleShot(0, &chooser, [&] { chooser.colorDialog->reject(); });
        QTest::mouseClick(chooser.backgroundSwatch, Qt::LeftButton);
        QCOMPARE(chooser.backgroundColor(), main.background);
        pick(chooser.backgroundSwatch, Qt::green);
        QTest::mouseClick(chooser.doneButton, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    // The choice is read from the chooser after exec() has returned. Only the background was
    // picked, so the text colour is still the main window's.
    QCOMPARE(chooser.backgroundColor(), toStoredColor(Qt::green));
    QCOMPARE(chooser.textColor(), main.text);
}

void TestSmallWindows::whenList() {
    WhenWindow whenWindow;
    QCOMPARE(whenWindow.windowTitle(), QString("When"));
    // The list of 358 pixels, the day timeline of 230 below it.
    QCOMPARE(whenWindow.size(), QSize(950, 629));
    QCOMPARE(whenWindow.lineList->height(), 358);
    QCOMPARE(whenWindow.infoLabel->text(), QString("-"));
    QCOMPARE(whenWindow.closeButton->text(), QString("Close"));
    QCOMPARE(whenWindow.lineList->font().family(), QString("Courier New"));
    QCOMPARE(whenWindow.lineList->font().pixelSize(), 11);

    const std::vector<std::string> lines{
        " 6070.0 Radio \xe9t\xe9    0600 0800[2]",
        "--- Interfering stations ----------------------------------------",
        "--- Usable periods ----------------------------------------------", "From 6.0 to 8.0"};
    whenWindow.fillList(lines);
    whenWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&whenWindow));
    QCOMPARE(whenWindow.lineList->count(), 4);
    QCOMPARE(whenWindow.lines(), lines);
    QCOMPARE(whenWindow.lineList->visualItemRect(whenWindow.lineList->item(1)).height(), 14);
    // A name of the full 23 characters does not run into the time.
    const std::string full = " 6070.0 Evang.Missionsgemeinden1130-1200 Mo-Fr   G[1]";
    whenWindow.fillList({full, lines[0]});
    QCOMPARE(whenWindow.lines(),
             (std::vector<std::string>{" 6070.0 Evang.Missionsgemeinden 1130-1200 Mo-Fr   G[1]",
                                       lines[0]}));

    // The list follows the window's size; "Close" stays at the bottom left.
    whenWindow.resize(600, 300);
    QCOMPARE(whenWindow.lineList->width(), 600);
    QCOMPARE(whenWindow.closeButton->geometry().bottom(), 300 - 629 + 596 + 25 - 1);
    QCOMPARE(whenWindow.closeButton->x(), 8);

    whenWindow.fillList({"x"});
    QCOMPARE(whenWindow.lineList->count(), 1);
    whenWindow.clearList();
    QCOMPARE(whenWindow.lineList->count(), 0);
    QTest::mouseClick(whenWindow.closeButton, Qt::LeftButton);
    QVERIFY(!whenWindow.isVisible());
}

void TestSmallWindows::preferencesFields() {
    QTemporaryDir dir;
    setProgramDir(dir.path().toStdString());

    const struct {
        double offset;
        char mark;
        const char *text;
    } offsets[] = {
        {1, '.', "1"}, {5.5, '.', "5.5"}, {5.5, ',', "5,5"}, {-3, '.', "-3"}, {0, '.', "0"}};
    for (const auto &o : offsets) {
        setDecimalMark(o.mark);
        DatabasePrefsDialog databasePrefsDialog(o.offset);
        QCOMPARE(databasePrefsDialog.timeShiftEdit->text(), QString(o.text));
    }
    setDecimalMark('.');

    DatabasePrefsDialog prefer(2);
    QCOMPARE(prefer.windowTitle(), QString("Database Preferences"));
    // The original area, and below it the row of the seasons and the new-schedule
    // check; the original controls keep their places.
    QCOMPARE(prefer.size(), QSize(682, 142 + kSeasonRowHeight));
    QCOMPARE(prefer.doneButton->geometry(), QRect(10, 101, 92, 31));
    QCOMPARE(prefer.seasonLabel->y(), 140);
    QVERIFY(prefer.timeShiftEdit->isHidden());
    QVERIFY(prefer.timeShiftLabel->isHidden());
    QCOMPARE(prefer.databaseLabel->text(), QString("Database"));
    QCOMPARE(prefer.doneButton->text(), QString("Done"));
    QCOMPARE(prefer.cancelButton->text(), QString("Cancel"));
    // Browse opens on the schedules' own filter; the other two stay.
    QCOMPARE(prefer.openDialog->nameFilters(),
             (QStringList{"Csv (.csv) (*.csv)", "Text (.txt) (*.txt)", "All (*.*) (*)"}));
    QVERIFY(prefer.openDialog->selectedNameFilter().startsWith(QStringLiteral("Csv (.csv)")));

    int result = execWith(prefer, [&] {
        QCOMPARE(prefer.lastUpdateLabel->text(), QString("No file"));
        prefer.previewMemo->setPlainText("preview");
        prefer.databaseEdit->setText("/data/sked.csv");
        QTest::mouseClick(prefer.doneButton, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    QCOMPARE(prefer.databaseEdit->text(), QString("/data/sked.csv"));

    QFile db(dir.filePath("dbase.lst"));
    QVERIFY(db.open(QIODevice::WriteOnly));
    db.close();
    result = execWith(prefer, [&] {
        QVERIFY(prefer.lastUpdateLabel->text().startsWith("Last update: "));
        QVERIFY(QRegularExpression("  \\d\\d:\\d\\d:\\d\\d$")
                    .match(prefer.lastUpdateLabel->text())
                    .hasMatch());
        QCOMPARE(prefer.previewMemo->toPlainText(), QString());
        QTest::mouseClick(prefer.cancelButton, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrCancel));
    QCOMPARE(execWith(prefer, [&] { prefer.close(); }), int(mrCancel));
}

void TestSmallWindows::dbSetupFields() {
    DownloadSetupDialog setup;
    QCOMPARE(setup.windowTitle(), QString("DB Setup"));
    QCOMPARE(setup.size(), QSize(557, 333));
    QVERIFY(setup.urlEdit->text().startsWith("http://"));
    QVERIFY(setup.urlEdit->text().endsWith("/dx/sked-b15.csv"));
    QCOMPARE(setup.proxyHostEdit->text(), QString());
    QCOMPARE(setup.passwordEdit->echoMode(), QLineEdit::Password);
    QCOMPARE(setup.urlLabel->text(), QString("URL"));
    QCOMPARE(setup.proxyHostLabel->text(), QString("Proxy addr"));
    QCOMPARE(setup.proxyPortLabel->text(), QString("Proxy port"));
    QCOMPARE(setup.userNameLabel->text(), QString("Username"));
    QCOMPARE(setup.passwordLabel->text(), QString("Password"));
    // Nothing follows the colon before a first update time is set.
    QCOMPARE(setup.lastUpdateLabel->text(), QString("Last update: "));
    QCOMPARE(setup.userNameEdit->geometry(), QRect(88, 178, 440, 25));
    const int result = execWith(setup, [&] {
        setup.proxyHostEdit->setText("proxy.local");
        QTest::mouseClick(setup.doneButton, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    // Closing by the frame gives the same result as Cancel, and the second opening also tests that
    // the typed proxy survives it.
    QCOMPARE(execWith(setup, [&] { setup.close(); }), int(mrCancel));
    // The fields keep their texts for the run.
    QCOMPARE(setup.proxyHostEdit->text(), QString("proxy.local"));
}

// The macro supplies main() with a QApplication, which the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSmallWindows)
#include "tst_smallwindows.moc"
