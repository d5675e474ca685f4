// LocationDialog: the "My location" window. The listener gives a city of the
// city table (coord.dat) or a latitude and longitude, and the sunspot number
// "Likely here" reckons with; "OK" (modal result 1) keeps it when it reads,
// "No location" (modal result 7) unsets it, "Cancel" and the frame give 2.
// Cities whose coordinates do not read are left out of the list and named.
#pragma once

#include <QDialog>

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

  private:
    CityPlaces cities_;
    LocationEntry entry_;
};

}  // namespace ondalis
