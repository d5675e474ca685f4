#include "listenerplaces.h"

#include <QAction>
#include <QCheckBox>
#include <algorithm>
#include <stdexcept>

#include "base/inifile.h"
#include "base/textroutines.h"
#include "base/timeofday.h"
#include "codes/codetranslator.h"
#include "errorreport.h"
#include "grid/gridmodel.h"
#include "handler.h"
#include "locationdialog.h"
#include "modalresult.h"
#include "places/decimaltext.h"
#include "places/likelyhere.h"
#include "places/sitematch.h"
#include "query/query.h"

namespace ondalis {

ListenerPlaces::ListenerPlaces(Hooks hooks, QWidget *panel, QObject *parent)
    : QObject(parent), hooks_(std::move(hooks)) {
    likelyHereBox = new QCheckBox(QStringLiteral("Likely here"), panel);
    likelyHereBox->setObjectName(QStringLiteral("likelyHereBox"));
    // Its caption whole, inside the panel's right edge (it is wider than 80
    // pixels in the font in use).
    const int width = std::max(80, likelyHereBox->sizeHint().width());
    likelyHereBox->setGeometry(std::min(126, panel->width() - 2 - width), 191, width, 21);
    likelyHereBox->setToolTip(
        QStringLiteral("Keep per frequency the stations most likely heard at your location"));
    locationAction = new QAction(QStringLiteral("My location..."), this);
    locationAction->setObjectName(QStringLiteral("locationAction"));
    columnsAction = new QAction(QStringLiteral("Site, km and Bearing columns"), this);
    columnsAction->setObjectName(QStringLiteral("placeColumnsAction"));
    columnsAction->setCheckable(true);
    connect(locationAction, &QAction::triggered, this, handler([this] { locationActionClick(); }));
    connect(columnsAction, &QAction::toggled, this,
            guarded([this](bool on) { columnsToggled(on); }));
    connect(likelyHereBox, &QCheckBox::toggled, this,
            guarded([this](bool on) { likelyToggled(on); }));
}

void ListenerPlaces::load(const IniFile &ini) {
    const PlaceLookup r = readLocation(ini, cityFilePath());
    place_ = r.place;
    placeIsCity_ = !trim(ini.readString(kLocationSection, "City", "")).empty();
    sunspots_ = readSunspots(ini);
}

LikelyConditions ListenerPlaces::conditionsAt(const QueryInputs &in, int nowSeconds) const {
    return {in.days.referenceDate, referenceTime(in.time).value_or(nowSeconds), sunspots_};
}

std::unique_ptr<PlacesPass> ListenerPlaces::passFor(const QueryInputs &in, CodeTranslator &cls,
                                                    int nowSeconds) {
    const bool columns = columnsAction->isChecked();
    const bool likely = likelyHereBox->isChecked();
    if (!columns && !likely) return nullptr;
    PlacesOptions options;
    if (place_) options.listener = place_->where;
    options.conditions = conditionsAt(in, nowSeconds);
    options.siteColumns = columns;
    options.likely = likely;
    options.reasonColumn = likely && columns;
    const SiteList &list = sites();
    return std::make_unique<PlacesPass>(list, cls, options, &memo_);
}

const SiteList &ListenerPlaces::sites() {
    if (!sites_) {
        memo_.clear();
        sites_ = loadSiteFile(siteFilePath());
    }
    return *sites_;
}

std::string ListenerPlaces::openPathLine(const GridModel &grid, int row, CodeTranslator *reverseItu,
                                         const CivilDate &date) {
    if (!likelyHereBox->isChecked() || !place_ || row < 1 || row >= grid.rowCount()) return {};
    return ondalis::openPathLine(sites(), grid, row, reverseItu, date, sunspots_, place_->where);
}

void ListenerPlaces::useCity(const std::string &city) {
    const CityPlaces cities = readCityPlaces(cityFilePath());
    LocationEntry entry = readLocationFields({city, "", "", ""}, cities);
    if (!entry.error.empty())
        throw std::runtime_error(entry.error + " (save the table first after an edit)");
    entry.sunspots = sunspots_;
    keep(entry);
}

void ListenerPlaces::locationActionClick() {
    if (!dialog) return;
    dialog->setUp(readCityPlaces(cityFilePath()), place_, placeIsCity_, sunspots_);
    const int result = dialog->exec();
    if (result == mrOk) {
        keep(dialog->entry());
    } else if (result == mrNo) {
        clearLocation(hooks_.ini);
        place_.reset();
        saveSettings();
    }
}

void ListenerPlaces::keep(const LocationEntry &entry) {
    writeLocationEntry(hooks_.ini, entry);
    place_ = entry.place;
    placeIsCity_ = !entry.city.empty();
    sunspots_ = entry.sunspots;
    saveSettings();
}

void ListenerPlaces::saveSettings() {
    // The place is kept at once, so that ondalis-cli finds it too.
    hooks_.ini.save();
    emit placeChanged();
}

void ListenerPlaces::columnsToggled(bool on) {
    // Off, the grid has its eleven columns again.
    if (!on && hooks_.grid.colCount() > kResultColumnCount)
        hooks_.grid.setColCount(kResultColumnCount);
    if (hooks_.query) hooks_.query();
}

void ListenerPlaces::likelyToggled(bool on) {
    // Without a place the box keeps by the class rule: say so where it is.
    likelyHereBox->setToolTip(
        on && !place_ ? QStringLiteral("No location set (My location...): the class rule decides")
                      : QStringLiteral("Keep per frequency the stations most likely heard at your "
                                       "location"));
}

}  // namespace ondalis
