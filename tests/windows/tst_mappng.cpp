// The map of a small made-up result painted into a PNG file and read back:
// each site's marker in its colour at its place, each great-circle path, the
// listener, and the night side darker than the day.
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "codes/codetranslator.h"
#include "grid/gridmodel.h"
#include "map/mappicture.h"
#include "map/worldmap.h"
#include "map/worldoutline.h"
#include "picturepainter.h"
#include "places/sitelist.h"
#include "places/solar.h"
#include "station/stationdb.h"

using namespace ondalis;

class TestMapPng : public QObject {
    Q_OBJECT

  private slots:
    void mapOfTheFixture();
};

void TestMapPng::mapOfTheFixture() {
    const SiteList sites = readSiteFileText(
        "D||52.5000|13.0000|Northfield\r\nGRC||38.4000|23.6000|Kestrel Hill\r\n"
        "USA||40.0000|-75.0000|Eastshore\r\nAUS||-33.9000|151.2000|Harbour\r\n");
    GridModel grid;
    grid.setColCount(kResultColumnCount);
    grid.setRowCount(5);
    grid.setFixedRows(1);
    const char *itus[] = {"D", "GRC", "USA", "AUS"};
    const char *langs[] = {"D", "E", "E", "F"};
    for (int r = 1; r <= 4; ++r) {
        grid.setCell(rcFreq, r, std::to_string(6000 + 5 * r));
        grid.setCell(rcStation, r, "Radio");
        grid.setCell(rcItu, r, itus[r - 1]);
        grid.setCell(rcLanguage, r, langs[r - 1]);
    }
    CodeTranslator cls;
    WorldMapOptions options;
    options.listener = ListenerPlace{"Rome", {41.9, 12.5}};
    options.date = CivilDate(2025, 12, 1);
    options.secondsOfDay = 18 * 3600;
    const WorldMap map = buildWorldMap(grid, sites, MapTranslators{cls}, options);
    QCOMPARE(map.sites.size(), std::size_t{4});
    const WorldOutline outline = readWorldOutline(ONDALIS_FIXTURES "/map/outline.lst");

    QTemporaryDir tmp;
    for (const MapProjection projection : {MapProjection::World, MapProjection::Azimuthal}) {
        MapView view;
        view.width = 800;
        view.height = 600;
        view.projection = projection;
        const MapLayout layout = layOutWorldMap(map, outline, view);
        const QString path = tmp.filePath(QStringLiteral("map.png"));
        savePicturePng(layout.picture, path);
        const QImage png(path);
        QCOMPARE(png.size(), QSize(800, 600));
        const auto at = [&png](double x, double y) {
            return png.pixelColor(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
        };

        for (const PictureRect &m : pictureItems<PictureRect>(layout.picture, PictureRole::Site)) {
            const QColor c = at(m.x + m.w / 2, m.y + m.h / 2);
            QCOMPARE(c, QColor(m.fill.r, m.fill.g, m.fill.b));
        }
        const PictureRect me = pictureItems<PictureRect>(layout.picture, PictureRole::Listener)[0];
        QCOMPARE(at(me.x + me.w / 2, me.y + me.h / 2), QColor(220, 0, 0));
        // Each path is drawn: around its middle point a pixel of about its colour.
        const auto paths = pictureItems<PicturePath>(layout.picture, PictureRole::GreatCircle);
        QCOMPARE(paths.size(), map.sites.size());
        for (const PicturePath &p : paths) {
            const auto &part = p.parts.front();
            const PicturePoint mid = part[part.size() / 2];
            int best = 1000;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const QColor c = at(mid.x + dx, mid.y + dy);
                    best = std::min(best, std::abs(c.red() - p.color.r) +
                                              std::abs(c.green() - p.color.g) +
                                              std::abs(c.blue() - p.color.b));
                }
            QVERIFY2(best < 120, qPrintable(QStringLiteral("path of site %1").arg(p.tag)));
        }
        // Sydney's harbour lies in the night, the sun's own point in the day:
        // the sea there darker.
        const SolarPosition sun = *map.sun;
        const PicturePoint harbour = *layout.sitePoints[3];
        QVERIFY(solarElevation(sun, map.sites[3].where) < 0);
        const QColor night = at(harbour.x + 12, harbour.y + 12);
        const QColor day = at(layout.sitePoints[2]->x + 12, layout.sitePoints[2]->y + 12);
        QVERIFY(solarElevation(sun, map.sites[2].where) > 0);
        QVERIFY2(night.lightness() + 30 < day.lightness(),
                 qPrintable(QStringLiteral("%1 %2").arg(night.name(), day.name())));
    }
}

QTEST_MAIN(TestMapPng)
#include "tst_mappng.moc"
