#include "map/mappicture.h"

#include <GeographicLib/AzimuthalEquidistant.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <cmath>

#include "chart/chartcolors.h"
#include "places/geodesy.h"

namespace ondalis {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kTop = 30;           // the title row
constexpr double kMargin = 10;        // around the plot
constexpr double kLegendWidth = 170;  // legend column, its gap included
constexpr double kLegendRow = 18;
constexpr double kMarker = 7;        // a site's square
constexpr double kListenerMark = 9;  // the listener's square
constexpr int kLabelPixels = 10;
// Half the earth's circumference along a meridian, km: the edge of the
// azimuthal map (the listener's antipode).
constexpr double kHalfCircumference = 20003.9;

constexpr Rgb kOceanColor{228, 238, 248};
constexpr Rgb kCoastColor{90, 110, 90};
constexpr Rgb kNightColor{20, 30, 70};
constexpr double kNightOpacity = 0.28;
constexpr Rgb kGreylineColor{250, 200, 120};
constexpr Rgb kTerminatorColor{200, 110, 0};
constexpr Rgb kListenerColor{220, 0, 0};
constexpr Rgb kMarkerOutline{40, 40, 40};
constexpr Rgb kLabelColor{20, 20, 20};

// Degrees or km on the plane of the projection, then pixels of the picture.
class Projector {
  public:
    Projector(const WorldMap &map, const MapView &view, double left, double top, double w, double h)
        : world_(view.projection == MapProjection::World),
          azimuthal_(GeographicLib::Geodesic::WGS84()) {
        if (map.listener) centre_ = map.listener->where;
        const double base = world_ ? std::min(w / 360.0, h / 180.0)
                                   : std::min(w, h) / 2.0 / kHalfCircumference * 0.98;
        k_ = base * view.zoom;
        cx_ = left + w / 2 + view.panX;
        cy_ = top + h / 2 + view.panY;
    }
    bool world() const { return world_; }
    // The plane's coordinates: degrees (world) or km (azimuthal), y up.
    void plane(GeoPoint p, double &u, double &v) const {
        if (world_) {
            u = p.lon;
            v = p.lat;
            return;
        }
        double x = 0, y = 0;
        azimuthal_.Forward(centre_.lat, centre_.lon, p.lat, p.lon, x, y);
        u = x / 1000.0;
        v = y / 1000.0;
    }
    PicturePoint pixel(double u, double v) const { return {cx_ + u * k_, cy_ - v * k_}; }
    PicturePoint operator()(GeoPoint p) const {
        double u = 0, v = 0;
        plane(p, u, v);
        return pixel(u, v);
    }
    // Where a line between two points of the plane leaves the map and comes
    // back on its other side: across the date line, or past the listener's
    // antipode.
    bool breaks(double u1, double v1, double u2, double v2) const {
        if (world_) return std::fabs(u1 - u2) > 180.0;
        return std::hypot(u1 - u2, v1 - v2) > 4000.0;
    }
    double scale() const { return k_; }
    PicturePoint centre() const { return {cx_, cy_}; }

  private:
    bool world_;
    GeographicLib::AzimuthalEquidistant azimuthal_;
    GeoPoint centre_;
    double k_ = 1, cx_ = 0, cy_ = 0;
};

struct Box {
    double x0, y0, x1, y1;
    bool inside(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool overlaps(const Box &o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool within(const Box &o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

// Points of the plane as parts of a polyline on the picture: broken where the
// line leaves the map, and where it runs outside the plot.
class PolylineBuilder {
  public:
    PolylineBuilder(const Projector &proj, const Box &plot) : proj_(proj), plot_(plot) {}
    void add(GeoPoint p) {
        double u = 0, v = 0;
        proj_.plane(p, u, v);
        const PicturePoint px = proj_.pixel(u, v);
        const bool in = plot_.inside(px.x, px.y);
        if (has_ && proj_.breaks(u_, v_, u, v)) end();
        if (!in && !lastIn_) {
            // Off the plot twice running: the part ends here, and starts
            // again from this point when the line comes back.
            end();
            pending_ = px;
            hasPending_ = true;
        } else {
            if (current_.empty() && hasPending_ && has_) current_.push_back(pending_);
            current_.push_back(px);
            hasPending_ = false;
        }
        u_ = u;
        v_ = v;
        has_ = true;
        lastIn_ = in;
    }
    void end() {
        if (current_.size() >= 2) parts_.push_back(std::move(current_));
        current_.clear();
        hasPending_ = false;
    }
    std::vector<std::vector<PicturePoint>> finish() {
        end();
        has_ = false;
        lastIn_ = true;
        return std::move(parts_);
    }

  private:
    const Projector &proj_;
    Box plot_;
    std::vector<std::vector<PicturePoint>> parts_;
    std::vector<PicturePoint> current_;
    PicturePoint pending_;
    bool hasPending_ = false;
    double u_ = 0, v_ = 0;
    bool has_ = false;
    bool lastIn_ = true;
};

// A circle as a ring of points, every step degrees.
std::vector<PicturePoint> circle(PicturePoint c, double r, int step) {
    std::vector<PicturePoint> ring;
    for (int a = 0; a <= 360; a += step)
        ring.push_back({c.x + r * std::cos(a * kDeg), c.y + r * std::sin(a * kDeg)});
    return ring;
}

GeoPoint destination(GeoPoint from, double bearingDeg, double angleDeg) {
    const double la = from.lat * kDeg, lo = from.lon * kDeg;
    const double b = bearingDeg * kDeg, d = angleDeg * kDeg;
    const double lat =
        std::asin(std::sin(la) * std::cos(d) + std::cos(la) * std::sin(d) * std::cos(b));
    const double lon = lo + std::atan2(std::sin(b) * std::sin(d) * std::cos(la),
                                       std::cos(d) - std::sin(la) * std::sin(lat));
    double lonDeg = std::remainder(lon / kDeg, 360.0);
    return {std::clamp(lat / kDeg, -90.0, 90.0), std::clamp(lonDeg, -180.0, 180.0)};
}

// The terminator: the points where the sun is on the horizon, as a closed
// ring around the antisolar point, in steps of 2 degrees.
std::vector<GeoPoint> terminatorRing(const SolarPosition &sun) {
    const GeoPoint s = sun.subsolar();
    const GeoPoint anti{-s.lat, std::remainder(s.lon + 180.0, 360.0)};
    std::vector<GeoPoint> ring;
    for (int b = 0; b <= 360; b += 2) ring.push_back(destination(anti, b, 90.0));
    return ring;
}

// On the world map the terminator as a line from west to east, each
// longitude's latitude where the sun sets, and the night side under or over it.
std::vector<GeoPoint> worldTerminator(const SolarPosition &sun) {
    const GeoPoint s = sun.subsolar();
    double decl = s.lat;
    if (std::fabs(decl) < 0.05) decl = decl < 0 ? -0.05 : 0.05;
    std::vector<GeoPoint> line;
    for (int lon = -180; lon <= 180; lon += 2) {
        const double lat =
            std::atan(-std::cos((lon - s.lon) * kDeg) / std::tan(decl * kDeg)) / kDeg;
        line.push_back({lat, static_cast<double>(lon)});
    }
    return line;
}

void drawNight(Picture &p, const WorldMap &map, const Projector &proj, const Box &plot) {
    const SolarPosition &sun = *map.sun;
    PicturePath night;
    night.role = PictureRole::Night;
    night.filled = true;
    night.fill = kNightColor;
    night.opacity = kNightOpacity;
    night.width = 0;
    std::vector<GeoPoint> line;
    if (proj.world()) {
        line = worldTerminator(sun);
        std::vector<PicturePoint> ring;
        for (const GeoPoint &g : line) ring.push_back(proj(g));
        // The night side holds the pole the sun does not shine on.
        const double pole = sun.subsolar().lat >= 0 ? -90.0 : 90.0;
        ring.push_back(proj({pole, 180.0}));
        ring.push_back(proj({pole, -180.0}));
        night.parts.push_back(std::move(ring));
    } else {
        line = terminatorRing(sun);
        std::vector<PicturePoint> ring;
        for (const GeoPoint &g : line) ring.push_back(proj(g));
        night.parts.push_back(std::move(ring));
        // By day at the centre the night holds the antipode, the map's rim.
        const GeoPoint centre = map.listener ? map.listener->where : GeoPoint{};
        if (solarElevation(sun, centre) >= 0)
            night.parts.push_back(circle(proj.centre(), kHalfCircumference * proj.scale(), 3));
    }
    p.add(std::move(night));

    PolylineBuilder b(proj, plot);
    for (const GeoPoint &g : line) b.add(g);
    PicturePath grey;
    grey.parts = b.finish();
    grey.color = kGreylineColor;
    grey.width = 7;
    grey.role = PictureRole::Greyline;
    PicturePath term = grey;
    term.color = kTerminatorColor;
    term.width = 1.2;
    term.role = PictureRole::Terminator;
    p.add(std::move(grey));
    p.add(std::move(term));
}

void drawLegend(Picture &p, const WorldMap &map, const Box &plot) {
    const double x = plot.x1 + 14;
    p.add(PictureText{x, plot.y0 + 6,
                      map.coloring == ChartColoring::Language ? "Language" : "ITU class",
                      kTextColor, 11, true, TextAnchor::Left, PictureRole::LegendLabel});
    double y = plot.y0 + 20;
    for (std::size_t i = 0; i < map.legend.size(); ++i, y += kLegendRow) {
        if (y + 12 > plot.y1) break;
        const LegendEntry &e = map.legend[i];
        const int tag = static_cast<int>(i);
        p.add(
            PictureRect{x, y, 12, 12, e.color, true, kFrameColor, PictureRole::LegendSwatch, tag});
        std::string label = e.label.size() <= 22 ? e.label : e.label.substr(0, 22);
        p.add(PictureText{x + 18, y + 6, label, kTextColor, 11, false, TextAnchor::Left,
                          PictureRole::LegendLabel, tag});
    }
    y += 8;
    const auto note = [&](const std::string &text) {
        if (y + 12 > plot.y1) return;
        p.add(PictureText{x, y + 6, text, kTextColor, 11, false, TextAnchor::Left,
                          PictureRole::LegendLabel});
        y += kLegendRow;
    };
    if (map.listener) note("Listener: " + map.listener->name);
    if (map.sun) note("Night shaded, greyline");
    if (map.rowsWithoutSite > 0)
        note(std::to_string(map.rowsWithoutSite) +
             (map.rowsWithoutSite == 1 ? " row without a site" : " rows without a site"));
}

// Names beside the markers where they fit: the sites with the most broadcasts
// first, each to the right, left, above or below its marker, on no other
// label, marker or the listener, inside the plot; a name without room is left
// out (hovering shows it).
void drawLabels(MapLayout &out, const WorldMap &map, const Box &plot,
                const std::optional<PicturePoint> &listener) {
    std::vector<Box> taken;
    for (const auto &pt : out.sitePoints)
        if (pt)
            taken.push_back({pt->x - kMarker / 2, pt->y - kMarker / 2, pt->x + kMarker / 2,
                             pt->y + kMarker / 2});
    const double h = kLabelPixels + 2;
    std::vector<Box> labels;
    const auto place = [&](double x, double y, double mark, const std::string &text,
                           int site) -> bool {
        const double w = mapTextWidth(text, kLabelPixels);
        const double gap = mark / 2 + 3;
        const Box candidates[] = {{x + gap, y - h / 2, x + gap + w, y + h / 2},
                                  {x - gap - w, y - h / 2, x - gap, y + h / 2},
                                  {x - w / 2, y - gap - h, x + w / 2, y - gap},
                                  {x - w / 2, y + gap, x + w / 2, y + gap + h}};
        // The text stands against the marker: its left end right of it, its
        // right end left of it, its middle above and below.
        const TextAnchor anchors[] = {TextAnchor::Left, TextAnchor::Right, TextAnchor::Center,
                                      TextAnchor::Center};
        for (int k = 0; k < 4; ++k) {
            const Box &c = candidates[k];
            if (!c.within(plot)) continue;
            bool free = true;
            for (const Box &t : taken) free = free && !t.overlaps(c);
            for (const Box &l : labels) free = free && !l.overlaps(c);
            if (!free) continue;
            labels.push_back(c);
            out.labels.push_back({c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0, site});
            const double tx = anchors[k] == TextAnchor::Left    ? c.x0
                              : anchors[k] == TextAnchor::Right ? c.x1
                                                                : (c.x0 + c.x1) / 2;
            out.picture.add(
                PictureText{tx, (c.y0 + c.y1) / 2, text, site < 0 ? kListenerColor : kLabelColor,
                            kLabelPixels, site < 0, anchors[k],
                            site < 0 ? PictureRole::Listener : PictureRole::SiteLabel, site});
            return true;
        }
        return false;
    };
    if (listener) {
        taken.push_back({listener->x - kListenerMark / 2, listener->y - kListenerMark / 2,
                         listener->x + kListenerMark / 2, listener->y + kListenerMark / 2});
        place(listener->x, listener->y, kListenerMark, map.listener->name, -1);
    }
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < map.sites.size(); ++i)
        if (out.sitePoints[i]) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&map](std::size_t a, std::size_t b) {
        return map.sites[a].broadcasts.size() > map.sites[b].broadcasts.size();
    });
    for (const std::size_t i : order)
        place(out.sitePoints[i]->x, out.sitePoints[i]->y, kMarker, map.sites[i].name,
              static_cast<int>(i));
}

}  // namespace

double mapTextWidth(const std::string &text, int pixelSize) {
    double w = 0;
    for (const unsigned char c : text) {
        if (c == ' ' || c == '.' || c == ',' || c == 'i' || c == 'l' || c == 'j' || c == '\'' ||
            c == '-' || c == 'I' || c == 't' || c == 'f' || c == 'r' || c == '(' || c == ')')
            w += 0.40;
        else if (c == 'm' || c == 'w' || c == 'M' || c == 'W')
            w += 0.95;
        else if (c >= 'A' && c <= 'Z')
            w += 0.75;
        else
            w += 0.64;
    }
    return std::ceil(w * pixelSize) + 1;
}

MapLayout layOutWorldMap(const WorldMap &map, const WorldOutline &outline, const MapView &view) {
    MapLayout out;
    Picture &p = out.picture;
    p.width = view.width;
    p.height = view.height;
    p.title = view.title.empty() ? worldMapTitle(map) : view.title;
    const Box plot{kMargin, kTop, std::max(kMargin + 10, view.width - kLegendWidth),
                   std::max(kTop + 10, view.height - kMargin)};
    out.plotLeft = plot.x0;
    out.plotTop = plot.y0;
    out.plotWidth = plot.x1 - plot.x0;
    out.plotHeight = plot.y1 - plot.y0;
    const Projector proj(map, view, plot.x0, plot.y0, out.plotWidth, out.plotHeight);

    // The sea: the plot, or on the azimuthal map the disc of the earth.
    p.add(PictureRect{plot.x0,
                      plot.y0,
                      out.plotWidth,
                      out.plotHeight,
                      kPlotColor,
                      false,
                      {},
                      PictureRole::Frame});
    if (proj.world()) {
        const PicturePoint a = proj({90, -180}), b = proj({-90, 180});
        p.add(PictureRect{
            a.x, a.y, b.x - a.x, b.y - a.y, kOceanColor, false, {}, PictureRole::Frame});
    } else {
        PicturePath disc;
        disc.role = PictureRole::Frame;
        disc.filled = true;
        disc.fill = kOceanColor;
        disc.color = kFrameColor;
        disc.width = 1;
        disc.parts.push_back(circle(proj.centre(), kHalfCircumference * proj.scale(), 2));
        p.add(std::move(disc));
    }

    {
        PolylineBuilder b(proj, plot);
        PicturePath coast;
        coast.color = kCoastColor;
        coast.width = 1;
        coast.role = PictureRole::Coast;
        for (const auto &line : outline.lines) {
            for (const GeoPoint &g : line) b.add(g);
            for (auto &part : b.finish()) coast.parts.push_back(std::move(part));
        }
        p.add(std::move(coast));
    }

    if (map.sun) drawNight(p, map, proj, plot);

    // The paths, under the markers.
    std::optional<PicturePoint> listener;
    if (map.listener) {
        const PicturePoint lp = proj(map.listener->where);
        if (plot.inside(lp.x, lp.y)) listener = lp;
        for (std::size_t i = 0; i < map.sites.size(); ++i) {
            const MapSite &s = map.sites[i];
            const GreatCircle gc(s.where, map.listener->where);
            const int steps = std::clamp(static_cast<int>(s.fromListener->km / 150.0), 8, 96);
            PolylineBuilder b(proj, plot);
            for (int k = 0; k <= steps; ++k) b.add(gc.at(static_cast<double>(k) / steps));
            PicturePath path;
            path.parts = b.finish();
            if (path.parts.empty()) continue;
            path.color = s.key >= 0 ? map.legend[static_cast<std::size_t>(s.key)].color
                                    : kOtherLanguagesColor;
            path.width = 1;
            path.role = PictureRole::GreatCircle;
            path.tag = static_cast<int>(i);
            p.add(std::move(path));
        }
    }

    out.sitePoints.resize(map.sites.size());
    for (std::size_t i = 0; i < map.sites.size(); ++i) {
        const MapSite &s = map.sites[i];
        const PicturePoint pt = proj(s.where);
        if (!plot.inside(pt.x, pt.y)) continue;
        out.sitePoints[i] = pt;
        const Rgb fill =
            s.key >= 0 ? map.legend[static_cast<std::size_t>(s.key)].color : kOtherLanguagesColor;
        p.add(PictureRect{pt.x - kMarker / 2, pt.y - kMarker / 2, kMarker, kMarker, fill, true,
                          kMarkerOutline, PictureRole::Site, static_cast<int>(i)});
    }
    if (listener)
        p.add(PictureRect{listener->x - kListenerMark / 2, listener->y - kListenerMark / 2,
                          kListenerMark, kListenerMark, kListenerColor, true, Rgb{255, 255, 255},
                          PictureRole::Listener});
    drawLabels(out, map, plot, listener);

    // What lies beyond the plot is covered, then the frame, title and legend.
    const Rgb bg = p.background;
    p.add(PictureRect{0, 0, view.width, plot.y0, bg, false, {}, PictureRole::Frame});
    p.add(PictureRect{
        0, plot.y1, view.width, view.height - plot.y1, bg, false, {}, PictureRole::Frame});
    p.add(PictureRect{0, 0, plot.x0, view.height, bg, false, {}, PictureRole::Frame});
    p.add(PictureRect{
        plot.x1, 0, view.width - plot.x1, view.height, bg, false, {}, PictureRole::Frame});
    PicturePath border;
    border.parts.push_back({{plot.x0, plot.y0},
                            {plot.x1, plot.y0},
                            {plot.x1, plot.y1},
                            {plot.x0, plot.y1},
                            {plot.x0, plot.y0}});
    border.color = kFrameColor;
    border.role = PictureRole::Frame;
    p.add(std::move(border));
    p.add(PictureText{plot.x0, kTop / 2, p.title, kTextColor, 13, true, TextAnchor::Left,
                      PictureRole::Title});
    drawLegend(p, map, plot);
    return out;
}

std::optional<std::size_t> mapSiteAt(const MapLayout &layout, double x, double y) {
    std::optional<std::size_t> best;
    double bestD = 6.0;
    for (std::size_t i = 0; i < layout.sitePoints.size(); ++i) {
        const auto &pt = layout.sitePoints[i];
        if (!pt) continue;
        const double d = std::hypot(pt->x - x, pt->y - y);
        if (d <= bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

MapView zoomMapView(const MapView &view, double x, double y, int steps) {
    MapView v = view;
    v.zoom = std::clamp(view.zoom * std::pow(1.25, steps), kMinMapZoom, kMaxMapZoom);
    if (v.zoom <= kMinMapZoom) {
        v.panX = v.panY = 0;
        return v;
    }
    // The plot's middle, as layOutWorldMap places it.
    const double mx = kMargin + (std::max(kMargin + 10, view.width - kLegendWidth) - kMargin) / 2;
    const double my = kTop + (std::max(kTop + 10, view.height - kMargin) - kTop) / 2;
    const double f = v.zoom / view.zoom;
    // The point under the cursor stays: (x - m - pan) scales by f.
    v.panX = x - mx - (x - mx - view.panX) * f;
    v.panY = y - my - (y - my - view.panY) * f;
    return v;
}

MapView panMapView(const MapView &view, double dx, double dy) {
    MapView v = view;
    v.panX += dx;
    v.panY += dy;
    return v;
}

}  // namespace ondalis
