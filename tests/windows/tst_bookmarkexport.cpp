// "Export bookmarks..." on the grid's menu: the window writes the grid's rows,
// what is on the air now or in the next hours, or a band, as the SDR programs'
// files, read back here with Qt's JSON parser and checked against the grid;
// "keep it current" rewrites the file with what is on the air then, and is kept
// for the next start; a file that cannot be written is reported (once for the
// timer) and the previous file stays whole. Without an export ondalis.ini gets
// no section of it.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>

#include "base/textroutines.h"
#include "bookmarkexportdialog.h"
#include "bookmarkexporter.h"
#include "bookmarks/broadcasts.h"
#include "gridview.h"
#include "mainwindowtest.h"

using namespace ondalis;

class TestBookmarkExport : public QObject, private MainWindowTest<OtherCopyHome> {
    Q_OBJECT

  private:
    // The window started at a UTC time of day (the zone offset is 0).
    void startAt(int hour, int minute) {
        m = createWindows({});
        m->session().zoneOffset = 0;
        m->session().clock = [hour, minute] { return int64_t((hour * 3600 + minute * 60) * 1000); };
    }
    BookmarkExportDialog *openDialog() {
        m->bookmarkExporter->exportAction->trigger();
        BookmarkExportDialog *d = m->bookmarkExporter->dialog;
        return d && d->isVisible() ? d : nullptr;
    }
    void choose(BookmarkExportDialog *d, BookmarkFormat format, const std::string &file,
                QRadioButton *what) {
        for (int i = 0; i < d->formatBox->count(); ++i)
            if (kBookmarkFormats[i] == format) d->formatBox->setCurrentIndex(i);
        d->fileEdit->setText(QString::fromStdString(file));
        what->click();
    }
    QJsonDocument readJson(const std::string &name) {
        QJsonParseError error;
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray::fromStdString(home->read(name)), &error);
        [&] { QCOMPARE(error.error, QJsonParseError::NoError); }();
        return doc;
    }
    // The grid's rows: station names by frequency in Hz.
    std::map<long long, std::set<std::string>> gridStations() const {
        std::map<long long, std::set<std::string>> out;
        for (int r = 1; r < m->resultGrid->rowCount(); ++r)
            out[*frequencyHz(m->resultGrid->cell(1, r))].insert(trim(m->resultGrid->cell(2, r)));
        return out;
    }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void gridRowsAsOpenWebRxJson();
    void onAirNowAndABandAsSdrppJson();
    void keepItCurrentRewritesAndIsKept();
    void fileThatCannotBeWrittenIsReported();
    void unusedItLeavesTheSettingsAlone();
};

void TestBookmarkExport::gridRowsAsOpenWebRxJson() {
    startAt(19, 0);
    m->showOnAirNow();
    QVERIFY(m->resultGrid->rowCount() > 3);
    QVERIFY(m->gridMenu->actions().contains(m->bookmarkExporter->exportAction));
    BookmarkExportDialog *d = openDialog();
    QVERIFY(d);
    choose(d, BookmarkFormat::OpenWebRx, home->file("bookmarks.json"), d->gridRowsButton);
    QTest::mouseClick(d->exportButton, Qt::LeftButton);

    const QJsonDocument doc = readJson("bookmarks.json");
    QVERIFY(doc.isArray());
    const auto stations = gridStations();
    QCOMPARE(std::size_t(doc.array().size()), stations.size());  // one a frequency
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        const long long hz = o.value("frequency").toInteger();
        QVERIFY2(stations.count(hz), qPrintable(QString::number(hz)));
        QCOMPARE(o.value("modulation").toString(), QStringLiteral("am"));
        for (const std::string &s : stations.at(hz))
            QVERIFY2(o.value("name").toString().contains(QString::fromLatin1(s.c_str())),
                     qPrintable(o.value("name").toString()));
    }
    QVERIFY(d->statusLabel->text().contains(QStringLiteral("written to")));
}

void TestBookmarkExport::onAirNowAndABandAsSdrppJson() {
    startAt(19, 0);
    m->showOnAirNow();  // the grid as the export of "on the air now" should find it
    const auto now = gridStations();
    QVERIFY(now.size() > 2);
    m->nameEdit->setText(QStringLiteral("Nothing of that name"));
    m->findStations();  // the grid now differs: the export runs a query of its own
    BookmarkExportDialog *d = openDialog();
    QVERIFY(d);
    m->nameEdit->clear();
    choose(d, BookmarkFormat::Sdrpp, home->file("now.json"), d->onAirNowButton);
    QTest::mouseClick(d->exportButton, Qt::LeftButton);
    QCOMPARE(m->resultGrid->rowCount(), 1);  // the grid is left as it was

    const QJsonObject list = readJson("now.json").object().value("bookmarks").toObject();
    std::map<long long, std::set<std::string>> written;
    for (auto it = list.begin(); it != list.end(); ++it) {
        const QJsonObject b = it.value().toObject();
        QCOMPARE(b.value("mode").toInt(), 2);
        QCOMPARE(b.value("bandwidth").toInt(), 10000);
        for (const auto &[hz, names] : now)
            if (hz == b.value("frequency").toInteger())
                for (const std::string &s : names)
                    if (it.key().contains(QString::fromLatin1(s.c_str()))) written[hz].insert(s);
    }
    QCOMPARE(written, now);

    // The 49 m band: every broadcast there, at any time.
    d->bandBox->setCurrentIndex(d->bandBox->findText(QStringLiteral("49 mb")));
    choose(d, BookmarkFormat::Sdrpp, home->file("band.json"), d->bandButton);
    QTest::mouseClick(d->exportButton, Qt::LeftButton);
    const QJsonObject band = readJson("band.json").object().value("bookmarks").toObject();
    QVERIFY(!band.isEmpty());
    for (const QJsonValue &v : band) {
        const long long hz = v.toObject().value("frequency").toInteger();
        QVERIFY(hz >= 5900000 && hz <= 6200999);
    }
}

void TestBookmarkExport::keepItCurrentRewritesAndIsKept() {
    startAt(19, 0);
    BookmarkExportDialog *d = openDialog();
    QVERIFY(d);
    QVERIFY(!d->keepCurrentBox->isChecked());  // off unless ticked
    choose(d, BookmarkFormat::Gqrx, home->file("bookmarks.csv"), d->onAirNowButton);
    d->keepCurrentBox->setChecked(true);
    d->minutesBox->setValue(5);
    QTest::mouseClick(d->exportButton, Qt::LeftButton);
    QVERIFY(m->bookmarkExporter->keepCurrentTimer->isActive());
    QCOMPARE(m->bookmarkExporter->keepCurrentTimer->interval(), 5 * 60 * 1000);
    QVERIFY(home->read("bookmarks.csv").find("Evening Radio") != std::string::npos);

    // At 03:00 the evening broadcast is over: the rewrite leaves it out.
    m->session().clock = [] { return int64_t(3 * 3600 * 1000); };
    QVERIFY(QMetaObject::invokeMethod(m->bookmarkExporter->keepCurrentTimer, "timeout"));
    const std::string rewritten = home->read("bookmarks.csv");
    QVERIFY(rewritten.find("Evening Radio") == std::string::npos);
    QVERIFY(rewritten.find("Radio Example") != std::string::npos);

    // Kept for the next start.
    m->close();
    destroyWindows();
    m = createWindows({});
    QVERIFY(m->bookmarkExporter->keepCurrentTimer->isActive());
    QCOMPARE(m->bookmarkExporter->settings().file, home->file("bookmarks.csv"));
    QCOMPARE(m->bookmarkExporter->settings().format, BookmarkFormat::Gqrx);
}

void TestBookmarkExport::fileThatCannotBeWrittenIsReported() {
    startAt(19, 0);
    home->write("old.json", "[]\n");
    QDir(QString::fromStdString(home->path)).mkpath(QStringLiteral("adir/inside"));
    BookmarkExportDialog *d = openDialog();
    QVERIFY(d);
    // A directory stands where the file would go.
    choose(d, BookmarkFormat::OpenWebRx, home->file("adir"), d->onAirNowButton);
    reports.expect();
    QTest::mouseClick(d->exportButton, Qt::LeftButton);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(
        errors[0].startsWith(QString::fromStdString("Cannot write " + home->file("adir") + ": ")),
        qPrintable(errors[0]));
    QVERIFY(!m->bookmarkExporter->keepCurrentTimer->isActive());

    // The timer's rewrite into a directory that went away: logged each time,
    // reported once; the file written before stays whole.
    BookmarkSettings s;
    s.format = BookmarkFormat::OpenWebRx;
    s.file = home->file("gone/bookmarks.json");
    s.keepCurrent = true;
    m->bookmarkExporter->apply(s);
    reports.expect();
    m->bookmarkExporter->rewriteCurrent();
    m->bookmarkExporter->rewriteCurrent();
    QCOMPARE(errors.size(), 2);
    QVERIFY(errors[1].contains(QStringLiteral("No such file or directory")));
    QCOMPARE(home->read("old.json"), std::string("[]\n"));
    int logged = 0;
    for (const std::string &l : home->lines(m->session().log.name().substr(home->path.size())))
        logged += l.find("bookmarks: Cannot create " + s.file) != std::string::npos;
    QCOMPARE(logged, 2);
}

void TestBookmarkExport::unusedItLeavesTheSettingsAlone() {
    startAt(19, 0);
    m->close();
    QVERIFY(home->read("ondalis.ini").find("[Bookmarks]") == std::string::npos);
    QVERIFY(!m->bookmarkExporter->keepCurrentTimer->isActive());
}

QTEST_MAIN(TestBookmarkExport)
#include "tst_bookmarkexport.moc"
