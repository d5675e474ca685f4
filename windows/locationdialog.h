// LocationDialog: the "My location" window. The listener gives a city of the
// city table (coord.dat) or a latitude and longitude, and the sunspot number
// "Likely here" reckons with; "OK" (modal result 1) keeps it when it reads,
// "No location" (modal result 7) unsets it, "Cancel" and the frame give 2.
// Cities whose coordinates do not read are left out of the list and named.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "places/listenerplace.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ondalis {

class LocationDialog : public QDialog {
    Q_OBJECT
  public:
    explicit LocationDialog(QWidget *parent = nullptr);

    QComboBox *cityBox;  // editable: the cities of coord.dat
    QLineEdit *latitudeEdit;
    QLineEdit *longitudeEdit;
    QLineEdit *sunspotsEdit;
    QLabel *damagedLabel;  // the cities skipped for their coordinates
    QLabel *errorLabel;    // why the fields do not read
    // "Import site list...": the transmitter-site section of a season's README
    // read into sites.lst; the outcome in sitesLabel.
    QPushButton *importSitesButton;
    QLabel *sitesLabel;
    std::function<void()> onSitesImported;  // the list in use is to be read again
    QPushButton *okButton;
    QPushButton *noLocationButton;
    QPushButton *cancelButton;

    // Fills the window: the cities of the table, the place in use (none:
    // empty fields) and the sunspot number.
    void setUp(const CityPlaces &cities, const std::optional<ListenerPlace> &place,
               bool placeIsCity, double sunspots);
    // What "OK" kept.
    const LocationEntry &entry() const { return entry_; }

    void okClick();
    void importSitesClick();
    // Reads file into sites.lst of the program directory; a file that is no
    // site list is refused and sites.lst kept. The outcome shows in sitesLabel.
    void importSites(const std::string &file);

  private:
    CityPlaces cities_;
    LocationEntry entry_;
};

}  // namespace ondalis
