// The small windows: summary, colour chooser, confirmation, about box, the two
// wait windows, the "When" list, the preferences and DB setup windows, and the
// shells of the editors.
#include <QColorDialog>
#include <QFile>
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

#include "ABOUT2.h"
#include "Citycoord1.h"
#include "ITUCodes1.h"
#include "colorstn1.h"
#include "conferma.h"
#include "dbsetup1.h"
#include "enumerator1.h"
#include "formplace.h"
#include "modalresult.h"
#include "pref.h"
#include "routines2.h"
#include "services1.h"
#include "summary1.h"
#include "tcolor.h"
#include "wait1.h"
#include "waitmess1.h"
#include "when1.h"

namespace {

// Runs a modal window and does something inside its message loop.
int execwith(QDialog &dialog, std::function<void()> action) {
    QTimer::singleShot(0, &dialog, [&dialog, action] {
        QVERIFY(dialog.isVisible());
        action();
    });
    return dialog.exec();
}

}  // namespace

class TestSmallWindows : public QObject {
    Q_OBJECT

  private slots:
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
    void shells();
};

void TestSmallWindows::summaryTexts() {
    Tsummary summary;
    QCOMPARE(summary.windowTitle(), QString("Summary"));
    QCOMPARE(summary.size(), QSize(260, 214));
    QVERIFY(summary.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(summary.Label6->text(), QString("Band"));
    QCOMPARE(summary.Label8->text(), QString("Name"));
    // Top to bottom: Time, Language, ITU, Class, Most probable, Name, Band, Locked.
    const QList<QLabel *> order{summary.Label1, summary.Label2, summary.Label3, summary.Label4,
                                summary.Label5, summary.Label8, summary.Label6, summary.Label7};
    for (int i = 1; i < order.size(); ++i) QVERIFY(order[i - 1]->y() < order[i]->y());

    SummaryInput in;
    summary.setsource([&] { return in; });
    summary.show();
    QCOMPARE(summary.Label1->text(), QString("Time "));
    QCOMPARE(summary.Label4->text(), QString("Class 1"));
    QCOMPARE(summary.Label6->text(), QString("Band  (  -  )"));
    QCOMPARE(summary.Label7->text(), QString("Locked "));

    in.time = "14:05:09";
    in.language = "E";
    in.languagedecoded = true;
    in.itu = "D";
    in.classlimit = 3;
    in.mostprobable = true;
    in.name = "Deutsche";
    in.band = "49 mb";
    in.low = "5900";
    in.high = "6200";
    in.locked = true;
    summary.FormActivate();
    QCOMPARE(summary.Label1->text(), QString("Time 14:05:09"));
    QCOMPARE(summary.Label2->text(), QString("Language E  Selected"));
    QCOMPARE(summary.Label3->text(), QString("ITU D"));
    QCOMPARE(summary.Label4->text(), QString("Class 3"));
    QCOMPARE(summary.Label5->text(), QString("Most probable   Selected"));
    QCOMPARE(summary.Label8->text(), QString("Name Deutsche"));
    QCOMPARE(summary.Label6->text(), QString("Band 49 mb ( 5900 - 6200 )"));
    QCOMPARE(summary.Label7->text(), QString("Locked   Selected"));
}

void TestSmallWindows::summaryTimerHidesOnce() {
    Tsummary summary;
    QVERIFY(!summary.Timer1->isActive());
    QCOMPARE(summary.Timer1->interval(), 3000);
    summary.show();
    QVERIFY(summary.Timer1->isActive());
    const int first = summary.Timer1->remainingTime();
    QTest::qWait(20);
    // A second showing does not restart the running timer.
    summary.FormActivate();
    QVERIFY(summary.Timer1->remainingTime() < first);
    summary.Timer1Timer();
    QVERIFY(!summary.isVisible());
    QVERIFY(!summary.Timer1->isActive());
    // The timer runs only while the window is visible.
    summary.show();
    summary.hide();
    QVERIFY(!summary.Timer1->isActive());
}

void TestSmallWindows::windowsCentreOnTheMainWindow() {
    QWidget main;
    main.setGeometry(100, 80, 600, 400);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    setmainform(&main);
    Tsummary summary;
    TWaitmess waitmess;
    for (QWidget *w : std::initializer_list<QWidget *>{&summary, &waitmess}) {
        w->show();
        QCOMPARE(w->frameGeometry().center(), main.frameGeometry().center());
        w->hide();
    }
    setmainform(nullptr);
}

void TestSmallWindows::waitWindows() {
    TSortwait sortwait;
    QCOMPARE(sortwait.windowTitle(), QString("Sorting"));
    QCOMPARE(sortwait.Label1->text(), QString("Please Wait"));
    QCOMPARE(sortwait.size(), QSize(191, 53));
    QVERIFY(sortwait.Label1->font().bold() && sortwait.Label1->font().italic());
    QCOMPARE(sortwait.Label1->font().pixelSize(), 16);
    QCOMPARE(sortwait.Label1->palette().color(QPalette::WindowText), QColor(128, 0, 0));

    TWaitmess waitmess;
    QCOMPARE(waitmess.Label1->text(), QString("Please wait"));
    QCOMPARE(waitmess.size(), QSize(263, 47));
    QVERIFY(waitmess.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(waitmess.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(waitmess.Label1->font().pixelSize(), 21);
    QVERIFY(waitmess.Label1->alignment() & Qt::AlignHCenter);
    waitmess.show();
    QVERIFY(waitmess.isVisible());
    waitmess.Label1->setText("Restart the program");
    QCOMPARE(waitmess.Label1->text(), QString("Restart the program"));
}

void TestSmallWindows::confirmationResults() {
    TPromptyesnot prompt;
    QCOMPARE(prompt.windowTitle(), QString("Confirmation"));
    QCOMPARE(prompt.size(), QSize(325, 123));
    QCOMPARE(prompt.Label1->text(), QString("Label1"));
    QVERIFY(prompt.Label1->wordWrap());
    QCOMPARE(prompt.BitBtn1->text(), QString("Ok"));
    QCOMPARE(prompt.BitBtn3->text(), QString("No"));
    QCOMPARE(prompt.BitBtn2->text(), QString("Cancel"));
    QVERIFY(prompt.BitBtn1->isDefault());

    prompt.Label1->setText("Save changes?");
    prompt.BitBtn2->hide();
    const struct {
        const char *name;
        std::function<void()> action;
        int result;
    } cases[] = {
        {"Ok", [&] { QTest::mouseClick(prompt.BitBtn1, Qt::LeftButton); }, 1},
        {"No", [&] { QTest::mouseClick(prompt.BitBtn3, Qt::LeftButton); }, 7},
        {"Cancel", [&] { prompt.BitBtn2->click(); }, 2},
        {"frame", [&] { prompt.close(); }, 2},
        {"Esc", [&] { QTest::keyClick(&prompt, Qt::Key_Escape); }, 2},
        {"Enter", [&] { QTest::keyClick(&prompt, Qt::Key_Return); }, 1},
    };
    for (const auto &c : cases) {
        QCOMPARE(execwith(prompt, c.action), c.result);
        // The caller's question and hidden button stay as the caller set them.
        QCOMPARE(prompt.Label1->text(), QString("Save changes?"));
        QVERIFY(prompt.BitBtn2->isHidden());
    }
}

void TestSmallWindows::aboutBox() {
    TAboutBox about;
    QCOMPARE(about.windowTitle(), QString("About"));
    QCOMPARE(about.size(), QSize(367, 242));
    QCOMPARE(about.ProductName->text(), QString("Ondalis"));
    QCOMPARE(about.Version->text(), QString("Version 3.7"));
    QCOMPARE(about.Comments->text(), QString("Small database manager"));
    QCOMPARE(about.ProductName->font().pixelSize(), 33);
    QCOMPARE(about.ProgramIcon->size(), QSize(61, 61));
    QCOMPARE(about.OKButton->text(), QString("OK"));
    about.show();
    QVERIFY(!about.isModal());
    QTest::mouseClick(about.OKButton, Qt::LeftButton);
    QVERIFY(!about.isVisible());
}

void TestSmallWindows::colourChooserPreviewsAndHandsBack() {
    Tcolorstn chooser;
    QCOMPARE(chooser.windowTitle(), QString("Colors"));
    QCOMPARE(chooser.size(), QSize(231, 153));
    QCOMPARE(chooser.Label1->text(), QString("Background"));
    QCOMPARE(chooser.Label2->text(), QString("Text"));
    QCOMPARE(chooser.PaintBox1->size(), QSize(25, 25));

    const FormColors main{0x00C0C0C0, 0x00000080};  // silver, maroon
    chooser.setsource([&] { return main; });

    // Picks red as background through the label, blue as text through the
    // swatch; "Cancel" hands nothing back.
    auto pick = [&](QWidget *target, const QColor &color) {
        QTimer::singleShot(0, &chooser, [&chooser, color] {
            chooser.ColorDialog1->setCurrentColor(color);
            chooser.ColorDialog1->accept();
        });
        QTest::mouseClick(target, Qt::LeftButton);
    };
    int result = execwith(chooser, [&] {
        QCOMPARE(chooser.Color(), main.color);
        QCOMPARE(chooser.FontColor(), main.fontcolor);
        QCOMPARE(chooser.PaintBox1->color(), QColor(192, 192, 192));
        pick(chooser.Label1, Qt::red);
        pick(chooser.PaintBox2, Qt::blue);
        QCOMPARE(chooser.Color(), qcolortotcolor(Qt::red));
        QCOMPARE(chooser.FontColor(), qcolortotcolor(Qt::blue));
        QCOMPARE(chooser.PaintBox1->color(), QColor(Qt::red));
        QCOMPARE(chooser.palette().color(QPalette::Window), QColor(Qt::red));
        QTest::mouseClick(chooser.Button2, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrCancel));

    // The next opening starts from the main window's colours again; a dialog
    // cancelled changes nothing; "Done" hands the choice back.
    result = execwith(chooser, [&] {
        QCOMPARE(chooser.Color(), main.color);
        QTimer::singleShot(0, &chooser, [&] { chooser.ColorDialog1->reject(); });
        QTest::mouseClick(chooser.PaintBox1, Qt::LeftButton);
        QCOMPARE(chooser.Color(), main.color);
        pick(chooser.PaintBox1, Qt::green);
        QTest::mouseClick(chooser.Button1, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    QCOMPARE(chooser.Color(), qcolortotcolor(Qt::green));
    QCOMPARE(chooser.FontColor(), main.fontcolor);
}

void TestSmallWindows::whenList() {
    Twhen when;
    QCOMPARE(when.windowTitle(), QString("When"));
    QCOMPARE(when.size(), QSize(950, 399));
    QCOMPARE(when.Label1->text(), QString("-"));
    QCOMPARE(when.BitBtn1->text(), QString("Close"));
    QCOMPARE(when.ListBox1->font().family(), QString("Courier New"));
    QCOMPARE(when.ListBox1->font().pixelSize(), 11);

    const std::vector<std::string> lines{
        " 6070.0 Radio \xe9t\xe9    0600 0800[2]",
        "--- Interfering stations ----------------------------------------",
        "--- Usable periods ----------------------------------------------", "From 6.0 to 8.0"};
    when.filllist(lines);
    when.show();
    QVERIFY(QTest::qWaitForWindowExposed(&when));
    QCOMPARE(when.ListBox1->count(), 4);
    QCOMPARE(when.lines(), lines);
    QCOMPARE(when.ListBox1->visualItemRect(when.ListBox1->item(1)).height(), 14);

    // The list follows the window's size; "Close" stays at the bottom left.
    when.resize(600, 300);
    QCOMPARE(when.ListBox1->width(), 600);
    QCOMPARE(when.BitBtn1->geometry().bottom(), 300 - 399 + 366 + 25 - 1);
    QCOMPARE(when.BitBtn1->x(), 8);

    when.filllist({"x"});
    QCOMPARE(when.ListBox1->count(), 1);
    when.clearlist();
    QCOMPARE(when.ListBox1->count(), 0);
    QTest::mouseClick(when.BitBtn1, Qt::LeftButton);
    QVERIFY(!when.isVisible());
}

void TestSmallWindows::preferencesFields() {
    QTemporaryDir dir;
    setprogramdir(dir.path().toStdString());

    const struct {
        double offset;
        char mark;
        const char *text;
    } offsets[] = {
        {1, '.', "1"}, {5.5, '.', "5.5"}, {5.5, ',', "5,5"}, {-3, '.', "-3"}, {0, '.', "0"}};
    for (const auto &o : offsets) {
        setdecimalmark(o.mark);
        Tprefer prefer(o.offset);
        QCOMPARE(prefer.Edit1->text(), QString(o.text));
    }
    setdecimalmark('.');

    Tprefer prefer(2);
    QCOMPARE(prefer.windowTitle(), QString("Database Preferences"));
    QCOMPARE(prefer.size(), QSize(682, 142));
    QVERIFY(prefer.Edit1->isHidden());
    QVERIFY(prefer.Label1->isHidden());
    QCOMPARE(prefer.Label3->text(), QString("Database"));
    QCOMPARE(prefer.BitBtn1->text(), QString("Done"));
    QCOMPARE(prefer.Button2->text(), QString("Cancel"));

    int result = execwith(prefer, [&] {
        QCOMPARE(prefer.Label2->text(), QString("No file"));
        prefer.Memo1->setPlainText("preview");
        prefer.Edit2->setText("/data/sked.csv");
        QTest::mouseClick(prefer.BitBtn1, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    QCOMPARE(prefer.Edit2->text(), QString("/data/sked.csv"));

    QFile db(dir.filePath("dbase.lst"));
    QVERIFY(db.open(QIODevice::WriteOnly));
    db.close();
    result = execwith(prefer, [&] {
        QVERIFY(prefer.Label2->text().startsWith("Last update: "));
        QVERIFY(
            QRegularExpression("  \\d\\d:\\d\\d:\\d\\d$").match(prefer.Label2->text()).hasMatch());
        QCOMPARE(prefer.Memo1->toPlainText(), QString());
        QTest::mouseClick(prefer.Button2, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrCancel));
    QCOMPARE(execwith(prefer, [&] { prefer.close(); }), int(mrCancel));
}

void TestSmallWindows::dbSetupFields() {
    Tdbsetup setup;
    QCOMPARE(setup.windowTitle(), QString("DB Setup"));
    QCOMPARE(setup.size(), QSize(557, 333));
    QVERIFY(setup.Edit1->text().startsWith("http://"));
    QVERIFY(setup.Edit1->text().endsWith("/dx/sked-b15.csv"));
    QCOMPARE(setup.Edit2->text(), QString());
    QCOMPARE(setup.Edit5->echoMode(), QLineEdit::Password);
    QCOMPARE(setup.Label1->text(), QString("URL"));
    QCOMPARE(setup.Label2->text(), QString("Proxy addr"));
    QCOMPARE(setup.Label3->text(), QString("Proxy port"));
    QCOMPARE(setup.Label4->text(), QString("Username"));
    QCOMPARE(setup.Label5->text(), QString("Password"));
    QCOMPARE(setup.Label6->text(), QString("Last update: "));
    QCOMPARE(setup.Edit4->geometry(), QRect(88, 178, 440, 25));
    const int result = execwith(setup, [&] {
        setup.Edit2->setText("proxy.local");
        QTest::mouseClick(setup.Button1, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrOk));
    QCOMPARE(execwith(setup, [&] { setup.close(); }), int(mrCancel));
    // The fields keep their texts for the run.
    QCOMPARE(setup.Edit2->text(), QString("proxy.local"));
}

void TestSmallWindows::shells() {
    Tservices services;
    TCitycoordtable cities;
    TITUCodes itucodes;
    TEnumerator enumerator;
    const struct {
        QWidget *window;
        const char *classname, *caption;
        QSize size;
    } cases[] = {
        {&services, "Tservices", "Services", {738, 285}},
        {&cities, "TCitycoordtable", "Cities coordinates", {738, 285}},
        {&itucodes, "TITUCodes", "ITU Country codes", {645, 292}},
        {&enumerator, "TEnumerator", "Objects", {1315, 340}},
    };
    for (const auto &c : cases) {
        QCOMPARE(c.window->metaObject()->className(), c.classname);
        QCOMPARE(c.window->windowTitle(), QString(c.caption));
        QCOMPARE(c.window->size(), c.size);
    }
    QCOMPARE(execwith(services, [&] { services.close(); }), int(mrCancel));
}

QTEST_MAIN(TestSmallWindows)
#include "tst_smallwindows.moc"
