#include "mapflow.h"

#include <QAction>

#include "base/textroutines.h"
#include "codes/maintranslators.h"
#include "grid/gridmodel.h"
#include "handler.h"
#include "mapwindow.h"
#include "station/stationdb.h"

namespace ondalis {

MapFlow::MapFlow(Hooks hooks, QObject *parent) : QObject(parent), hooks_(std::move(hooks)) {
    panelMapAction = new QAction(QStringLiteral("Map"), this);
    panelMapAction->setObjectName(QStringLiteral("mapAction"));
    gridMapAction = new QAction(QStringLiteral("Map"), this);
    gridMapAction->setObjectName(QStringLiteral("gridMapAction"));
    connect(panelMapAction, &QAction::triggered, this, handler([this] { openMap(); }));
    connect(gridMapAction, &QAction::triggered, this, handler([this] { openMap(); }));
}

void MapFlow::openMap() {
    if (!window) return;
    if (!window->readMap) {
        window->readMap = [this](ChartColoring c) { return buildMap(c); };
        window->onSiteClicked = [this](const WorldMap &map, std::size_t site) {
            const std::vector<int> rows = rowsOf(map, site);
            if (!rows.empty() && hooks_.listRows) hooks_.listRows(rows);
        };
    }
    window->showMap();
}

WorldMap MapFlow::buildMap(ChartColoring coloring) const {
    MainTranslators &t = hooks_.translators();
    WorldMapOptions options;
    options.coloring = coloring;
    options.listener = hooks_.place();
    if (const auto m = hooks_.moment()) {
        options.date = m->date;
        options.secondsOfDay = m->secondsOfDay;
    }
    const bool countries = hooks_.decodedCountries();
    MapTranslators translators{t.cls, hooks_.decodedLanguages() ? nullptr : &t.lang, &t.itu};
    if (countries) translators.reverseItu = &t.reverseItu;
    return buildWorldMap(hooks_.grid(), hooks_.sites(), translators, options);
}

std::vector<int> MapFlow::rowsOf(const WorldMap &map, std::size_t site) const {
    const GridModel &grid = hooks_.grid();
    if (grid.rowCount() != static_cast<int>(map.rows) + 1) return {};
    std::vector<int> rows;
    for (const std::size_t i : map.sites.at(site).broadcasts) {
        const MapBroadcast &b = map.broadcasts[i];
        if (b.row >= grid.rowCount() || trim(grid.cell(rcFreq, b.row)) != b.freq ||
            trim(grid.cell(rcStation, b.row)) != b.station)
            return {};
        rows.push_back(b.row);
    }
    return rows;
}

}  // namespace ondalis
