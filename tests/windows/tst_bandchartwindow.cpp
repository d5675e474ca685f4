// The "Band chart" window driven from the main window as a user drives it:
// opened from the panel's menu and the band selector's, the drawn bars against
// the chart's data, the "now" line, hovering, a click listing the frequency
// and tuning a linked radio (a real rigctld on loopback), the wheel zoom, the
// colouring (by likelihood with the listener's place set), the typed range,
// the panel's limits, the PNG and SVG files and the print-out.
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <optional>
#include <string>
#include <vector>

#include "bandchartwindow.h"
#include "base/errors.h"
#include "base/textroutines.h"
#include "chart/bandchartpicture.h"
#include "chart/chartcolors.h"
#include "gridview.h"
#include "listenerplaces.h"
#include "locationdialog.h"
#include "mainwindowtest.h"
#include "mousehover.h"
#include "pictureoutput.h"
#include "pictureview.h"
#include "radiogroup.h"
#include "receiverconnection.h"
#include "rigctldprocess.h"

using namespace ondalis;

namespace {

QPointF middle(const PictureRect &r) {
    return QPointF(r.x + r.w / 2, r.y + r.h / 2);
}

}  // namespace

class TestBandChartWindow : public QObject, private MainWindowTest<OtherCopyHome> {
    Q_OBJECT

  private:
    BandChartWindow *chart() const { return bandChartWindow; }
    PictureView *view() const { return bandChartWindow->chartView; }

    // The windows, the clock at 19:00 UTC, the panel on 49 mb.
    void start() {
        m = createWindows({});
        m->session().zoneOffset = 0;
        m->session().clock = [] { return int64_t{19} * 3600 * 1000; };
        m->show();
        m->lowLimitEdit->setText(QStringLiteral("5900"));
        m->highLimitEdit->setText(QStringLiteral("6200"));
    }
    // Opens the chart as the panel's menu item does, and waits until it shows.
    void openChart() {
        m->bandChartAction->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(chart()));
    }
    std::vector<PictureRect> bars() const {
        return pictureItems<PictureRect>(view()->picture(), PictureRole::Bar);
    }
    // The bar of a broadcast, found by its station.
    std::optional<PictureRect> barOf(const std::string &station) const {
        for (const PictureRect &r : bars()) {
            const ChartBar &b = chart()->chart().bars[static_cast<std::size_t>(r.tag)];
            if (chart()->chart().broadcasts[b.broadcast].station == station) return r;
        }
        return std::nullopt;
    }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void menuItemsOpenTheChartOfThePanelLimits();
    void drawnBarsFollowTheData();
    void nowLineAtTheMainWindowsClock();
    void hoverShowsTheBroadcast();
    void clickListsTheFrequency();
    void clickTunesALinkedRadio();
    void wheelZoomsOnFrequency();
    void colourByClassAndTypedRange();
    void colourByLikelihoodWithAPlace();
    void panelLimitsAndMissingDatabase();
    void exportsAndPrintOut();
};

void TestBandChartWindow::menuItemsOpenTheChartOfThePanelLimits() {
    start();
    QVERIFY(!chart()->isVisible());
    QCOMPARE(m->bandChartAction->text(), QStringLiteral("Band chart"));
    QCOMPARE(m->bandChartAction->objectName(), QStringLiteral("bandChartAction"));
    openChart();
    QCOMPARE(chart()->windowTitle(), QStringLiteral("Band chart"));
    QCOMPARE(chart()->lowEdit->text(), QStringLiteral("5900"));
    QCOMPARE(chart()->highEdit->text(), QStringLiteral("6200"));
    // 49 mb of the fixture: three stations on 6070 kHz and the evening one on 6100.
    QCOMPARE(chart()->chart().broadcasts.size(), std::size_t{4});
    QCOMPARE(chart()->infoLabel->text().left(13), QStringLiteral("4 broadcasts."));
    chart()->close();

    // The band selector's menu opens it too; while it is open a band picked in
    // the selector is drawn at once.
    QCOMPARE(m->bandMenu->actions().size(), 1);
    m->bandChartBandAction->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(chart()));
    const int band31 = m->bandSelector->findText(QStringLiteral("31 mb"));
    QVERIFY(band31 >= 0);
    m->bandSelector->setCurrentIndex(band31);
    emit m->bandSelector->activated(band31);
    QCOMPARE(chart()->lowEdit->text(), QStringLiteral("9400"));
    QCOMPARE(chart()->highEdit->text(), QStringLiteral("9900"));
    QCOMPARE(chart()->chart().broadcasts.size(), std::size_t{1});
    QCOMPARE(chart()->chart().broadcasts[0].freq, std::string("9420.5"));
    // Closed, it no longer follows the selector.
    chart()->closeButton->click();
    QVERIFY(!chart()->isVisible());
    const int band49 = m->bandSelector->findText(QStringLiteral("49 mb"));
    emit m->bandSelector->activated(band49);
    QCOMPARE(chart()->lowEdit->text(), QStringLiteral("9400"));
}

void TestBandChartWindow::drawnBarsFollowTheData() {
    start();
    openChart();
    const BandChart &c = chart()->chart();
    const std::vector<PictureRect> drawn = bars();
    QCOMPARE(drawn.size(), c.bars.size());
    const PlotArea plot = bandChartPlot(chart()->view());
    QCOMPARE(plot.left + plot.width + 170, double(view()->width()));
    for (const PictureRect &r : drawn) {
        const ChartBar &b = c.bars[static_cast<std::size_t>(r.tag)];
        QCOMPARE(r.x, plot.day().xOfMinute(b.start));
        QCOMPARE(r.x + r.w, plot.day().xOfMinute(b.end));
        // Inside the channel of its frequency, in its lane.
        const double mid = plot.yOfKhz(c.broadcasts[b.broadcast].khz);
        QVERIFY(r.y >= mid - 11 - 1e-9 && r.y + r.h <= mid + 11 + 1e-9);
        QCOMPARE(r.fill, c.legend[static_cast<std::size_t>(b.key)].color);
    }
    // The three stations of 6070 kHz share its height in three lanes; the
    // evening station on 6100 has its own from 18:00 to 20:00.
    const auto example = barOf("Radio Example"), big = barOf("Big Radio"),
               small = barOf("Small Radio"), evening = barOf("Evening Radio");
    QVERIFY(example && big && small && evening);
    QCOMPARE(example->h, big->h);
    QVERIFY(example->y < big->y && big->y < small->y);
    QCOMPARE(evening->x, plot.left + plot.width * 18 / 24);
    QCOMPARE(evening->w, plot.width * 2 / 24);
    QVERIFY(evening->y > small->y);  // higher frequencies further down
    // The legend: English (Radio Example, Small Radio and Evening Radio), German.
    std::vector<std::string> legend;
    for (const PictureText &t :
         pictureItems<PictureText>(view()->picture(), PictureRole::LegendLabel))
        legend.push_back(t.text);
    QCOMPARE(legend, (std::vector<std::string>{"Language", "English", "German"}));
}

void TestBandChartWindow::nowLineAtTheMainWindowsClock() {
    start();
    openChart();
    const PlotArea plot = bandChartPlot(chart()->view());
    auto now = pictureItems<PictureLine>(view()->picture(), PictureRole::Now);
    QCOMPARE(now.size(), std::size_t{1});
    QCOMPARE(now[0].x1, plot.day().xOfMinute(19 * 60));
    // The clock moves on: the next minute's refresh moves the line.
    m->session().clock = [] { return (int64_t{21} * 3600 + 30 * 60) * 1000; };
    QMetaObject::invokeMethod(chart()->nowTimer, "timeout", Qt::DirectConnection);
    now = pictureItems<PictureLine>(view()->picture(), PictureRole::Now);
    QCOMPARE(now[0].x1, plot.day().xOfMinute(21 * 60 + 30));
    QCOMPARE(chart()->nowTimer->interval(), 60 * 1000);
}

void TestBandChartWindow::hoverShowsTheBroadcast() {
    start();
    openChart();
    const auto evening = barOf("Evening Radio");
    QVERIFY(evening);
    hoverAt(view(), middle(*evening).toPoint());
    QTRY_COMPARE(view()->hoverText(),
                 QStringLiteral("6100.0 kHz  Evening Radio\n1800-2000 UTC\nLanguage: E "
                                "(English)  Target: Eu\nITU: D  Class: 5"));
    // Off every bar: no tool tip.
    hoverAt(view(), QPoint(evening->x - 40, evening->y + evening->h / 2));
    QTRY_VERIFY(view()->hoverText().isEmpty());
}

void TestBandChartWindow::clickListsTheFrequency() {
    start();
    openChart();
    const auto evening = barOf("Evening Radio");
    QVERIFY(evening);
    QTest::mouseClick(view(), Qt::LeftButton, {}, middle(*evening).toPoint());
    // The limits on its whole kHz, "Now" run at 19:00: the evening station listed.
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("6100"));
    QCOMPARE(m->highLimitEdit->text(), QStringLiteral("6100"));
    QCOMPARE(m->timeEdit->text(), QStringLiteral("19:00:00"));
    QCOMPARE(m->resultGrid->grid().rowCount(), 2);
    QCOMPARE(trim(m->resultGrid->grid().cell(2, 1)), std::string("Evening Radio"));

    // A click beside every bar changes nothing.
    QTest::mouseClick(view(), Qt::LeftButton, {}, QPoint(evening->x - 40, evening->y));
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("6100"));
    const auto example = barOf("Radio Example");
    QTest::mouseClick(view(), Qt::LeftButton, {}, middle(*example).toPoint());
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("6070"));
    QCOMPARE(m->resultGrid->grid().rowCount(), 4);  // the three of 6070 kHz, on all day
}

void TestBandChartWindow::clickTunesALinkedRadio() {
    // A real rigctld (Hamlib's dummy rig) linked without following, so that
    // the list is the click's own.
    rigtest::Rigctld rigctld;
    rigctld.tune(9420000);
    home->write("ondalis.ini", "[Receiver]\r\nModel=2\r\nPort=" + rigctld.address() +
                                   "\r\nPoll=100\r\nFollow=0\r\n");
    start();
    QTRY_VERIFY_WITH_TIMEOUT(m->receiverConnection->link().status().connected(), 8000);
    openChart();
    const auto evening = barOf("Evening Radio");
    QVERIFY(evening);
    QTest::mouseClick(view(), Qt::LeftButton, {}, middle(*evening).toPoint());
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("6100"));
    QCOMPARE(trim(m->resultGrid->grid().cell(2, 1)), std::string("Evening Radio"));
    QTRY_COMPARE_WITH_TIMEOUT(rigctld.frequency(), 6100000L, 8000);
}

void TestBandChartWindow::wheelZoomsOnFrequency() {
    start();
    openChart();
    const ChartView whole = chart()->view();
    const auto evening = barOf("Evening Radio");
    const QPointF at = middle(*evening);
    const auto wheel = [this, at](int delta) {
        QWheelEvent e(at, view()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &e);
    };
    wheel(240);  // two steps closer
    const ChartView zoomed = chart()->view();
    QVERIFY(qAbs((zoomed.high - zoomed.low) - (whole.high - whole.low) * 0.64) < 1e-6);
    // The frequency under the mouse stays there: the evening bar did not move.
    const auto after = barOf("Evening Radio");
    QVERIFY(after);
    QVERIFY(qAbs(middle(*after).y() - at.y()) < 1.0);
    QVERIFY(after->h > evening->h);  // the bars grew with the scale
    // The heading names the range drawn, in the window and in what it saves.
    QVERIFY(zoomed.title != whole.title);
    QCOMPARE(zoomed.title, bandChartTitle(chart()->chart(), zoomed));
    const auto titles = pictureItems<PictureText>(view()->picture(), PictureRole::Title);
    QCOMPARE(titles.size(), std::size_t(1));
    QCOMPARE(titles[0].text, zoomed.title);
    wheel(60);  // half a step: nothing yet
    QCOMPARE(chart()->view().low, zoomed.low);
    wheel(60);  // the other half
    QVERIFY(chart()->view().high - chart()->view().low < zoomed.high - zoomed.low);
    wheel(-120 * 10);  // far out: the whole range again
    QCOMPARE(chart()->view().low, whole.low);
    QCOMPARE(chart()->view().high, whole.high);
    QCOMPARE(chart()->view().title, whole.title);
}

void TestBandChartWindow::colourByClassAndTypedRange() {
    start();
    openChart();
    QTest::mouseClick(chart()->classColorButton, Qt::LeftButton);
    QCOMPARE(chart()->coloring(), ChartColoring::ItuClass);
    std::vector<std::string> legend;
    for (const LegendEntry &e : chart()->chart().legend) legend.push_back(e.label);
    // Germany 5 (Big Radio, Evening Radio), Greece 2, XYZ not listed.
    QCOMPARE(legend, (std::vector<std::string>{"Class 5", "Class 2", "Class 0 (not listed)"}));
    QCOMPARE(barOf("Radio Example")->fill, classColor(2));
    QCOMPARE(barOf("Evening Radio")->fill, classColor(5));
    QCOMPARE(barOf("Small Radio")->fill, classColor(0));

    // A range typed and drawn: the whole short-wave range of the fixture.
    chart()->lowEdit->clear();
    QTest::keyClicks(chart()->lowEdit, QStringLiteral("5000"));
    chart()->highEdit->clear();
    QTest::keyClicks(chart()->highEdit, QStringLiteral("9500"));
    QTest::mouseClick(chart()->drawButton, Qt::LeftButton);
    QCOMPARE(chart()->chart().broadcasts.size(), std::size_t{7});
    QCOMPARE(chart()->chart().low, 5000.0);
    QCOMPARE(chart()->chart().high, 9500.0);
    // Return in a field draws as well; an empty field sets no limit.
    chart()->highEdit->clear();
    QTest::keyClick(chart()->highEdit, Qt::Key_Return);
    QCOMPARE(chart()->chart().broadcasts.size(), std::size_t{7});
    chart()->lowEdit->setText(QStringLiteral("7000"));
    QTest::keyClick(chart()->lowEdit, Qt::Key_Return);
    QCOMPARE(chart()->chart().broadcasts.size(), std::size_t{2});  // 7200 and 9420.5
    QCOMPARE(chart()->coloring(), ChartColoring::ItuClass);
}

void TestBandChartWindow::colourByLikelihoodWithAPlace() {
    home->write("coord.dat", "Athens,GRC,23.7E,38.0N\r\n");
    start();
    const auto chooseLocation = [this](const std::function<void(LocationDialog *)> &act) {
        LocationDialog *d = m->listenerPlaces->dialog;
        QTimer::singleShot(0, d, [d, act] { act(d); });
        m->listenerPlaces->locationAction->trigger();
    };
    // Without a place the colouring cannot be chosen.
    openChart();
    QVERIFY(!chart()->likelyColorButton->isEnabled());
    QVERIFY(!chart()->likelyColorButton->isChecked());
    QVERIFY(chart()->likelyColorButton->toolTip().contains(QStringLiteral("My location")));
    const std::vector<PictureRect> byLanguage = bars();

    // Athens set while the chart is open: now it can.
    chooseLocation([](LocationDialog *d) {
        d->cityBox->setEditText("Athens");
        d->okButton->click();
    });
    QVERIFY(chart()->likelyColorButton->isEnabled());
    m->timeEdit->setText(QStringLiteral("19:00"));
    QTest::mouseClick(chart()->drawButton, Qt::LeftButton);
    QCOMPARE(chart()->coloring(), ChartColoring::Language);
    QCOMPARE(bars().size(), byLanguage.size());
    for (std::size_t i = 0; i < bars().size(); ++i) QCOMPARE(bars()[i].fill, byLanguage[i].fill);

    QTest::mouseClick(chart()->likelyColorButton, Qt::LeftButton);
    QCOMPARE(chart()->coloring(), ChartColoring::Likely);
    const BandChart &c = chart()->chart();
    QCOMPARE(bandChartTitle(c), std::string("Band chart 5900-6200 kHz, UTC, likely heard in "
                                            "Athens at 19:00"));
    QVERIFY(chart()->infoLabel->text().contains(QStringLiteral("at 19:00 UTC")));
    // All four are on the air at 19:00; the country of Small Radio has no sites.
    for (const ChartBroadcast &b : c.broadcasts) QVERIFY2(b.grade, b.station.c_str());
    QCOMPARE(barOf("Small Radio")->fill, likelyGradeColor(LikelyGrade::SiteUnknown));
    const auto &evening =
        *std::find_if(c.broadcasts.begin(), c.broadcasts.end(),
                      [](const ChartBroadcast &b) { return b.station == "Evening Radio"; });
    QCOMPARE(barOf("Evening Radio")->fill, likelyGradeColor(*evening.grade));
    const std::vector<PictureText> legend =
        pictureItems<PictureText>(view()->picture(), PictureRole::LegendLabel);
    QVERIFY(!legend.empty());
    QCOMPARE(legend.front().text, std::string("Likely here"));
    // Coloured at "now" (the clock is at 19:00 too), the "now" line marks the moment.
    QVERIFY(pictureItems<PictureLine>(view()->picture(), PictureRole::Moment).empty());
    // Hovering gives the grade and the reason.
    hoverAt(view(), middle(*barOf("Evening Radio")).toPoint());
    QTRY_VERIFY(view()->hoverText().endsWith(QString::fromStdString(
        "\nLikely here at 19:00: " + std::string(likelyGradeText(*evening.grade)) + " (" +
        evening.reason + ")")));
    QVERIFY(evening.reason.find(" km, ") != std::string::npos);

    // At 06:00 the evening broadcast is off the air.
    m->timeEdit->setText(QStringLiteral("06:00"));
    QTest::mouseClick(chart()->drawButton, Qt::LeftButton);
    QCOMPARE(barOf("Evening Radio")->fill, kOffTheAirColor);
    QCOMPARE(chart()->chart().legend.back().label, std::string("Off the air at 06:00"));
    const auto moment = pictureItems<PictureText>(view()->picture(), PictureRole::Moment);
    QCOMPARE(moment.size(), std::size_t{1});
    QCOMPARE(moment[0].text, std::string("likely 06:00"));
    // With the time field empty, at the clock's time.
    m->timeEdit->clear();
    QTest::mouseClick(chart()->drawButton, Qt::LeftButton);
    QCOMPARE(chart()->chart().likelyMinute, 19 * 60);

    // The place removed: the chart goes back to the languages at once, as at first.
    chooseLocation([](LocationDialog *d) { d->noLocationButton->click(); });
    QVERIFY(!chart()->likelyColorButton->isEnabled());
    QCOMPARE(chart()->coloring(), ChartColoring::Language);
    QVERIFY(chart()->languageColorButton->isChecked());
    QCOMPARE(bars().size(), byLanguage.size());
    for (std::size_t i = 0; i < bars().size(); ++i) QCOMPARE(bars()[i].fill, byLanguage[i].fill);
}

void TestBandChartWindow::panelLimitsAndMissingDatabase() {
    start();
    // The panel's language and class limits hold in the chart.
    m->languageEdit->setText(QStringLiteral("e"));
    openChart();
    QCOMPARE(chart()->chart().broadcasts.size(), std::size_t{3});  // Big Radio speaks German
    m->languageEdit->clear();
    m->classLimitGroup->setItemIndex(2);  // class 3 and up, or none: Greece (2) goes
    QTest::mouseClick(chart()->drawButton, Qt::LeftButton);
    std::vector<std::string> stations;
    for (const ChartBroadcast &b : chart()->chart().broadcasts) stations.push_back(b.station);
    QCOMPARE(stations, (std::vector<std::string>{"Big Radio", "Small Radio", "Evening Radio"}));

    // Without a database the chart says so and draws no bar; no message box.
    QVERIFY(QFile::remove(QString::fromStdString(home->file("dbase.lst"))));
    QTest::mouseClick(chart()->drawButton, Qt::LeftButton);
    QCOMPARE(chart()->infoLabel->text(), QStringLiteral("database not found"));
    QVERIFY(bars().empty());
}

void TestBandChartWindow::exportsAndPrintOut() {
    start();
    openChart();
    const QString dir = QString::fromStdString(home->path);

    // "SVG..." through its save dialog, the suffix added to the name typed.
    QTimer::singleShot(0, this, [dir] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        QCOMPARE(dlg->objectName(), QStringLiteral("SavePictureDialog"));
        dlg->selectFile(dir + QStringLiteral("chart"));
        static_cast<QDialog *>(dlg)->accept();
    });
    QTest::mouseClick(chart()->svgButton, Qt::LeftButton);
    QFile svg(dir + QStringLiteral("chart.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    QVERIFY(text.contains("<svg"));
    QVERIFY(text.contains("Band chart 5900-6200 kHz, UTC, by language"));
    QVERIFY(text.contains("English"));

    // "PNG..." cancelled writes nothing; the PNG file of the drawn picture has
    // the chart's size and colours.
    QTimer::singleShot(0, this, [] { QApplication::activeModalWidget()->close(); });
    QTest::mouseClick(chart()->pngButton, Qt::LeftButton);
    QVERIFY(!QFile::exists(dir + QStringLiteral("chart.png")));
    const std::string png = home->file("chart.png");
    savePictureFile(view()->picture(), png);
    const QImage image(QString::fromStdString(png));
    QCOMPARE(image.size(), view()->size());
    const auto evening = barOf("Evening Radio");
    const QPoint inside(int(evening->x + 3), int(evening->y + 2));
    const Rgb english = evening->fill;
    QCOMPARE(image.pixelColor(inside), QColor(english.r, english.g, english.b));
    // A name of another kind is refused.
    QVERIFY_THROWS_EXCEPTION(IoError, savePictureFile(view()->picture(), home->file("x.gif")));

    // The print-out: one page with the chart, read back with pdftotext. The
    // print dialog cancelled prints nothing.
    QTimer::singleShot(0, this, [] { QApplication::activeModalWidget()->close(); });
    QTest::mouseClick(chart()->printButton, Qt::LeftButton);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir + QStringLiteral("chart.pdf");
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    printPicture(printer, [this](double w, double h) { return chart()->pictureOfSize(w, h); });
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY2(printed.contains(QStringLiteral("Band chart 5900-6200 kHz, UTC, by language")),
             qPrintable(printed));
    for (const char *word : {"English", "German", "now 19:00", "6100", "Evening Radio"})
        QVERIFY2(printed.contains(QLatin1String(word)), word);
}

QTEST_MAIN(TestBandChartWindow)
#include "tst_bandchartwindow.moc"
