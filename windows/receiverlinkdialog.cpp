#include "receiverlinkdialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "latin1.h"
#include "modalresult.h"

namespace ondalis {

namespace {

constexpr int kSpeeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Runs f on the main thread later, unless the window is gone by then. Safe to
// call from the link's worker: the guard is only read on the main thread.
template <class F>
void onMainThread(QPointer<ReceiverLinkDialog> guard, F f) {
    // Posted to the application object rather than to the dialog, which the main thread could
    // delete while the worker is still posting.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, f = std::move(f)] {
            if (guard) f(guard.data());
        },
        Qt::QueuedConnection);
}

QTreeWidgetItem *modelRow(const QString &maker, const QString &name, int model) {
    auto *row = new QTreeWidgetItem({maker, name, QString::number(model)});
    // Kept as a number beside the visible text, so that chosenRig() and selectModel() need not
    // parse the column.
    row->setData(0, Qt::UserRole, model);
    row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

}  // namespace

ReceiverLinkDialog::ReceiverLinkDialog(ReceiverLink &link, QWidget *parent)
    : QDialog(parent), link_(link) {
    setObjectName(QStringLiteral("ReceiverLink"));
    setWindowTitle(QStringLiteral("Receiver link"));
    resize(520, 480);

    modelSearchEdit = new QLineEdit(this);
    modelSearchEdit->setObjectName(QStringLiteral("modelSearchEdit"));
    modelSearchEdit->setPlaceholderText(QStringLiteral("Search: manufacturer, model or number"));
    modelSearchEdit->setClearButtonEnabled(true);

    modelList = new QTreeWidget(this);
    modelList->setObjectName(QStringLiteral("modelList"));
    modelList->setHeaderLabels(
        {QStringLiteral("Manufacturer"), QStringLiteral("Model"), QStringLiteral("Number")});
    modelList->setRootIsDecorated(false);
    modelList->setUniformRowHeights(true);
    modelList->setAllColumnsShowFocus(true);
    modelList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    modelList->header()->setStretchLastSection(false);

    portEdit = new QLineEdit(this);
    portEdit->setObjectName(QStringLiteral("portEdit"));
    portEdit->setPlaceholderText(
        QStringLiteral("host:port (network model 2) or a device such as /dev/ttyUSB0"));

    speedBox = new QComboBox(this);
    speedBox->setObjectName(QStringLiteral("speedBox"));
    // The item's data, not its text, is the speed; 0 stands for the model's own default.
    speedBox->addItem(QStringLiteral("Model default"), 0);
    for (int speed : kSpeeds) speedBox->addItem(QString::number(speed), speed);

    testButton = new QPushButton(QStringLiteral("Test"), this);
    testButton->setObjectName(QStringLiteral("testButton"));
    testButton->setAutoDefault(false);
    testResultLabel = new QLabel(this);
    testResultLabel->setObjectName(QStringLiteral("testResultLabel"));
    testResultLabel->setWordWrap(true);
    testResultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Port"), portEdit);
    form->addRow(QStringLiteral("Speed"), speedBox);
    auto *test = new QHBoxLayout;
    test->addWidget(testButton, 0, Qt::AlignTop);
    test->addWidget(testResultLabel, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(modelSearchEdit);
    layout->addWidget(modelList, 1);
    layout->addLayout(form);
    layout->addLayout(test);
    layout->addLayout(buttons);

    connect(modelSearchEdit, &QLineEdit::textChanged, this,
            [this](const QString &text) { filterModels(text); });
    connect(testButton, &QPushButton::clicked, this, [this] { testClick(); });
    connect(okButton, &QPushButton::clicked, this, [this] { okClick(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void ReceiverLinkDialog::setSettings(const ReceiverSettings &settings) {
    // Kept whole, because settings() takes the values this window does not show from here and
    // replaces only the rig part.
    settings_ = settings;
    portEdit->setText(toQString(settings.rig.port));
    int speedIndex = speedBox->findData(settings.rig.speed);
    if (speedIndex < 0) {
        // A speed written into ondalis.ini by hand stays choosable.
        speedBox->addItem(QString::number(settings.rig.speed), settings.rig.speed);
        // The added speed stays in the box, so a later call with the same speed finds it and adds
        // no second entry.
        speedIndex = speedBox->count() - 1;
    }
    speedBox->setCurrentIndex(speedIndex);
    selectModel(settings.rig.model);
    testResultLabel->clear();
}

ReceiverSettings ReceiverLinkDialog::settings() const {
    ReceiverSettings s = settings_;
    s.rig = chosenRig();
    return s;
}

RigPort ReceiverLinkDialog::chosenRig() const {
    RigPort rig;
    const QTreeWidgetItem *row = modelList->currentItem();
    // No row is current before the list has arrived; without this fallback, pressing OK early
    // would lose the stored model.
    rig.model = row ? row->data(0, Qt::UserRole).toInt() : settings_.rig.model;
    rig.port = toLatin1(portEdit->text().trimmed());
    rig.speed = speedBox->currentData().toInt();
    return rig;
}

void ReceiverLinkDialog::filterModels(const QString &text) {
    // Words may stand in any order and in different columns: "link 0" finds the row "(none)", "No
    // receiver link", 0. Empty text gives no words, and every row is shown.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < modelList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = modelList->topLevelItem(i);
        // The spaces between the columns keep a word from matching across the end of one column
        // and the start of the next.
        const QString all =
            row->text(0) + QLatin1Char(' ') + row->text(1) + QLatin1Char(' ') + row->text(2);
        bool shown = true;
        for (const QString &w : words) shown = shown && all.contains(w, Qt::CaseInsensitive);
        row->setHidden(!shown);
    }
    // The chosen row stays chosen while it is shown; else the first one shown.
    QTreeWidgetItem *current = modelList->currentItem();
    if (current && !current->isHidden()) return;
    // Typing can thus change the chosen radio. If no row matches, the loop finds nothing and the
    // hidden row stays current, so chosenRig() still returns it.
    for (int i = 0; i < modelList->topLevelItemCount(); ++i) {
        if (!modelList->topLevelItem(i)->isHidden()) {
            modelList->setCurrentItem(modelList->topLevelItem(i));
            return;
        }
    }
}

void ReceiverLinkDialog::testClick() {
    const RigPort rig = chosenRig();
    // 0 is the number of the "(none)" row, so there is nothing to open; returning here leaves the
    // count and the button untouched.
    if (rig.model == 0) {
        testResultLabel->setText(QStringLiteral("Choose the radio's model first."));
        return;
    }
    ++testsRunning_;
    testButton->setEnabled(false);
    testResultLabel->setText(QStringLiteral("Connecting..."));
    QPointer<ReceiverLinkDialog> guard(this);
    link_.test(rig, [guard](const RigReply &reply) {
        // The reply is captured by value, because the lambda runs later, when the reference may no
        // longer be valid. The guard is only passed along here, not tested.
        onMainThread(guard, [reply](ReceiverLinkDialog *d) { d->showTestResult(reply); });
    });
}

void ReceiverLinkDialog::showTestResult(const RigReply &reply) {
    // The button comes back with the last answer: after two calls of testClick() the first answer
    // leaves the count at 1 and the button disabled. This relies on the link answering each test
    // exactly once.
    if (--testsRunning_ == 0) testButton->setEnabled(true);
    if (!reply.ok()) {
        testResultLabel->setText(toQString(reply.message));
        return;
    }
    char text[64];
    // The reply is in hertz: 7100000 is shown as 7100.0 kHz. snprintf cuts the text to the buffer
    // if it is too long.
    std::snprintf(text, sizeof text, "Connected: the radio is on %.1f kHz.", reply.hz / 1000.0);
    testResultLabel->setText(QString::fromLatin1(text));
}

void ReceiverLinkDialog::okClick() {
    // Nothing is stored here; the caller reads settings() after the window has closed.
    done(mrOk);
}

void ReceiverLinkDialog::reject() {
    done(mrCancel);
}

void ReceiverLinkDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (modelsRequested_) return;
    // Set before the request, so showing the window again asks no second time, even while the
    // first answer is still on its way.
    modelsRequested_ = true;
    QPointer<ReceiverLinkDialog> guard(this);
    link_.listModels([guard](const std::vector<RigModelInfo> &models) {
        onMainThread(guard, [models](ReceiverLinkDialog *d) { d->showModels(models); });
    });
}

void ReceiverLinkDialog::showModels(const std::vector<RigModelInfo> &models) {
    // Read before clear(), which removes the current row and with it the choice.
    const int chosen = chosenRig().model;
    modelList->clear();
    QList<QTreeWidgetItem *> rows;
    // Model 0 is put in by hand as the first row, so that the link can be switched off even when
    // the link reports no models.
    rows.append(modelRow(QStringLiteral("(none)"), QStringLiteral("No receiver link"), 0));
    for (const RigModelInfo &m : models)
        rows.append(modelRow(toQString(m.manufacturer), toQString(m.name), m.model));
    // The tree takes ownership of the rows, and the next clear() deletes them.
    modelList->addTopLevelItems(rows);
    modelsLoaded_ = true;
    selectModel(chosen);
    // Applies what was typed into the search box before the models arrived.
    filterModels(modelSearchEdit->text());
}

void ReceiverLinkDialog::selectModel(int model) {
    for (int i = 0; i < modelList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = modelList->topLevelItem(i);
        // Compares the stored number and stops at the first match; the row is scrolled into view
        // because the list can be long.
        if (row->data(0, Qt::UserRole).toInt() == model) {
            modelList->setCurrentItem(row);
            modelList->scrollToItem(row);
            return;
        }
    }
    // Not in the list (yet): chosenRig() keeps the model of the settings.
    modelList->setCurrentItem(nullptr);
}

}  // namespace ondalis
