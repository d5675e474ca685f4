// The day timeline of the "When" window, run from the main window as a user
// runs it: drawn from the result its list shows, lanes and bars, the usable
// periods, the "now" line, hovering, the files and the print-out.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <string>
#include <vector>

#include "base/textroutines.h"
#include "chart/chartcolors.h"
#include "chart/daytimeline.h"
#include "gridview.h"
#include "mainwindowtest.h"
#include "mousehover.h"
#include "pictureoutput.h"
#include "pictureview.h"
#include "whenwindow.h"

using namespace ondalis;

namespace {

// A database line in the import's fixed columns, target "Eu" (95 characters).
std::string record(const std::string &freq, const std::string &name, const std::string &utc,
                   const std::string &days, const std::string &lang, const std::string &itu) {
    const auto fix = [](std::string s, std::size_t w) {
        s.resize(w, ' ');
        return s;
    };
    return std::string(7 - freq.size(), ' ') + freq + " " + fix(name, 23) + fix(utc, 10) +
           fix(days, 8) + fix(lang, 19) + fix("Eu", 9) + fix(itu, 8) + fix("", 10) + "\r\n";
}

}  // namespace

class TestWhenTimeline : public QObject, private MainWindowTest<OtherCopyHome> {
    Q_OBJECT

  private:
    PictureView *view() const { return whenWindow->timelineView; }

    // The windows at 06:30 UTC, "When" on the row of a station of 6070 kHz.
    void runWhen(const std::string &station) {
        m = createWindows({});
        m->session().zoneOffset = 0;
        m->session().clock = [] { return int64_t{6 * 60 + 30} * 60 * 1000; };
        m->show();
        m->lowLimitEdit->setText(QStringLiteral("6070"));
        m->findStations();
        const GridModel &g = m->resultGrid->grid();
        int row = 0;
        for (int r = 1; r < g.rowCount(); ++r)
            if (trim(g.cell(2, r)) == station) row = r;
        QVERIFY(row > 0);
        m->resultGrid->setRow(row);
        QTest::mouseClick(m->whenButton, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(whenWindow));
    }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void timelineOfTheListedResult();
    void stationWithAStrongerOneAndHover();
    void filesAndPrintOut();
};

void TestWhenTimeline::timelineOfTheListedResult() {
    // Before any analysis the timeline says what to do.
    m = createWindows({});
    const auto hint = pictureItems<PictureText>(view()->picture(), PictureRole::Title);
    QCOMPARE(hint.size(), std::size_t{1});
    QVERIFY(pictureItems<PictureRect>(view()->picture(), PictureRole::Bar).empty());
    destroyWindows();

    // Big Radio (Germany, class 5) on 6070 kHz all day, with Radio Example
    // (Greece, 2) and Small Radio (not listed, 0): free all day.
    runWhen("Big Radio");
    const DayTimeline &t = whenWindow->timeline();
    std::vector<std::string> lanes;
    for (const TimelineLane &l : t.lanes) lanes.push_back(laneLabel(l));
    QCOMPARE(lanes,
             (std::vector<std::string>{"Big Radio [5]", "Radio Example [2]", "Small Radio [0]"}));
    // The timeline's records are the list's, line for line.
    std::vector<std::string> listed = whenWindow->lines();
    QCOMPARE(t.entries.size(), std::size_t{3});
    QCOMPARE(listed[0], t.entries[0].record + "[5]");
    QCOMPARE(listed[2], t.entries[1].record + "[2]");
    QCOMPARE(listed.back(), std::string("From 0.0 to 24.0"));

    const Picture &p = view()->picture();
    const auto bars = pictureItems<PictureRect>(p, PictureRole::Bar);
    QCOMPARE(bars.size(), std::size_t{3});  // one all-day bar a lane
    for (const PictureRect &b : bars) QCOMPARE(b.w, bars[0].w);
    QCOMPARE(bars[0].fill, classColor(5));
    QCOMPARE(bars[1].fill, classColor(2));
    QCOMPARE(bars[2].fill, classColor(0));
    const auto usable = pictureItems<PictureRect>(p, PictureRole::Usable);
    QCOMPARE(usable.size(), std::size_t{1});
    QCOMPARE(usable[0].x, bars[0].x);
    QCOMPARE(usable[0].w, bars[0].w);
    // "now" at 06:30, a quarter of the day and an eighth of an hour along.
    const auto now = pictureItems<PictureLine>(p, PictureRole::Now);
    QCOMPARE(now.size(), std::size_t{1});
    QVERIFY(qAbs(now[0].x1 - (bars[0].x + bars[0].w * 390 / 1440)) < 1e-9);

    // Another run replaces the picture; the window's list and timeline agree.
    m->resultGrid->setRow(1);
    QTest::mouseClick(m->whenButton, Qt::LeftButton);
    QCOMPARE(whenWindow->timeline().station, trim(m->resultGrid->grid().cell(2, 1)));
}

void TestWhenTimeline::stationWithAStrongerOneAndHover() {
    // A station of 6100 kHz that another, stronger one interrupts.
    home->write("dbase.lst",
                record("6100.0", "Evening Radio", "1800-2000", "", "E", "D") +
                    record("6100.0", "Morning Radio", "0600-0800", "Mo-Fr", "F", "GRC") +
                    record("6100.0", "Strong Radio", "0700-0730", "", "D", "F"));
    m = createWindows({});
    m->session().zoneOffset = 0;
    m->show();
    m->timeEdit->clear();
    m->lowLimitEdit->setText(QStringLiteral("6100"));
    m->findStations();
    m->resultGrid->setRow(2);  // Morning Radio
    QTest::mouseClick(m->whenButton, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(whenWindow));
    QCOMPARE(whenWindow->lines().back(), std::string("From 7.30 to 8.0"));

    const Picture &p = view()->picture();
    const auto usable = pictureItems<PictureRect>(p, PictureRole::Usable);
    QCOMPARE(usable.size(), std::size_t{2});  // 06:00-07:00 and 07:30-08:00
    const auto bars = pictureItems<PictureRect>(p, PictureRole::Bar);
    QCOMPARE(bars.size(), std::size_t{3});
    const PictureRect own = bars[0];
    QCOMPARE(usable[0].x, own.x);
    QVERIFY(qAbs(usable[0].w - own.w / 2) < 1e-9);
    QVERIFY(qAbs(usable[1].x - (own.x + own.w * 3 / 4)) < 1e-9);

    // Hovering the stronger station's bar shows its broadcast.
    const PictureRect strong = bars[2];
    QCOMPARE(strong.fill, classColor(5));
    hoverAt(view(), QPoint(int(strong.x + strong.w / 2), int(strong.y + strong.h / 2)));
    QTRY_COMPARE(view()->hoverText(), QStringLiteral("6100.0 kHz  Strong Radio\n0700-0730 UTC\n"
                                                     "Language: D  Target: Eu\nITU: F  Class: 5"));
    hoverAt(view(), QPoint(int(own.x + own.w / 2), int(own.y + own.h / 2)));
    QTRY_VERIFY(
        view()->hoverText().startsWith(QStringLiteral("6100.0 kHz  Morning Radio\n"
                                                      "0600-0800 UTC  Mo-Fr\n")));
    hoverAt(view(), QPoint(5, int(own.y + own.h / 2)));  // on the lane's label
    QTRY_VERIFY(view()->hoverText().isEmpty());
}

void TestWhenTimeline::filesAndPrintOut() {
    runWhen("Radio Example");
    QCOMPARE(whenWindow->timelineMenu->actions().size(), 3);
    const QString dir = QString::fromStdString(home->path);
    savePictureFile(view()->picture(), home->file("day.svg"));
    QFile svg(dir + QStringLiteral("day.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    for (const char *word : {"Radio Example [2]", "Big Radio [5]", "Small Radio [0]", "now 06:30"})
        QVERIFY2(text.contains(word), word);
    savePictureFile(view()->picture(), home->file("day.png"));
    QCOMPARE(QImage(dir + QStringLiteral("day.png")).size(), view()->size());

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir + QStringLiteral("day.pdf"));
    printPicture(printer, [](double w, double h) { return whenWindow->timelinePicture(w, h); });
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {dir + QStringLiteral("day.pdf"), QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char *word : {"6070.0 kHz: Radio Example", "Big Radio [5]", "free of stronger"})
        QVERIFY2(printed.contains(QLatin1String(word)), qPrintable(printed));
}

QTEST_MAIN(TestWhenTimeline)
#include "tst_whentimeline.moc"
