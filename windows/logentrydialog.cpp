#include "logentrydialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "handler.h"
#include "log/logtable.h"
#include "modalresult.h"

namespace ondalis {

namespace {

QLineEdit *edit(QWidget *parent, const char *name) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

LogEntryDialog::LogEntryDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LogThis"));
    setWindowTitle(QStringLiteral("Log this"));
    utcEdit = edit(this, "utcEdit");
    freqEdit = edit(this, "freqEdit");
    stationEdit = edit(this, "stationEdit");
    sinpoEdit = edit(this, "sinpoEdit");
    sinpoEdit->setMaxLength(5);
    sinpoEdit->setPlaceholderText(QStringLiteral("45434"));
    notesEdit = edit(this, "notesEdit");
    receiverEdit = edit(this, "receiverEdit");
    antennaEdit = edit(this, "antennaEdit");
    detailsLabel = new QLabel(this);
    detailsLabel->setObjectName(QStringLiteral("detailsLabel"));
    errorLabel = new QLabel(this);
    errorLabel->setObjectName(QStringLiteral("errorLabel"));
    errorLabel->setWordWrap(true);
    errorLabel->setStyleSheet(QStringLiteral("color: #c00000"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("UTC"), utcEdit);
    form->addRow(QStringLiteral("kHz"), freqEdit);
    form->addRow(QStringLiteral("Station"), stationEdit);
    form->addRow(QStringLiteral("SINPO"), sinpoEdit);
    form->addRow(QStringLiteral("Notes"), notesEdit);
    form->addRow(QStringLiteral("Receiver"), receiverEdit);
    form->addRow(QStringLiteral("Antenna"), antennaEdit);

    logButton = new QPushButton(QStringLiteral("Log"), this);
    logButton->setObjectName(QStringLiteral("logButton"));
    logButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(logButton);
    buttons->addWidget(cancelButton);

    auto *all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(detailsLabel);
    all->addWidget(errorLabel);
    all->addLayout(buttons);

    connect(logButton, &QPushButton::clicked, this, handler([this] { logClick(); }));
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void LogEntryDialog::setEntry(const LogEntry &e) {
    entry_ = e;
    const auto text = [&](int col) { return QString::fromStdString(logCellText(e, col)); };
    utcEdit->setText(QString::fromStdString(e.utc));
    freqEdit->setText(text(lcKhz));
    stationEdit->setText(text(lcStation));
    sinpoEdit->setText(text(lcSinpo));
    notesEdit->setText(text(lcNotes));
    receiverEdit->setText(text(lcReceiver));
    antennaEdit->setText(text(lcAntenna));
    QStringList details;
    for (int col : {lcLanguage, lcItu, lcTarget, lcSite})
        if (!logCellText(e, col).empty()) details << text(col);
    if (e.distanceKm) details << text(lcKm) + QStringLiteral(" km");
    detailsLabel->setText(details.join(QStringLiteral("  ")));
    errorLabel->clear();
    sinpoEdit->setFocus();
}

void LogEntryDialog::logClick() {
    LogEntry e = entry_;
    const std::pair<QLineEdit *, int> fields[] = {
        {utcEdit, lcUtc},        {freqEdit, lcKhz},    {stationEdit, lcStation},
        {sinpoEdit, lcSinpo},    {notesEdit, lcNotes}, {receiverEdit, lcReceiver},
        {antennaEdit, lcAntenna}};
    for (const auto &[field, col] : fields) {
        const std::string error = editLogCell(e, col, field->text().toStdString());
        if (!error.empty()) {
            errorLabel->setText(QString::fromStdString(error));
            field->setFocus();
            return;
        }
    }
    entry_ = e;
    done(mrOk);
}

}  // namespace ondalis
