// The map laid out from a small made-up result and world: one marker per
// place of the rows' sites, one great-circle path per marker from the
// listener, the night side where the sun is down in both projections, labels
// that stay apart and inside the plot, and the way back from a point to its
// site.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "codes/codetranslator.h"
#include "grid/gridmodel.h"
#include "map/mappicture.h"
#include "map/worldmap.h"
#include "map/worldoutline.h"
#include "places/geodesy.h"
#include "places/sitelist.h"
#include "places/sitematch.h"
#include "places/solar.h"
#include "station/stationdb.h"

using namespace ondalis;

namespace {

struct Row {
    const char *freq, *station, *lang, *itu, *note;
};

void fillGrid(GridModel &grid, const std::vector<Row> &rows) {
    grid.setColCount(kResultColumnCount);
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    grid.setFixedRows(1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        grid.setCell(rcFreq, r, rows[i].freq);
        grid.setCell(rcStation, r, rows[i].station);
        grid.setCell(rcUtc, r, "1700-1900");
        grid.setCell(rcLanguage, r, rows[i].lang);
        grid.setCell(rcItu, r, rows[i].itu);
        grid.setCell(rcNote, r, rows[i].note);
    }
}

// Sites of made-up countries; "b" of D is at the very place of D's default.
const char kSites[] =
    "D||52.5000|13.0000|Northfield\r\nD|b|52.5000|13.0000|Northfield B\r\n"
    "D|s|48.0000|11.0000|Southfield\r\nGRC||38.4000|23.6000|Kestrel Hill\r\n"
    "USA||40.0000|-75.0000|Eastshore\r\nAUS||-33.9000|151.2000|Harbour\r\n"
    "XYZ|a|||No coordinates\r\nNOD|q|10.0000|10.0000|Only lettered\r\n";

const std::vector<Row> kRows = {
    {"6070", "Radio A", "D", "D", ""},    {"6075", "Radio B", "D", "D", "/D-b"},
    {"6080", "Radio C", "E", "D", "s"},   {"6085", "Radio D", "E", "GRC", ""},
    {"6090", "Radio E", "E", "USA", ""},  {"6095", "Radio F", "E", "AUS", ""},
    {"6100", "Radio G", "F", "XYZ", "a"}, {"6105", "Radio H", "F", "NOD", ""},
    {"6110", "Radio I", "F", "QQQ", ""},  {"6115", "Radio J", "E", "GRC", "/USA"}};

struct Fixture {
    SiteList sites = readSiteFileText(kSites);
    GridModel grid;
    CodeTranslator cls;
    WorldOutline outline = readWorldOutline(ONDALIS_FIXTURES "/map/outline.lst");
    Fixture() { fillGrid(grid, kRows); }
    WorldMap build(std::optional<GeoPoint> listener, int secondsOfDay = 18 * 3600) {
        WorldMapOptions o;
        if (listener) o.listener = ListenerPlace{"Rome", *listener};
        o.date = CivilDate(2025, 12, 1);
        o.secondsOfDay = secondsOfDay;
        return buildWorldMap(grid, sites, MapTranslators{cls}, o);
    }
};

constexpr GeoPoint kRome{41.9, 12.5};

// Whether a point lies inside the rings of a filled path (odd-even).
bool insideRings(const PicturePath &path, double x, double y) {
    bool in = false;
    for (const auto &ring : path.parts)
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            if ((ring[i].y > y) != (ring[j].y > y) &&
                x < (ring[j].x - ring[i].x) * (y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
                in = !in;
    return in;
}

}  // namespace

TEST(WorldOutline, ReadsLinesAndSkipsDamage) {
    const WorldOutline o = readWorldOutline(ONDALIS_FIXTURES "/map/outline.lst");
    ASSERT_FALSE(o.missing);
    ASSERT_EQ(o.lines.size(), 4u);
    EXPECT_EQ(o.skipped, 1u);
    EXPECT_EQ(o.lines[0].size(), 5u);
    EXPECT_DOUBLE_EQ(o.lines[3][2].lon, -175);
    EXPECT_TRUE(readWorldOutline("/nonexistent/coastlines.lst").missing);
    EXPECT_EQ(parseWorldOutline("91,0 0,0\n0,0 0,181\n1,2\n").lines.size(), 0u);
}

TEST(WorldMap, OneSitePerPlaceOfTheRows) {
    Fixture f;
    const WorldMap map = f.build(kRome);
    EXPECT_EQ(map.rows, kRows.size());
    // XYZ-a has no coordinates, NOD no default site, QQQ is not listed.
    EXPECT_EQ(map.rowsWithoutSite, 3u);
    EXPECT_EQ(map.broadcasts.size(), 7u);
    // The distinct places of the core's own lookup of every row.
    std::set<std::pair<double, double>> places;
    for (const Row &r : kRows) {
        const SiteMatch m = matchSite(f.sites, r.itu, r.note);
        if (m.site && m.site->where) places.insert({m.site->where->lat, m.site->where->lon});
    }
    ASSERT_EQ(map.sites.size(), places.size());
    ASSERT_EQ(map.sites.size(), 5u);
    // Northfield and its site b are one place: three broadcasts, named by the first.
    EXPECT_EQ(map.sites[0].name, "Northfield");
    EXPECT_EQ(map.sites[0].broadcasts.size(), 2u);
    // "/USA" of a Greek station is sent from the American site.
    const MapSite &usa = map.sites[3];
    EXPECT_EQ(usa.name, "Eastshore");
    EXPECT_EQ(usa.broadcasts.size(), 2u);
    ASSERT_TRUE(usa.fromListener);
    EXPECT_NEAR(usa.fromListener->km, geodesicPath(kRome, {40, -75}).km, 1e-6);
    // Coloured by the language of most of a site's broadcasts.
    EXPECT_EQ(map.legend[static_cast<std::size_t>(map.sites[0].key)].key, "D");
    EXPECT_EQ(map.legend[static_cast<std::size_t>(map.sites[2].key)].key, "E");
    const std::string hover = describeSite(map, 3);
    EXPECT_NE(hover.find("Eastshore (USA)\n"), std::string::npos) << hover;
    EXPECT_NE(hover.find(" km, bearing "), std::string::npos) << hover;
    EXPECT_NE(hover.find("6090 kHz  Radio E  1700-1900  E"), std::string::npos) << hover;
    EXPECT_NE(hover.find("6115 kHz  Radio J"), std::string::npos) << hover;
}

TEST(MapPicture, MarkersPathsAndTerminatorInBothProjections) {
    Fixture f;
    for (const MapProjection proj : {MapProjection::World, MapProjection::Azimuthal}) {
        SCOPED_TRACE(proj == MapProjection::World ? "world" : "azimuthal");
        const WorldMap map = f.build(kRome);
        MapView view;
        view.projection = proj;
        const MapLayout layout = layOutWorldMap(map, f.outline, view);
        const Picture &p = layout.picture;
        const auto markers = pictureItems<PictureRect>(p, PictureRole::Site);
        ASSERT_EQ(markers.size(), map.sites.size());
        std::set<int> tags;
        for (const PictureRect &m : markers) tags.insert(m.tag);
        EXPECT_EQ(tags.size(), map.sites.size());
        const auto paths = pictureItems<PicturePath>(p, PictureRole::GreatCircle);
        ASSERT_EQ(paths.size(), map.sites.size());
        for (const PicturePath &path : paths) {
            // From the site's marker to the listener's place.
            const PicturePoint site = *layout.sitePoints[static_cast<std::size_t>(path.tag)];
            EXPECT_NEAR(path.parts.front().front().x, site.x, 0.5);
            EXPECT_NEAR(path.parts.front().front().y, site.y, 0.5);
        }
        EXPECT_EQ(pictureItems<PicturePath>(p, PictureRole::Terminator).size(), 1u);
        EXPECT_EQ(pictureItems<PicturePath>(p, PictureRole::Greyline).size(), 1u);
        EXPECT_EQ(pictureItems<PicturePath>(p, PictureRole::Coast).size(), 1u);
        EXPECT_EQ(pictureItems<PictureRect>(p, PictureRole::Listener).size(), 1u);

        // The night: at 18:00 UTC on 1 December the sun is down in Rome
        // and Sydney (Harbour), up in Eastshore, and up where it stands overhead.
        const auto night = pictureItems<PicturePath>(p, PictureRole::Night);
        ASSERT_EQ(night.size(), 1u);
        const SolarPosition sun = *map.sun;
        for (const MapSite &s : map.sites) {
            const PicturePoint pt =
                *layout.sitePoints[static_cast<std::size_t>(&s - &map.sites[0])];
            EXPECT_EQ(insideRings(night[0], pt.x, pt.y), solarElevation(sun, s.where) < 0)
                << s.name;
        }
        const MapLayout noPlace = layOutWorldMap(f.build(std::nullopt), f.outline, {});
        EXPECT_TRUE(pictureItems<PicturePath>(noPlace.picture, PictureRole::GreatCircle).empty());
        EXPECT_TRUE(pictureItems<PictureRect>(noPlace.picture, PictureRole::Listener).empty());
    }
}

TEST(MapPicture, AzimuthalLinesFromTheCentreAreTheTrueBearingAndDistance) {
    Fixture f;
    const WorldMap map = f.build(kRome);
    MapView view;
    view.projection = MapProjection::Azimuthal;
    const MapLayout layout = layOutWorldMap(map, f.outline, view);
    const PictureRect centre = pictureItems<PictureRect>(layout.picture, PictureRole::Listener)[0];
    const double cx = centre.x + centre.w / 2, cy = centre.y + centre.h / 2;
    double scale = 0;
    for (std::size_t i = 0; i < map.sites.size(); ++i) {
        const PicturePoint pt = *layout.sitePoints[i];
        const double bearing =
            std::fmod(std::atan2(pt.x - cx, cy - pt.y) * 180 / 3.14159265358979 + 360, 360);
        EXPECT_NEAR(bearing, map.sites[i].fromListener->bearing, 0.5) << map.sites[i].name;
        const double k = std::hypot(pt.x - cx, pt.y - cy) / map.sites[i].fromListener->km;
        if (scale == 0) scale = k;
        EXPECT_NEAR(k, scale, scale * 0.01) << map.sites[i].name;
    }
}

TEST(MapPicture, LabelsStayApartAndInsideAtBothSizes) {
    // Sixty sites crowded over a small land, each with its own name.
    std::string text;
    std::vector<Row> rows;
    std::vector<std::string> names, itus;
    for (int i = 0; i < 60; ++i) {
        itus.push_back("C" + std::to_string(i));
        names.push_back("Transmitter number " + std::to_string(i));
        char line[96];
        std::snprintf(line, sizeof line, "%s||%.2f|%.2f|%s\r\n", itus.back().c_str(),
                      45.0 + (i % 8) * 1.3, 2.0 + (i / 8) * 2.1, names.back().c_str());
        text += line;
    }
    for (int i = 0; i < 60; ++i) rows.push_back({"6000", "R", "E", itus[i].c_str(), ""});
    GridModel grid;
    fillGrid(grid, rows);
    CodeTranslator cls;
    const SiteList sites = readSiteFileText(text);
    WorldMapOptions o;
    o.listener = ListenerPlace{"Rome", kRome};
    const WorldMap map = buildWorldMap(grid, sites, MapTranslators{cls}, o);
    ASSERT_EQ(map.sites.size(), 60u);
    const WorldOutline outline = readWorldOutline(ONDALIS_FIXTURES "/map/outline.lst");
    for (const auto &[w, h] : {std::pair{1200.0, 800.0}, std::pair{800.0, 600.0}})
        for (const MapProjection proj : {MapProjection::World, MapProjection::Azimuthal})
            for (const double zoom : {1.0, 6.0}) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " zoom " +
                             std::to_string(zoom));
                MapView view;
                view.width = w;
                view.height = h;
                view.projection = proj;
                // Closer around the listener, in the middle of the crowd.
                const PictureRect me = pictureItems<PictureRect>(
                    layOutWorldMap(map, outline, view).picture, PictureRole::Listener)[0];
                view = zoomMapView(view, me.x, me.y,
                                   static_cast<int>(std::log(zoom) / std::log(1.25)));
                const MapLayout layout = layOutWorldMap(map, outline, view);
                const auto texts =
                    pictureItems<PictureText>(layout.picture, PictureRole::SiteLabel);
                EXPECT_EQ(texts.size() + 1, layout.labels.size());  // and the listener's
                EXPECT_GE(layout.labels.size(), zoom > 1 ? 8u : 3u);
                for (std::size_t i = 0; i < layout.labels.size(); ++i) {
                    const MapLabelBox &a = layout.labels[i];
                    EXPECT_GE(a.w + 1e-9,
                              mapTextWidth(a.site < 0 ? "Rome" : map.sites[a.site].name, 10));
                    EXPECT_GE(a.x, layout.plotLeft);
                    EXPECT_LE(a.x + a.w, layout.plotLeft + layout.plotWidth);
                    EXPECT_GE(a.y, layout.plotTop);
                    EXPECT_LE(a.y + a.h, layout.plotTop + layout.plotHeight);
                    for (std::size_t j = i + 1; j < layout.labels.size(); ++j) {
                        const MapLabelBox &b = layout.labels[j];
                        EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
                                     b.y < a.y + a.h)
                            << i << " and " << j;
                    }
                    // On no marker.
                    for (const auto &pt : layout.sitePoints) {
                        if (!pt) continue;
                        EXPECT_FALSE(pt->x + 3.5 > a.x && pt->x - 3.5 < a.x + a.w &&
                                     pt->y + 3.5 > a.y && pt->y - 3.5 < a.y + a.h);
                    }
                }
            }
}

TEST(MapPicture, PointToSiteZoomAndPan) {
    Fixture f;
    const WorldMap map = f.build(kRome);
    MapView view;
    const MapLayout layout = layOutWorldMap(map, f.outline, view);
    const PicturePoint harbour = *layout.sitePoints[4];
    EXPECT_EQ(mapSiteAt(layout, harbour.x + 3, harbour.y - 2), std::optional<std::size_t>(4));
    EXPECT_FALSE(mapSiteAt(layout, harbour.x + 30, harbour.y));

    // The wheel zooms around the cursor: the site under it stays there.
    const MapView zoomed = zoomMapView(view, harbour.x, harbour.y, 3);
    EXPECT_NEAR(zoomed.zoom, std::pow(1.25, 3), 1e-9);
    const MapLayout closer = layOutWorldMap(map, f.outline, zoomed);
    ASSERT_TRUE(closer.sitePoints[4]);
    EXPECT_NEAR(closer.sitePoints[4]->x, harbour.x, 0.01);
    EXPECT_NEAR(closer.sitePoints[4]->y, harbour.y, 0.01);
    // Sites that leave the plot have no marker.
    const MapLayout far =
        layOutWorldMap(map, f.outline, zoomMapView(view, harbour.x, harbour.y, 12));
    EXPECT_FALSE(far.sitePoints[0]);
    EXPECT_EQ(pictureItems<PictureRect>(far.picture, PictureRole::Site).size(), 1u);
    // A drag moves everything by as much; zooming all the way out centres again.
    const MapLayout moved = layOutWorldMap(map, f.outline, panMapView(zoomed, -40, 25));
    EXPECT_NEAR(moved.sitePoints[4]->x, harbour.x - 40, 0.01);
    EXPECT_NEAR(moved.sitePoints[4]->y, harbour.y + 25, 0.01);
    const MapView back = zoomMapView(panMapView(zoomed, -40, 25), 100, 100, -20);
    EXPECT_EQ(back.zoom, kMinMapZoom);
    EXPECT_EQ(back.panX, 0);
    EXPECT_EQ(back.panY, 0);
}
