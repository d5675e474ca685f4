// The "Map" window: the transmitter sites of the result grid's rows on the
// whole world or on the azimuthal equidistant map centred on the listener,
// coloured by language or by ITU class, with the listener, the great-circle
// paths and the night side at the reference time. Hovering a site shows its
// name, country, distance, bearing and broadcasts; a click on it hands its
// rows to the main window. The wheel zooms around the mouse, a drag moves the
// map. The map exports to PNG and SVG and prints.
//
// The core builds and lays out the map (map/worldmap.h, map/mappicture.h);
// this window holds the controls and draws the picture.
#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart/bandchart.h"
#include "chart/picture.h"
#include "map/mappicture.h"
#include "map/worldmap.h"
#include "map/worldoutline.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace ondalis {

class PictureView;

class MapWindow : public QWidget {
    Q_OBJECT
  public:
    explicit MapWindow(QWidget *parent = nullptr);

    // The map of the grid's rows in a colouring.
    std::function<WorldMap(ChartColoring)> readMap;
    // Called with the map and a clicked site.
    std::function<void(const WorldMap &, std::size_t site)> onSiteClicked;
    // The world outline's file (empty: the program directory's coastlines.lst).
    std::string outlineFile;

    QRadioButton *worldButton;      // the whole world
    QRadioButton *azimuthalButton;  // centred on the listener
    QRadioButton *languageColorButton;
    QRadioButton *classColorButton;
    QPushButton *drawButton;  // the grid's rows again
    QPushButton *pngButton;
    QPushButton *svgButton;
    QPushButton *printButton;
    QPushButton *closeButton;
    PictureView *mapView;
    QLabel *infoLabel;  // what is drawn, or why not

    // The map of the grid drawn and the window shown.
    void showMap();
    // Reads the map of the grid again ("Draw"), zoom and position kept.
    void drawMap();
    void zoomAt(QPointF pos, int steps);
    void dragBy(QPointF delta);
    void clickAt(QPointF pos);
    std::optional<std::string> describeAt(QPointF pos) const;

    ChartColoring coloring() const;
    MapProjection projection() const;
    const WorldMap &map() const { return map_; }
    const MapView &view() const { return view_; }
    const MapLayout &layout() const { return layout_; }
    Picture pictureOfSize(double width, double height) const;

  private:
    Picture makePicture(double width, double height);
    void projectionChanged();

    WorldMap map_;
    MapView view_;
    MapLayout layout_;
    std::optional<WorldOutline> outline_;
};

}  // namespace ondalis
