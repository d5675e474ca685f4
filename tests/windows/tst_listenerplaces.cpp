// The places in the window: off at start, the grid and the settings as before;
// "My location..." keeps a city or coordinates in [Location] at once; the
// place columns come and go with their menu item; "Likely here" keeps per
// frequency the stations likely heard, with their reasons in a column of their
// own, and "When" then tells the hours the station's path is open; "Use as my
// location" in the city table.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>

#include "base/inifile.h"
#include "base/textroutines.h"
#include "citycoordtable.h"
#include "gridview.h"
#include "listenerplaces.h"
#include "locationdialog.h"
#include "mainwindowtest.h"
#include "modalresult.h"
#include "places/placespass.h"
#include "whenwindow.h"

using namespace ondalis;

class TestListenerPlaces : public QObject, private MainWindowTest<OtherCopyHome> {
    Q_OBJECT

  private:
    // The window started at a UTC hour (the zone offset is 0).
    void start(int hour = 19) {
        home->write("coord.dat", "Athens,GRC,23.7E,38.0N\r\nAtlantis,XYZ,far,away\r\n");
        m = createWindows({});
        m->session().zoneOffset = 0;
        m->session().clock = [hour] { return int64_t(hour * 3600 * 1000); };
    }
    // Runs "My location..." and acts on the window once it shows.
    int chooseLocation(const std::function<void(LocationDialog *)> &act) {
        LocationDialog *d = m->listenerPlaces->dialog;
        QTimer::singleShot(0, d, [d, act] { act(d); });
        m->listenerPlaces->locationAction->trigger();
        return d->result();
    }
    std::map<std::string, int> rowsPerFrequency() const {
        std::map<std::string, int> n;
        for (int r = 1; r < m->resultGrid->rowCount(); ++r)
            ++n[std::string(m->resultGrid->cell(1, r))];
        return n;
    }
    int rowOf(const char *station) const {
        for (int r = 1; r < m->resultGrid->rowCount(); ++r)
            if (trim(m->resultGrid->cell(2, r)) == station) return r;
        return -1;
    }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void offAtStartAndTheSettingsAsBefore();
    void myLocationKeepsACityOrCoordinates();
    void placeColumnsComeAndGo();
    void likelyHereKeepsTheLikelyStations();
    void likelyHereWithoutATimeReckonsAtTheClock();
    void useAsMyLocationInTheCityTable();
};

void TestListenerPlaces::offAtStartAndTheSettingsAsBefore() {
    start();
    QVERIFY(!m->listenerPlaces->likelyHereBox->isChecked());
    // Beside "Most Probable", its caption whole inside the panel.
    const QCheckBox *likely = m->listenerPlaces->likelyHereBox;
    QVERIFY2(
        likely->width() >= likely->sizeHint().width(),
        qPrintable(QStringLiteral("%1 < %2").arg(likely->width()).arg(likely->sizeHint().width())));
    QVERIFY(likely->geometry().right() < m->controlPanel->width() - 1);
    QCOMPARE(likely->y(), m->mostProbableBox->y());
    QVERIFY(!m->listenerPlaces->columnsAction->isChecked());
    QVERIFY(m->panelMenu->actions().contains(m->listenerPlaces->locationAction));
    QVERIFY(m->panelMenu->actions().contains(m->listenerPlaces->columnsAction));
    m->showOnAirNow();
    QCOMPARE(m->resultGrid->grid().colCount(), kResultColumnCount);
    m->close();
    QVERIFY(!IniFile(home->file("ondalis.ini")).sectionExists("Location"));
}

void TestListenerPlaces::myLocationKeepsACityOrCoordinates() {
    start();
    // A damaged city is left out of the list and named.
    QCOMPARE(chooseLocation([](LocationDialog *d) {
                 QCOMPARE(d->cityBox->count(), 1);
                 QVERIFY(d->damagedLabel->text().contains("Atlantis (longitude \"far\""));
                 d->cityBox->setEditText("athens");
                 d->okButton->click();
             }),
             int(mrOk));
    IniFile ini(home->file("ondalis.ini"));  // written at once
    QCOMPARE(ini.readString("Location", "City", ""), std::string("Athens"));
    QCOMPARE(m->listenerPlaces->place()->name, std::string("Athens"));

    // Coordinates that do not read keep the window open with the reason.
    QCOMPARE(chooseLocation([](LocationDialog *d) {
                 QCOMPARE(d->cityBox->currentText(), QStringLiteral("Athens"));
                 d->cityBox->setEditText("");
                 d->latitudeEdit->setText("95");
                 d->longitudeEdit->setText("10");
                 d->okButton->click();
                 QVERIFY(d->isVisible());
                 QVERIFY(d->errorLabel->text().contains("bad coordinates"));
                 d->latitudeEdit->setText("33.9S");
                 d->longitudeEdit->setText("151.2E");
                 d->okButton->click();
             }),
             int(mrOk));
    ini.open(home->file("ondalis.ini"));
    QCOMPARE(ini.readString("Location", "Latitude", ""), std::string("-33.9000"));
    QVERIFY(!ini.valueExists("Location", "City"));

    // The site list refreshed from a README: a foreign file is refused and the
    // list kept.
    const std::string shipped = home->read("sites.lst");
    home->write("README.TXT",
                "   IV) Transmitter site codes.\r\n   AAA: Northfield 26S35-28E08 except:\r\n"
                "        ct-Cape Point 33S41-18E42\r\n");
    QString outcome;
    const auto importing = [this, &outcome](const std::string &file) {
        return chooseLocation([this, &outcome, file](LocationDialog *d) {
            d->importSites(home->file(file));
            outcome = d->sitesLabel->text();
            d->cancelButton->click();
        });
    };
    QCOMPARE(importing("dbase.lst"), int(mrCancel));
    QVERIFY2(outcome.contains("no transmitter-site list"), qPrintable(outcome));
    QCOMPARE(home->read("sites.lst"), shipped);
    // A list of far fewer sites than the one in use is refused too; with none
    // in use it is taken.
    QCOMPARE(importing("README.TXT"), int(mrCancel));
    QVERIFY2(outcome.contains("fewer than half"), qPrintable(outcome));
    QFile::remove(QString::fromStdString(home->file("sites.lst")));
    QCOMPARE(importing("README.TXT"), int(mrCancel));
    QVERIFY2(outcome.startsWith("2 sites of 1 countries"), qPrintable(outcome));
    QVERIFY(home->read("sites.lst").find("AAA|ct|") != std::string::npos);

    QCOMPARE(chooseLocation([](LocationDialog *d) { d->noLocationButton->click(); }), int(mrNo));
    ini.open(home->file("ondalis.ini"));
    QVERIFY(!ini.valueExists("Location", "Latitude"));
    QVERIFY(!m->listenerPlaces->place());
}

void TestListenerPlaces::placeColumnsComeAndGo() {
    start();
    m->listenerPlaces->useCity("Athens");
    m->showOnAirNow();
    const int plainRows = m->resultGrid->rowCount();
    m->listenerPlaces->columnsAction->trigger();  // runs "Find" again
    GridModel &grid = m->resultGrid->grid();
    QCOMPARE(grid.colCount(), kBearingColumn + 1);
    QCOMPARE(m->resultGrid->rowCount(), plainRows);
    QCOMPARE(grid.cell(kSiteColumn, 0), std::string("Site"));
    QCOMPARE(grid.cell(kBearingColumn, 0), std::string("Bearing"));
    const int example = rowOf("Radio Example");  // /GRC-k: Kerkyra
    QVERIFY(example > 0);
    QCOMPARE(trim(grid.cell(kSiteColumn, example)), std::string("Kerkyra"));
    QVERIFY(!trim(grid.cell(kKmColumn, example)).empty());
    QCOMPARE(trim(grid.cell(kSiteColumn, rowOf("Small Radio"))), std::string());
    // The Sort command on a place column leaves the rows as they are.
    grid.setCol(kKmColumn);
    m->sortCurrentColumn();
    QCOMPARE(rowOf("Radio Example"), example);
    m->listenerPlaces->columnsAction->trigger();
    QCOMPARE(grid.colCount(), kResultColumnCount);
}

void TestListenerPlaces::likelyHereKeepsTheLikelyStations() {
    start(12);
    m->listenerPlaces->useCity("Athens");
    m->mostProbableBox->setChecked(true);
    m->showOnAirNow();
    const auto classRule = rowsPerFrequency();
    QVERIFY(rowOf("Big Radio") > 0);  // class 5 wins 6070.0
    QCOMPARE(rowOf("Radio Example"), -1);
    m->listenerPlaces->likelyHereBox->setChecked(true);
    m->listenerPlaces->columnsAction->trigger();
    // Of 6070.0 at noon the Greek station 330 km away stays, the German one
    // 1,700 km away is absorbed by day; the one whose site is unknown goes.
    QVERIFY(rowOf("Radio Example") > 0);
    QCOMPARE(rowOf("Big Radio"), -1);
    QCOMPARE(rowOf("Small Radio"), -1);
    QCOMPARE(rowsPerFrequency().size(), classRule.size());
    GridModel &grid = m->resultGrid->grid();
    QCOMPARE(grid.colCount(), kReasonColumn + 1);
    QVERIFY(QString::fromStdString(std::string(grid.cell(kReasonColumn, rowOf("Radio Example"))))
                .contains(" km, "));

    // "When" ends with the hours the station's path to Athens is open.
    grid.setRow(rowOf("Radio Example"));
    m->showWhenAnalysis();
    const std::vector<std::string> when = whenWindow->lines();
    QVERIFY(!when.empty());
    QVERIFY2(QString::fromStdString(when.back()).startsWith("Path open here (below MUF"),
             when.back().c_str());
    m->listenerPlaces->likelyHereBox->setChecked(false);
    m->showWhenAnalysis();
    QCOMPARE(whenWindow->lines().size() + 1, when.size());
}

// A query without a time (the time field empty lists the whole day) reckons
// the paths at the clock's UTC time, as the band chart does, not at midnight.
void TestListenerPlaces::likelyHereWithoutATimeReckonsAtTheClock() {
    start(12);
    m->listenerPlaces->useCity("Athens");
    m->mostProbableBox->setChecked(true);
    m->listenerPlaces->likelyHereBox->setChecked(true);
    m->listenerPlaces->columnsAction->trigger();
    GridModel &grid = m->resultGrid->grid();
    const auto reasonAt = [&](const char *time) {
        m->timeEdit->setText(time);
        m->findStations();
        const int row = rowOf("Radio Example");
        return row > 0 ? std::string(grid.cell(kReasonColumn, row)) : std::string("(not kept)");
    };
    const std::string atNoon = reasonAt("12:00");
    QVERIFY2(atNoon.find(" km, ") != std::string::npos, atNoon.c_str());
    QVERIFY(reasonAt("00:00") != atNoon);
    QCOMPARE(reasonAt(""), atNoon);
}

void TestListenerPlaces::useAsMyLocationInTheCityTable() {
    start();
    QTimer::singleShot(0, cityCoordinatesTable, [] {
        cityCoordinatesTable->tableGrid->grid().setRow(1);
        cityCoordinatesTable->useAsLocationAction->trigger();
        cityCoordinatesTable->cancelButton->click();
    });
    cityCoordinatesTable->exec();
    QCOMPARE(m->listenerPlaces->place()->name, std::string("Athens"));
    QCOMPARE(IniFile(home->file("ondalis.ini")).readString("Location", "City", ""),
             std::string("Athens"));
    // A city whose coordinates do not read is reported, and the place stays.
    reports.expect(1);
    QTimer::singleShot(0, cityCoordinatesTable, [] {
        cityCoordinatesTable->tableGrid->grid().setRow(2);
        cityCoordinatesTable->useAsLocationAction->trigger();
        cityCoordinatesTable->cancelButton->click();
    });
    cityCoordinatesTable->exec();
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].contains("\"Atlantis\" is not a city of the city table"));
    QCOMPARE(m->listenerPlaces->place()->name, std::string("Athens"));
}

QTEST_MAIN(TestListenerPlaces)
#include "tst_listenerplaces.moc"
