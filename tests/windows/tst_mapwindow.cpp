// The "Map" window driven from the main window as a user drives it: opened
// from the panel's menu, the grid's menu and the key W over the grid's rows,
// one marker per place of their sites (the core's site lookup of each row),
// hovering a site, a click keeping its rows in the grid, the wheel zoom around
// the mouse, a drag moving the map, the projections and the print-out's picture.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "base/textroutines.h"
#include "gridview.h"
#include "mainwindowtest.h"
#include "mapflow.h"
#include "mapwindow.h"
#include "pictureview.h"
#include "places/sitelist.h"
#include "places/sitematch.h"
#include "station/stationdb.h"

using namespace ondalis;

class TestMapWindow : public QObject, private MainWindowTest<> {
    Q_OBJECT

  private:
    // The windows, the clock at 19:00 UTC, every broadcast of the fixture in the grid.
    void start() {
        m = createWindows({});
        m->session().zoneOffset = 0;
        m->session().clock = [] { return int64_t{19} * 3600 * 1000; };
        m->show();
        m->timeEdit->setText(QStringLiteral("19:00"));
        m->findStations();
        mapWindow->outlineFile = ONDALIS_FIXTURES "/map/outline.lst";
    }
    std::vector<PictureRect> markers() const {
        return pictureItems<PictureRect>(mapWindow->mapView->picture(), PictureRole::Site);
    }
    static QPointF middle(const PictureRect &r) { return QPointF(r.x + r.w / 2, r.y + r.h / 2); }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void openedFromMenusAndKeyOverTheGrid();
    void hoverAndClickListTheSitesRows();
    void wheelZoomsDragMovesProjectionsSwitch();
};

void TestMapWindow::openedFromMenusAndKeyOverTheGrid() {
    start();
    QVERIFY(m->panelMenu->actions().contains(m->mapFlow->panelMapAction));
    QVERIFY(m->gridMenu->actions().contains(m->mapFlow->gridMapAction));
    QCOMPARE(m->mapFlow->panelMapAction->text(), QStringLiteral("Map"));
    QVERIFY(!mapWindow->isVisible());
    m->mapFlow->panelMapAction->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(mapWindow));
    QCOMPARE(mapWindow->windowTitle(), QStringLiteral("Map"));

    // The places of the rows' sites as the core finds them, from the codes of
    // the fixture's records (the grid shows the countries decoded).
    const GridModel &grid = m->resultGrid->grid();
    QCOMPARE(grid.rowCount(), 8);
    const SiteList sites = loadSiteFile(home->file("sites.lst"));
    std::set<std::pair<double, double>> places;
    std::size_t without = 0;
    for (const auto &[itu, note] :
         std::vector<std::pair<const char *, const char *>>{{"GRC", "/GRC-k"},
                                                            {"F", ""},
                                                            {"D", ""},
                                                            {"GRC", "/GRC-a"},
                                                            {"USA", ""},
                                                            {"XYZ", ""},
                                                            {"D", ""}}) {
        const SiteMatch s = matchSite(sites, itu, note);
        if (s.site && s.site->where)
            places.insert({s.site->where->lat, s.site->where->lon});
        else
            ++without;
    }
    const WorldMap &map = mapWindow->map();
    QCOMPARE(map.rows, std::size_t{7});
    QCOMPARE(map.sites.size(), places.size());
    QCOMPARE(map.rowsWithoutSite, without);
    QCOMPARE(markers().size(), places.size());
    QVERIFY(mapWindow->infoLabel->text().startsWith(
        QStringLiteral("%1 sites, %2 broadcasts; %3 rows without a known site.")
            .arg(places.size())
            .arg(7 - without)
            .arg(without)));
    mapWindow->close();

    // The grid's menu and the key W open it too.
    m->mapFlow->gridMapAction->trigger();
    QVERIFY(mapWindow->isVisible());
    mapWindow->close();
    m->runKeyCommand(QChar('w'), m);
    QVERIFY(mapWindow->isVisible());
}

void TestMapWindow::hoverAndClickListTheSitesRows() {
    start();
    m->mapFlow->openMap();
    QVERIFY(QTest::qWaitForWindowExposed(mapWindow));
    const WorldMap &map = mapWindow->map();
    // The site with the most broadcasts, and their stations.
    std::size_t site = 0;
    for (std::size_t i = 0; i < map.sites.size(); ++i)
        if (map.sites[i].broadcasts.size() > map.sites[site].broadcasts.size()) site = i;
    std::multiset<std::string> stations;
    for (const std::size_t b : map.sites[site].broadcasts)
        stations.insert(map.broadcasts[b].station);
    QPointF at;
    for (const PictureRect &r : markers())
        if (r.tag == static_cast<int>(site)) at = middle(r);
    const auto text = mapWindow->describeAt(at + QPointF(2, -2));
    QVERIFY(text);
    QVERIFY2(text->find(map.sites[site].name + " (") == 0, text->c_str());
    for (const std::string &station : stations)
        QVERIFY2(text->find("kHz  " + station + "  ") != std::string::npos, text->c_str());
    QVERIFY(!mapWindow->describeAt(QPointF(2, 2)));

    // A click keeps its rows in the main window's grid.
    QTest::mouseClick(mapWindow->mapView, Qt::LeftButton, {}, at.toPoint());
    const GridModel &grid = m->resultGrid->grid();
    QCOMPARE(grid.rowCount(), static_cast<int>(stations.size()) + 1);
    std::multiset<std::string> kept;
    for (int r = 1; r < grid.rowCount(); ++r) kept.insert(trim(grid.cell(rcStation, r)));
    QCOMPARE(kept, stations);
    // The map is of the rows before: a click on another site leaves the grid.
    const std::size_t other = site == 0 ? 1 : 0;
    for (const PictureRect &r : markers())
        if (r.tag == static_cast<int>(other)) mapWindow->clickAt(middle(r));
    QCOMPARE(grid.rowCount(), static_cast<int>(stations.size()) + 1);
    // Draw again: the map of those rows.
    mapWindow->drawButton->click();
    QCOMPARE(mapWindow->map().sites.size(), std::size_t{1});
}

void TestMapWindow::wheelZoomsDragMovesProjectionsSwitch() {
    start();
    m->mapFlow->openMap();
    QVERIFY(QTest::qWaitForWindowExposed(mapWindow));
    const PictureRect first = markers()[0];
    const QPointF at = middle(first);
    mapWindow->zoomAt(at, 3);
    QCOMPARE(mapWindow->view().zoom, 1.25 * 1.25 * 1.25);
    for (const PictureRect &r : markers())
        if (r.tag == first.tag) {
            QVERIFY(std::abs(middle(r).x() - at.x()) < 0.01);
            QVERIFY(std::abs(middle(r).y() - at.y()) < 0.01);
        }
    // A drag with the left button moves the map as far as the mouse.
    PictureView *view = mapWindow->mapView;
    const QPointF from(200, 200), to(230, 180);
    QMouseEvent press(QEvent::MouseButtonPress, from, view->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, {});
    QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     {});
    QMouseEvent release(QEvent::MouseButtonRelease, to, view->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &move);
    QApplication::sendEvent(view, &release);
    for (const PictureRect &r : markers())
        if (r.tag == first.tag) {
            QVERIFY(std::abs(middle(r).x() - (at.x() + 30)) < 0.01);
            QVERIFY(std::abs(middle(r).y() - (at.y() - 20)) < 0.01);
        }
    // The other projection starts from the whole earth again.
    mapWindow->azimuthalButton->setChecked(true);
    QCOMPARE(mapWindow->view().zoom, kMinMapZoom);
    QCOMPARE(markers().size(), mapWindow->map().sites.size());
    QCOMPARE(mapWindow->view().projection, MapProjection::Azimuthal);
    // The print-out's picture: the same map made for the page.
    const Picture page = mapWindow->pictureOfSize(1400, 990);
    QCOMPARE(page.width, 1400.0);
    QCOMPARE(pictureItems<PictureRect>(page, PictureRole::Site).size(),
             mapWindow->map().sites.size());
    QCOMPARE(pictureItems<PicturePath>(page, PictureRole::Terminator).size(), std::size_t{1});
}

QTEST_MAIN(TestMapWindow)
#include "tst_mapwindow.moc"
