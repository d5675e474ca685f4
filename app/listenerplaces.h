// ListenerPlaces: the main window's side of the places. It keeps the
// listener's place (section [Location] of ondalis.ini, unset until the user
// sets it), the transmitter-site list, the "Likely here" box beside "Most
// Probable", the "My location..." and "Site, km and Bearing columns" menu
// items and the "My location" window they open, and gives each query the
// passes they ask for. With the box and the menu item off (as at every start)
// a query runs without them, as it always did.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "places/listenerplace.h"
#include "places/placespass.h"
#include "places/sitelist.h"

class QAction;
class QCheckBox;
class QWidget;

namespace ondalis {

class CivilDate;
class CodeTranslator;
class GridModel;
class IniFile;
class LocationDialog;
struct QueryInputs;

class ListenerPlaces : public QObject {
    Q_OBJECT
  public:
    struct Hooks {
        IniFile &ini;                 // the window's settings, saved at once on a change
        GridModel &grid;              // the result grid
        std::function<void()> query;  // runs "Find" again
    };
    // The box goes on panel beside "Most Probable"; the menu items are made
    // here for the caller's menu.
    ListenerPlaces(Hooks hooks, QWidget *panel, QObject *parent = nullptr);

    QCheckBox *likelyHereBox;  // "Likely here", off at start
    QAction *locationAction;   // "My location..."
    QAction *columnsAction;    // "Site, km and Bearing columns", off at start
    LocationDialog *dialog = nullptr;

    // Reads [Location] (start-up); a place that does not read is left unset.
    void load(const IniFile &ini);
    const std::optional<ListenerPlace> &place() const { return place_; }
    // The sunspot number "Likely here" reckons with ([Location] Sunspots).
    double sunspots() const { return sunspots_; }
    // The transmitter sites of sites.lst, read at the first use.
    const SiteList &sites();

    // What "Likely here" reckons with for these inputs: their date, the time
    // field's time or, with the field empty (no time test), nowSeconds (the
    // UTC time of day), and the sunspot number.
    LikelyConditions conditionsAt(const QueryInputs &in, int nowSeconds) const;
    // The passes of a query with these inputs; none with the box and the menu
    // item off. The likelihood is reckoned at conditionsAt(in, nowSeconds).
    std::unique_ptr<PlacesPass> passFor(const QueryInputs &in, CodeTranslator &cls, int nowSeconds);

    // With "Likely here" on and a place set, the line "When" adds: the UTC
    // hours of the date in which the path from the transmitter of a result row
    // (its ITU cell coded, or decoded and turned back by reverseItu) is open.
    // Empty otherwise.
    std::string openPathLine(const GridModel &grid, int row, CodeTranslator *reverseItu,
                             const CivilDate &date);

    // "Use as my location" of the city table: the city becomes the place.
    // Throws std::runtime_error when coord.dat has no such city with readable
    // coordinates.
    void useCity(const std::string &city);

    // The site list is read again at its next use (after an import).
    void forgetSites() {
        memo_.clear();
        sites_.reset();
    }

    // The handlers.
    void locationActionClick();
    // Adds or takes away the columns and runs "Find" again.
    void columnsToggled(bool on);
    void likelyToggled(bool on);

  signals:
    // The place was set, changed or removed (and saved).
    void placeChanged();

  private:
    void keep(const LocationEntry &entry);
    void saveSettings();

    Hooks hooks_;
    std::optional<ListenerPlace> place_;
    bool placeIsCity_ = false;
    double sunspots_ = kDefaultSunspots;
    std::optional<SiteList> sites_;
    PlacesMemo memo_;  // over sites_, kept between the queries
};

}  // namespace ondalis
