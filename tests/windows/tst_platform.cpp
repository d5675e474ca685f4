// The small layer over Qt: anchors, the application's error report, the
// Latin-1 conversion, stored colours and the radio group.
//
// The error report is the application object's own work, so this test runs
// under GuardedApplication rather than the plain QApplication of QTEST_MAIN.
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "anchors.h"
#include "errorreport.h"
#include "errorreports.h"
#include "latin1.h"
#include "radiogroup.h"
#include "storedcolor.h"

using namespace ondalis;

namespace {
// A widget whose mouse press handler fails.
class Failing : public QWidget {
  protected:
    void mousePressEvent(QMouseEvent *) override { throw std::runtime_error("bad \xe9vent"); }
};
}  // namespace

class TestPlatform : public QObject {
    Q_OBJECT
    ErrorReports reports;

  private slots:
    void initTestCase() { reports.install(); }
    void init() { reports.reset(); }
    void cleanup() { reports.verifyAsAnnounced(); }
    void anchorsKeepTheDistances();
    void anchorsFollowControlsPlacedByCode();
    void errorsInHandlersAreReported();
    void latin1RoundTrip();
    void storedColours();
    void radioGroupItemIndex();
};

void TestPlatform::anchorsKeepTheDistances() {
    QWidget parent;
    parent.resize(400, 300);
    auto *all = new QWidget(&parent);
    all->setGeometry(10, 20, 100, 50);  // 290 from the right, 230 from the bottom
    auto *right = new QWidget(&parent);
    right->setGeometry(300, 10, 80, 20);
    auto *bottom = new QWidget(&parent);
    bottom->setGeometry(10, 250, 60, 30);
    auto *plain = new QWidget(&parent);
    plain->setGeometry(5, 5, 10, 10);
    setAnchors(all, kAnchorAll);
    setAnchors(right, Anchors(Anchor::Right) | Anchor::Top);
    setAnchors(bottom, Anchors(Anchor::Left) | Anchor::Bottom);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    parent.resize(500, 360);
    QTRY_COMPARE(all->geometry(), QRect(10, 20, 200, 110));
    QCOMPARE(right->geometry(), QRect(400, 10, 80, 20));
    QCOMPARE(bottom->geometry(), QRect(10, 310, 60, 30));
    QCOMPARE(plain->geometry(), QRect(5, 5, 10, 10));
    // Shrinking never gives a negative size.
    parent.resize(100, 100);
    QTRY_COMPARE(all->width(), 0);
    QCOMPARE(all->height(), 0);
}

void TestPlatform::anchorsFollowControlsPlacedByCode() {
    QWidget parent;
    parent.resize(400, 300);
    auto *w = new QWidget(&parent);
    w->setGeometry(10, 10, 100, 100);
    setAnchors(w, kAnchorAll);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // The program moves the control: the new distances are kept from now on.
    w->setGeometry(50, 10, 300, 100);  // 50 from the right edge
    parent.resize(500, 300);
    QTRY_COMPARE(w->geometry(), QRect(50, 10, 400, 100));
}

void TestPlatform::errorsInHandlersAreReported() {
    reports.expect(4);
    const QStringList &reported = reports.texts;

    // An exception from an event handler ends that event only.
    Failing w;
    w.resize(50, 50);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mousePress(&w, Qt::LeftButton);
    QCOMPARE(reported, QStringList{QString::fromLatin1("bad \xe9vent")});

    // A handler connected through guarded() is reported where it runs.
    QPushButton b;
    int after = 0;
    QObject::connect(&b, &QPushButton::clicked, &b,
                     guarded([] { throw std::runtime_error("handler failed"); }));
    QObject::connect(&b, &QPushButton::clicked, &b, [&after] { ++after; });
    b.click();
    QCOMPARE(reported.size(), 2);
    QCOMPARE(reported.back(), QStringLiteral("handler failed"));
    QCOMPARE(after, 1);  // the other handlers of the signal still ran

    // A timer's handler: the program goes on.
    QTimer::singleShot(0, &b, [] { throw std::runtime_error("timer failed"); });
    QTRY_COMPARE(reported.size(), 3);
    QCOMPARE(reported.back(), QStringLiteral("timer failed"));

    showMessage(QStringLiteral("database not found"));
    QCOMPARE(reported.back(), QStringLiteral("database not found"));
}

void TestPlatform::latin1RoundTrip() {
    const std::string bytes = "Caf\xe9 \xbf\xf1";
    const QString q = toQString(bytes);
    QCOMPARE(q, QString::fromUtf8("Caf\u00e9 \u00bf\u00f1"));
    QCOMPARE(toLatin1(q), bytes);
    QCOMPARE(toLatin1(QString::fromUtf8("\u20ac5")), std::string("?5"));
    // Bytes after a NUL are kept too.
    QCOMPARE(toQString(std::string("a\0b", 3)).size(), 3);
}

void TestPlatform::storedColours() {
    QCOMPARE(fromStoredColor(255), QColor(255, 0, 0));
    QCOMPARE(fromStoredColor(0x00FF8000), QColor(0, 128, 255));
    QCOMPARE(toStoredColor(QColor(0, 128, 255)), 0x00FF8000);
    QCOMPARE(fromStoredColor(-16777201), QApplication::palette().color(QPalette::Button));
    QCOMPARE(toStoredColor(fromStoredColor(64)), 64);
}

void TestPlatform::radioGroupItemIndex() {
    RadioGroup g(QStringLiteral("Class limit"), {"1", "2", "3", "4", "5"}, 3);
    QCOMPARE(g.count(), 5);
    QCOMPARE(g.itemIndex(), -1);
    QSignalSpy changed(&g, &RadioGroup::itemIndexChanged);
    g.setItemIndex(3);
    QCOMPARE(g.itemIndex(), 3);
    QVERIFY(g.button(3)->isChecked());
    g.button(1)->click();
    QCOMPARE(g.itemIndex(), 1);
    QCOMPARE(changed.count(), 2);
    g.setItemIndex(-1);
    QCOMPARE(g.itemIndex(), -1);
}

int main(int argc, char **argv) {
    GuardedApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPlatform test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform.moc"
