// MapFlow: the main window's side of the map. It keeps the "Map" items of the
// panel's menu and of the grid's menu (and the window's key W opens it too),
// the map window, and builds the map of the result grid's rows from what the
// window gives it: the grid (its cells coded or decoded), the translators, the
// listener's place, the site list and the reference moment. A click on a site
// hands its rows back to the window.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "calendar/civildate.h"
#include "chart/bandchart.h"
#include "map/worldmap.h"
#include "places/listenerplace.h"

class QAction;

namespace ondalis {

class GridModel;
struct MainTranslators;
class MapWindow;
class SiteList;

class MapFlow : public QObject {
    Q_OBJECT
  public:
    struct Moment {
        CivilDate date;
        int secondsOfDay = 0;
    };
    struct Hooks {
        std::function<const GridModel &()> grid;
        std::function<MainTranslators &()> translators;
        std::function<bool()> decodedCountries;  // the grid's ITU cells hold names
        std::function<bool()> decodedLanguages;  // the grid's Language cells hold names
        std::function<std::optional<ListenerPlace>()> place;
        std::function<const SiteList &()> sites;
        std::function<std::optional<Moment>()> moment;  // none: no time, no terminator
        // The rows of a clicked site to be listed alone.
        std::function<void(const std::vector<int> &rows)> listRows;
    };

    explicit MapFlow(Hooks hooks, QObject *parent = nullptr);

    QAction *panelMapAction;  // "Map" of the panel's menu
    QAction *gridMapAction;   // "Map" of the grid's menu
    // The window, created with the program's other windows.
    MapWindow *window = nullptr;

    // The menu items and the key: the window with the map of the grid.
    void openMap();
    // The map of the grid's rows as they are.
    WorldMap buildMap(ChartColoring coloring) const;
    // The grid rows of a site of the map, while the grid still holds them
    // (none once a query or an edit changed them).
    std::vector<int> rowsOf(const WorldMap &map, std::size_t site) const;

  private:
    Hooks hooks_;
};

}  // namespace ondalis
