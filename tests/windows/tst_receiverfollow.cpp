// The main window and a real rigctld on loopback (Hamlib's dummy rig, reached
// through the network model): the window follows the radio as rigctl turns it,
// a double click on a frequency tunes it, the grid lock holds, a radio that
// goes away and comes back is shown and logged once each way, the menu turns
// following off and on, and the "Receiver link" window sets the link. Without
// a link nothing of it shows. A server that answers garbage is named as such,
// and a radio opens under the user's locale.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <clocale>
#include <set>
#include <string>

#include "base/textroutines.h"
#include "fakerigctld.h"
#include "frequencyservice.h"
#include "gridview.h"
#include "mainwindowtest.h"
#include "receiverconnection.h"
#include "receiverlinkdialog.h"
#include "rigctldprocess.h"

using namespace ondalis;

namespace {

constexpr int kPollMs = 100;
// Long enough for several polls, the bound of every wait for the window.
constexpr int kWaitMs = 8000;

}  // namespace

// These windows serve no frequency requests: the server has tests of its own.
class TestReceiverFollow : public QObject, private MainWindowTest<OtherCopyHome> {
    Q_OBJECT

  private:
    void linkTo(const rigtest::Rigctld &rigctld) {
        home->write("ondalis.ini", "[Receiver]\r\nModel=2\r\nPort=" + rigctld.address() +
                                       "\r\nPoll=" + std::to_string(kPollMs) + "\r\n");
    }
    // The frequencies the grid lists.
    std::set<std::string> listed() const {
        std::set<std::string> freqs;
        for (int r = 1; r < m->resultGrid->rowCount(); ++r)
            if (!trim(m->resultGrid->cell(1, r)).empty())
                freqs.insert(trim(m->resultGrid->cell(1, r)));
        return freqs;
    }
    QString status() const { return m->receiverConnection->statusLabel->text(); }
    int logCount(const std::string &part) const {
        const auto lines = home->lines(m->session().log.name().substr(home->path.size()));
        return int(std::count_if(lines.begin(), lines.end(), [&](const std::string &l) {
            return l.find(part) != std::string::npos;
        }));
    }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void withoutALinkNothingShows();
    void followsTheRadioWithoutComingForward();
    void doubleClickOnAFrequencyTunesTheRadio();
    void theGridLockHolds();
    void aLostRadioIsShownLoggedOnceAndRecovers();
    void garbageFromTheServerIsNoFrequency();
    void aRadioOpensUnderTheUsersLocale();
    void theMenuTurnsFollowingOffAndOn();
    void theReceiverLinkWindowSetsTheLink();
};

void TestReceiverFollow::withoutALinkNothingShows() {
    m = createWindows({});
    QVERIFY(!m->receiverConnection->statusLabel->isVisibleTo(m));
    QCOMPARE(m->receiverConnection->link().status().state, ReceiverStatus::State::Off);
    const QList<QAction *> items = m->panelMenu->actions();
    QVERIFY(items.contains(m->receiverConnection->linkAction));
    QVERIFY(items.contains(m->receiverConnection->followAction));
    QCOMPARE(m->receiverConnection->linkAction->text(), QStringLiteral("Receiver link..."));
    QCOMPARE(m->receiverConnection->followAction->text(), QStringLiteral("Follow the receiver"));
    QVERIFY(m->receiverConnection->followAction->isCheckable());
    // No radio set up: following is off and cannot be ticked yet.
    QVERIFY(!m->receiverConnection->followAction->isChecked());
    QVERIFY(!m->receiverConnection->followAction->isEnabled());
    m->close();
    QVERIFY(home->read("ondalis.ini").find("[Receiver]") == std::string::npos);
    QCOMPARE(logCount("ricevitore"), 0);
}

void TestReceiverFollow::followsTheRadioWithoutComingForward() {
    rigtest::Rigctld rigctld;
    rigctld.tune(6070000);
    linkTo(rigctld);
    m = createWindows({});
    QVERIFY(m->receiverConnection->statusLabel->isVisibleTo(m));
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Receiver: 6070.0 kHz"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(listed(), std::set<std::string>{"6070.0"}, kWaitMs);
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("6070"));
    QCOMPARE(m->highLimitEdit->text(), QStringLiteral("6070"));
    m->showMinimized();
    QTRY_VERIFY(m->isMinimized());

    rigctld.tune(9420500);  // the dial turned at the radio
    QTRY_COMPARE_WITH_TIMEOUT(listed(), std::set<std::string>{"9420.5"}, kWaitMs);
    QCOMPARE(status(), QStringLiteral("Receiver: 9420.5 kHz"));
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("9420"));
    // A request with the "I" marker: the window stays where the listener put it.
    QVERIFY(!m->frequencyService->frontRequest());
    QVERIFY(m->isMinimized());
    QVERIFY(errors.isEmpty());
}

void TestReceiverFollow::doubleClickOnAFrequencyTunesTheRadio() {
    rigtest::Rigctld rigctld;
    rigctld.tune(6070000);
    linkTo(rigctld);
    m = createWindows({});
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m));
    QTRY_COMPARE_WITH_TIMEOUT(listed(), std::set<std::string>{"6070.0"}, kWaitMs);

    // The listener looks wider, then double-clicks another station's frequency.
    m->timeEdit->setText(QStringLiteral("12:00:00"));
    m->lowLimitEdit->setText(QStringLiteral("5000"));
    m->highLimitEdit->setText(QStringLiteral("10000"));
    m->findStations();
    int row = 1;
    while (row < m->resultGrid->rowCount() && trim(m->resultGrid->cell(1, row)) != "7200.0") ++row;
    QVERIFY(row < m->resultGrid->rowCount());
    m->resultGrid->setCol(1);
    m->resultGrid->setRow(row);
    QWidget *vp = m->resultGrid->viewport();
    const QRect cell = m->resultGrid->cellRect(1, row);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, vp->mapFrom(m->resultGrid, cell.center()));

    // Following then lists what is on the air there.
    QTRY_COMPARE_WITH_TIMEOUT(listed(), std::set<std::string>{"7200.0"}, kWaitMs);
    QCOMPARE(rigctld.frequency(), 7200000);
    QCOMPARE(status(), QStringLiteral("Receiver: 7200.0 kHz"));
}

void TestReceiverFollow::theGridLockHolds() {
    rigtest::Rigctld rigctld;
    rigctld.tune(6070000);
    linkTo(rigctld);
    m = createWindows({});
    QTRY_COMPARE_WITH_TIMEOUT(listed(), std::set<std::string>{"6070.0"}, kWaitMs);
    m->lockBox->setChecked(true);
    rigctld.tune(7200000);
    // The request still sets the limits, as a server request does; the grid stays.
    QTRY_COMPARE_WITH_TIMEOUT(m->lowLimitEdit->text(), QStringLiteral("7200"), kWaitMs);
    QCOMPARE(listed(), std::set<std::string>{"6070.0"});
}

void TestReceiverFollow::aLostRadioIsShownLoggedOnceAndRecovers() {
    rigtest::Rigctld rigctld;
    rigctld.tune(6070000);
    linkTo(rigctld);
    m = createWindows({});
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Receiver: 6070.0 kHz"), kWaitMs);

    rigctld.stop();
    QTRY_VERIFY_WITH_TIMEOUT(status().startsWith(QStringLiteral("Receiver: not connected (")),
                             kWaitMs);
    QVERIFY(m->receiverConnection->statusLabel->toolTip().contains(
        QString::fromStdString(rigctld.address())));
    // Attempts to open it again go on quietly; nothing listens there now.
    QTest::qWait(int(ReceiverLink::kRetryInterval.count()) * 2 + 500);
    QCOMPARE(logCount("ricevitore non collegato: "), 1);
    QCOMPARE(status(), QStringLiteral("Receiver: not connected (refused)"));
    QVERIFY(errors.isEmpty());

    rigctld.start();  // a fresh dummy rig, on its own frequency
    QTRY_VERIFY_WITH_TIMEOUT(
        status().startsWith(QStringLiteral("Receiver: 145000.0 kHz, back since ")), kWaitMs);
    QCOMPARE(logCount("ricevitore di nuovo collegato: Hamlib NET rigctl " + rigctld.address()), 1);
    QCOMPARE(logCount("ricevitore non collegato: "), 1);
}

// A server at the rigctld address that answers with something else, starting
// with digits: no frequency is taken from it and nothing is listed.
void TestReceiverFollow::garbageFromTheServerIsNoFrequency() {
    rigtest::FakeRigctld server([](const std::string &c) -> rigtest::FakeRigctld::Answer {
        return {c == "\\chk_vfo" ? "0\n" : "0 garbage\n"};
    });
    home->write("ondalis.ini", "[Receiver]\r\nModel=2\r\nPort=" + server.address() +
                                   "\r\nPoll=" + std::to_string(kPollMs) + "\r\n");
    m = createWindows({});
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Receiver: not connected (not understood)"),
                              kWaitMs);
    QVERIFY(m->receiverConnection->statusLabel->toolTip().contains(
        QStringLiteral("the answer \"0 garbage\" was not understood")));
    QVERIFY(listed().empty());
    QCOMPARE(logCount("ricevitore non collegato: "), 1);

    server.setScript(rigtest::honestRigctld(6070000));
    QTRY_VERIFY_WITH_TIMEOUT(
        status().startsWith(QStringLiteral("Receiver: 6070.0 kHz, back since ")), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(listed(), std::set<std::string>{"6070.0"}, kWaitMs);
    QVERIFY(errors.isEmpty());
}

// Hamlib changes the numeric locale while it opens a rig (here its dummy, in
// the program): the program keeps the C library's numeric locale at C, whatever
// the user's locale, so that nothing of it is freed under Hamlib's feet.
void TestReceiverFollow::aRadioOpensUnderTheUsersLocale() {
    QVERIFY(std::setlocale(LC_ALL, "C.UTF-8"));
    home->write("ondalis.ini", "[Receiver]\r\nModel=1\r\nPoll=" + std::to_string(kPollMs) + "\r\n");
    m = createWindows({});
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Receiver: 145000.0 kHz"), kWaitMs);
    QCOMPARE(std::setlocale(LC_NUMERIC, nullptr), "C");
    QCOMPARE(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");  // the rest stays the user's
    std::setlocale(LC_ALL, "C");
}

void TestReceiverFollow::theMenuTurnsFollowingOffAndOn() {
    rigtest::Rigctld rigctld;
    rigctld.tune(6070000);
    linkTo(rigctld);
    m = createWindows({});
    QTRY_COMPARE_WITH_TIMEOUT(listed(), std::set<std::string>{"6070.0"}, kWaitMs);
    QVERIFY(m->receiverConnection->followAction->isChecked());

    m->receiverConnection->followAction->trigger();
    QVERIFY(!m->receiverConnection->followAction->isChecked());
    rigctld.tune(7200000);
    QTest::qWait(kPollMs * 5);
    QCOMPARE(listed(), std::set<std::string>{"6070.0"});
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("6070"));

    m->receiverConnection->followAction->trigger();  // on again: the radio is read at once
    QTRY_COMPARE_WITH_TIMEOUT(listed(), std::set<std::string>{"7200.0"}, kWaitMs);
    m->close();
    QVERIFY(home->read("ondalis.ini").find("Follow=1\r\n") != std::string::npos);
}

void TestReceiverFollow::theReceiverLinkWindowSetsTheLink() {
    rigtest::Rigctld rigctld;
    rigctld.tune(6070000);
    m = createWindows({});
    ReceiverLinkDialog *d = m->receiverConnection->dialog;
    QVERIFY(d);
    QTimer::singleShot(0, d, [d, &rigctld] {
        QTRY_VERIFY(d->modelsLoaded());
        d->modelSearchEdit->setText(QStringLiteral("NET rigctl"));
        d->portEdit->setText(QString::fromStdString(rigctld.address()));
        d->okButton->click();
    });
    m->receiverConnection->linkAction->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Receiver: 6070.0 kHz"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(listed(), std::set<std::string>{"6070.0"}, kWaitMs);
    m->close();
    const std::string ini = home->read("ondalis.ini");
    QVERIFY(ini.find("[Receiver]\r\nModel=2\r\nPort=" + rigctld.address() +
                     "\r\nSpeed=0\r\n"
                     "Poll=500\r\nFollow=1\r\n") != std::string::npos);
}

QTEST_MAIN(TestReceiverFollow)
#include "tst_receiverfollow.moc"
