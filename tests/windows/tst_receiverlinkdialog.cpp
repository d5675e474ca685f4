// The "Receiver link" window: its model list from the installed Hamlib, the
// search, "Test" against a real rigctld and against a port where nothing
// listens, and what "OK" hands back.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "modalresult.h"
#include "receiverlinkdialog.h"
#include "rigctldprocess.h"

using namespace ondalis;

namespace {

// The rows shown, as "number" texts.
QStringList shownNumbers(const QTreeWidget *list) {
    QStringList numbers;
    // Rows the search filters out stay in the list and are only hidden, so the hidden flag
    // decides, not the row count.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (!list->topLevelItem(i)->isHidden()) numbers << list->topLevelItem(i)->text(2);
    return numbers;
}

ReceiverSettings networkSettings(const std::string &port) {
    ReceiverSettings s;
    // Speed is 0 here; poll interval and follow keep their defaults.
    s.rig = {RigSession::kNetworkModel, port, 0};
    return s;
}

}  // namespace

// Each test builds its own link and dialog. The link is declared first, so it outlives the dialog
// constructed with it.
class TestReceiverLinkDialog : public QObject {
    Q_OBJECT

  private slots:
    void modelListHoldsHamlibsModels();
    void searchAsOneTypes();
    void testShowsTheFrequencyOrTheClearError();
    void okHandsBackTheChoice();
};

void TestReceiverLinkDialog::modelListHoldsHamlibsModels() {
    ReceiverLink link;
    ReceiverLinkDialog d(link);
    d.setSettings(networkSettings("127.0.0.1:4532"));
    d.show();
    // The models may arrive only after the window is shown, so the rows are read once
    // modelsLoaded() holds; QTRY_VERIFY keeps the event loop running meanwhile.
    QTRY_VERIFY(d.modelsLoaded());
    const QTreeWidget *list = d.modelList;
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("No receiver link"));
    bool dummy = false, network = false;
    // Columns 0, 1 and 2 hold maker, model name and model number. The whole list is scanned
    // because the position of these two rows is not fixed by the test.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = list->topLevelItem(i);
        dummy |= row->text(0) == "Hamlib" && row->text(1) == "Dummy" && row->text(2) == "1";
        network |= row->text(0) == "Hamlib" && row->text(1) == "NET rigctl" && row->text(2) == "2";
    }
    QVERIFY(dummy);
    QVERIFY(network);
    // A lower bound, since the exact number of models depends on the installed Hamlib.
    QVERIFY(list->topLevelItemCount() > 100);
    // The model of the settings is the chosen row.
    QCOMPARE(list->currentItem()->text(2), QStringLiteral("2"));
}

void TestReceiverLinkDialog::searchAsOneTypes() {
    ReceiverLink link;
    ReceiverLinkDialog d(link);
    d.setSettings(ReceiverSettings{});
    d.show();
    QTRY_VERIFY(d.modelsLoaded());
    // The words match across columns and regardless of case: "hamlib" is found in the maker
    // "Hamlib", "NET" in the name "NET rigctl".
    QTest::keyClicks(d.modelSearchEdit, "hamlib NET");
    QCOMPARE(shownNumbers(d.modelList), QStringList{"2"});
    QCOMPARE(d.chosenRig().model, 2);  // the only row shown is chosen
    d.modelSearchEdit->setText("yaesu ft-817");
    QVERIFY(shownNumbers(d.modelList).contains("1020"));
    // This loop would also pass on an empty list; the check for 1020 before it rules that out.
    for (const QString &n : shownNumbers(d.modelList)) QVERIFY(n.startsWith("10"));
    d.modelSearchEdit->setText("dummy");
    QVERIFY(shownNumbers(d.modelList).contains("1"));
    // Model 2 has the same maker as the dummy rig, so it must drop out by its name.
    QVERIFY(!shownNumbers(d.modelList).contains("2"));
    d.modelSearchEdit->clear();
    QCOMPARE(shownNumbers(d.modelList).size(), d.modelList->topLevelItemCount());
}

void TestReceiverLinkDialog::testShowsTheFrequencyOrTheClearError() {
    rigtest::Rigctld rigctld;
    rigctld.tune(6070000);
    ReceiverLink link;
    ReceiverLinkDialog d(link);
    d.setSettings(networkSettings(rigctld.address()));
    d.show();
    QTRY_VERIFY(d.modelsLoaded());
    d.testButton->click();
    QTRY_COMPARE(d.testResultLabel->text(),
                 QStringLiteral("Connected: the radio is on 6070.0 kHz."));
    QVERIFY(d.testButton->isEnabled());

    const std::string quiet = "127.0.0.1:" + std::to_string(rigtest::freeLoopbackPort());
    d.portEdit->setText(QString::fromStdString(quiet));
    d.testButton->click();
    QTRY_COMPARE(d.testResultLabel->text(),
                 QString::fromStdString("Cannot connect to Hamlib NET rigctl at " + quiet +
                                        ": the connection was refused (is rigctld or the "
                                        "receiver program running, and is the address "
                                        "right?)."));

    d.modelSearchEdit->setText("No receiver link");
    d.testButton->click();
    QCOMPARE(d.testResultLabel->text(), QStringLiteral("Choose the radio's model first."));
}

void TestReceiverLinkDialog::okHandsBackTheChoice() {
    ReceiverLink link;
    ReceiverLinkDialog d(link);
    ReceiverSettings before;
    before.pollMs = 250;
    before.follow = false;
    before.rig.speed = 4321;  // a speed written by hand stays choosable
    d.setSettings(before);
    // Queued before exec(), which blocks, so the lambda runs inside the dialog's own event loop
    // and ends it with the OK click.
    QTimer::singleShot(0, &d, [&d] {
        QTRY_VERIFY(d.modelsLoaded());
        d.modelSearchEdit->setText("FT-817");
        QCOMPARE(d.speedBox->currentText(), QStringLiteral("4321"));
        // The surrounding spaces must be gone in the settings handed back.
        d.portEdit->setText(" /dev/ttyUSB1 ");
        d.speedBox->setCurrentText("9600");
        d.okButton->click();
    });
    QCOMPARE(d.exec(), int(mrOk));
    const ReceiverSettings after = d.settings();
    QCOMPARE(after.rig.model, 1020);
    QCOMPARE(after.rig.port, std::string("/dev/ttyUSB1"));
    QCOMPARE(after.rig.speed, 9600);
    // The window was given these two values and nothing here edits them, so they must come back
    // unchanged.
    QCOMPARE(after.pollMs, 250);
    QCOMPARE(after.follow, false);

    QTimer::singleShot(0, &d, [&d] { d.cancelButton->click(); });
    QCOMPARE(d.exec(), int(mrCancel));
}

QTEST_MAIN(TestReceiverLinkDialog)
#include "tst_receiverlinkdialog.moc"
