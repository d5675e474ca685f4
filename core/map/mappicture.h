// The map laid out as a picture: the world outline, the night side shaded
// with the greyline and the terminator, the great-circle path from each site
// to the listener, one marker per site with its name where it finds room, the
// listener's place and the legend. Two projections: the whole world
// (equirectangular), and the azimuthal equidistant map centred on the
// listener, on which every straight line from the centre is the path's great
// circle and its bearing (GeographicLib's projection, on the WGS84 ellipsoid).
//
// Also the reverse way, from a point of the picture to the site under it, and
// the view zoomed by the wheel and moved by a drag.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chart/picture.h"
#include "map/worldmap.h"
#include "map/worldoutline.h"

namespace ondalis {

enum class MapProjection { World, Azimuthal };

// What part of the map to draw, and how large.
struct MapView {
    double width = 1200, height = 800;  // the picture, pixels
    MapProjection projection = MapProjection::World;
    double zoom = 1;            // 1: the whole earth fits the plot
    double panX = 0, panY = 0;  // pixels the map is moved by from the plot's middle
    std::string title;          // empty: worldMapTitle
};

// The smallest and the largest zoom.
inline constexpr double kMinMapZoom = 1;
inline constexpr double kMaxMapZoom = 40;

// A label's place in the picture.
struct MapLabelBox {
    double x = 0, y = 0, w = 0, h = 0;
    int site = -1;  // the site it names; -1: the listener's
};

struct MapLayout {
    Picture picture;
    std::vector<MapLabelBox> labels;
    // Each site's marker centre in the picture; none when it lies off the plot.
    std::vector<std::optional<PicturePoint>> sitePoints;
    double plotLeft = 0, plotTop = 0, plotWidth = 0, plotHeight = 0;
};

// The azimuthal map is centred on the listener, or on 0 N 0 E without one.
MapLayout layOutWorldMap(const WorldMap &map, const WorldOutline &outline, const MapView &view);

// The width a text of pixelSize takes, about (DejaVu Sans, a little wide).
double mapTextWidth(const std::string &text, int pixelSize);

// The site whose marker is nearest to a point within 6 pixels, or nullopt.
std::optional<std::size_t> mapSiteAt(const MapLayout &layout, double x, double y);

// The view zoomed by wheel steps (positive: closer, each step 5/4) around the
// point x, y of the picture, which stays where it is; within kMinMapZoom and
// kMaxMapZoom. At the smallest zoom the map is back in the middle.
MapView zoomMapView(const MapView &view, double x, double y, int steps);
// The view moved by a drag of dx, dy pixels.
MapView panMapView(const MapView &view, double dx, double dy);

}  // namespace ondalis
