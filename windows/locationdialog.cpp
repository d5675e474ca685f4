#include "locationdialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "handler.h"
#include "latin1.h"
#include "modalresult.h"
#include "places/sitelist.h"

namespace ondalis {

namespace {

QString degrees(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return QString::fromLatin1(buf);
}

}  // namespace

LocationDialog::LocationDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MyLocation"));
    setWindowTitle(QStringLiteral("My location"));

    cityBox = new QComboBox(this);
    cityBox->setObjectName(QStringLiteral("cityBox"));
    cityBox->setEditable(true);
    cityBox->setInsertPolicy(QComboBox::NoInsert);
    latitudeEdit = new QLineEdit(this);
    latitudeEdit->setObjectName(QStringLiteral("latitudeEdit"));
    latitudeEdit->setPlaceholderText(QStringLiteral("41.9 or 41.9N"));
    longitudeEdit = new QLineEdit(this);
    longitudeEdit->setObjectName(QStringLiteral("longitudeEdit"));
    longitudeEdit->setPlaceholderText(QStringLiteral("12.5 or 12.5E"));
    sunspotsEdit = new QLineEdit(this);
    sunspotsEdit->setObjectName(QStringLiteral("sunspotsEdit"));
    damagedLabel = new QLabel(this);
    damagedLabel->setObjectName(QStringLiteral("damagedLabel"));
    damagedLabel->setWordWrap(true);
    errorLabel = new QLabel(this);
    errorLabel->setObjectName(QStringLiteral("errorLabel"));
    errorLabel->setWordWrap(true);
    errorLabel->setStyleSheet(QStringLiteral("color: #c00000"));

    importSitesButton = new QPushButton(QStringLiteral("Import site list..."), this);
    importSitesButton->setObjectName(QStringLiteral("importSitesButton"));
    importSitesButton->setToolTip(
        QStringLiteral("Read the transmitter sites from a season's README of the schedule"));
    sitesLabel = new QLabel(this);
    sitesLabel->setObjectName(QStringLiteral("sitesLabel"));
    sitesLabel->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("City"), cityBox);
    form->addRow(QStringLiteral("or latitude"), latitudeEdit);
    form->addRow(QStringLiteral("and longitude"), longitudeEdit);
    form->addRow(QStringLiteral("Sunspot number"), sunspotsEdit);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    noLocationButton = new QPushButton(QStringLiteral("No location"), this);
    noLocationButton->setObjectName(QStringLiteral("noLocationButton"));
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(noLocationButton);
    buttons->addWidget(cancelButton);

    auto *all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(damagedLabel);
    all->addWidget(errorLabel);
    all->addWidget(importSitesButton);
    all->addWidget(sitesLabel);
    all->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, handler([this] { okClick(); }));
    connect(importSitesButton, &QPushButton::clicked, this,
            handler([this] { importSitesClick(); }));
    connect(noLocationButton, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // A city typed or chosen stands for the coordinates, and the other way round.
    connect(cityBox, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (t.isEmpty()) return;
        latitudeEdit->clear();
        longitudeEdit->clear();
    });
    for (QLineEdit *e : {latitudeEdit, longitudeEdit})
        connect(e, &QLineEdit::textEdited, this, [this] { cityBox->setEditText(QString()); });
}

void LocationDialog::setUp(const CityPlaces &cities, const std::optional<ListenerPlace> &place,
                           bool placeIsCity, double sunspots) {
    cities_ = cities;
    cityBox->clear();
    for (const CityPlace &c : cities_.cities) cityBox->addItem(toQString(c.city));
    cityBox->setEditText(QString());
    latitudeEdit->clear();
    longitudeEdit->clear();
    if (place && placeIsCity) {
        cityBox->setEditText(toQString(place->name));
    } else if (place) {
        latitudeEdit->setText(degrees(place->where.lat));
        longitudeEdit->setText(degrees(place->where.lon));
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", sunspots);
    sunspotsEdit->setText(QString::fromLatin1(buf));
    std::string damaged;
    for (const std::string &d : cities_.damaged) damaged += (damaged.empty() ? "" : ", ") + d;
    damagedLabel->setText(damaged.empty() ? QString()
                                          : QStringLiteral("Left out, their coordinates do not "
                                                           "read: ") +
                                                toQString(damaged));
    damagedLabel->setVisible(!damaged.empty());
    errorLabel->clear();
}

void LocationDialog::importSitesClick() {
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Transmitter sites"));
    if (!file.isEmpty()) importSites(toLatin1(file));
}

void LocationDialog::importSites(const std::string &file) {
    const SiteImportResult r = importSiteList(file, siteFilePath());
    sitesLabel->setText(toQString(r.message));
    if (r.ok && onSitesImported) onSitesImported();
}

void LocationDialog::okClick() {
    const LocationFields fields{toLatin1(cityBox->currentText()), toLatin1(latitudeEdit->text()),
                                toLatin1(longitudeEdit->text()), toLatin1(sunspotsEdit->text())};
    entry_ = readLocationFields(fields, cities_);
    errorLabel->setText(toQString(entry_.error));
    if (entry_.error.empty()) done(mrOk);
}

}  // namespace ondalis
