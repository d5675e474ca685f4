#include "bookmarkexportdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "handler.h"
#include "latin1.h"

namespace ondalis {

namespace {

template <typename W>
W *named(W *w, const char *name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

BookmarkExportDialog::BookmarkExportDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bookmarkExportDialog"));
    setWindowTitle(QStringLiteral("Export bookmarks"));

    formatBox = named(new QComboBox(this), "bookmarkFormatBox");
    for (const BookmarkFormat f : kBookmarkFormats)
        formatBox->addItem(toQString(bookmarkFormatCaption(f)));
    fileEdit = named(new QLineEdit(this), "bookmarkFileEdit");
    fileEdit->setMinimumWidth(280);
    browseButton = named(new QPushButton(QStringLiteral("..."), this), "bookmarkBrowseButton");
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(fileEdit, 1);
    fileRow->addWidget(browseButton);

    auto *what = named(new QGroupBox(QStringLiteral("What"), this), "bookmarkWhatBox");
    gridRowsButton =
        named(new QRadioButton(QStringLiteral("The grid's rows"), what), "bookmarkGridRowsButton");
    onAirNowButton =
        named(new QRadioButton(QStringLiteral("On the air now"), what), "bookmarkNowButton");
    nextHoursButton = named(new QRadioButton(QStringLiteral("On the air in the next"), what),
                            "bookmarkNextHoursButton");
    hoursBox = named(new QSpinBox(what), "bookmarkHoursBox");
    hoursBox->setRange(1, kMaxBookmarkHours);
    hoursBox->setSuffix(QStringLiteral(" hours"));
    bandButton = named(new QRadioButton(QStringLiteral("Band"), what), "bookmarkBandButton");
    bandBox = named(new QComboBox(what), "bookmarkBandBox");
    auto *group = new QButtonGroup(this);
    for (QRadioButton *b : {gridRowsButton, onAirNowButton, nextHoursButton, bandButton})
        group->addButton(b);
    onAirNowButton->setChecked(true);
    auto *whatLayout = new QGridLayout(what);
    whatLayout->addWidget(gridRowsButton, 0, 0, 1, 2);
    whatLayout->addWidget(onAirNowButton, 1, 0, 1, 2);
    whatLayout->addWidget(nextHoursButton, 2, 0);
    whatLayout->addWidget(hoursBox, 2, 1);
    whatLayout->addWidget(bandButton, 3, 0);
    whatLayout->addWidget(bandBox, 3, 1);

    keepCurrentBox =
        named(new QCheckBox(QStringLiteral("Keep it current: rewrite the file every"), this),
              "bookmarkKeepCurrentBox");
    keepCurrentBox->setToolTip(
        QStringLiteral("Writes what is on the air then, whatever the panel's limits"));
    minutesBox = named(new QSpinBox(this), "bookmarkMinutesBox");
    minutesBox->setRange(1, BookmarkSettings::kMaxMinutes);
    minutesBox->setSuffix(QStringLiteral(" minutes"));
    auto *keepRow = new QHBoxLayout;
    keepRow->addWidget(keepCurrentBox);
    keepRow->addWidget(minutesBox);
    keepRow->addStretch(1);

    statusLabel = named(new QLabel(this), "bookmarkStatusLabel");
    statusLabel->setWordWrap(true);
    exportButton = named(new QPushButton(QStringLiteral("Export"), this), "bookmarkExportButton");
    exportButton->setDefault(true);
    closeButton = named(new QPushButton(QStringLiteral("Close"), this), "bookmarkCloseButton");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportButton);
    buttons->addWidget(closeButton);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Format"), formatBox);
    form->addRow(QStringLiteral("File"), fileRow);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(what);
    layout->addLayout(keepRow);
    layout->addWidget(statusLabel);
    layout->addLayout(buttons);

    setSettings(BookmarkSettings{});
    connect(browseButton, &QPushButton::clicked, this, handler([this] { chooseFile(); }));
    connect(exportButton, &QPushButton::clicked, this, handler([this] { exportClick(); }));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::hide);
}

void BookmarkExportDialog::setBands(const QStringList &names) {
    const int current = bandBox->currentIndex();
    bandBox->clear();
    bandBox->addItems(names);
    if (current >= 0 && current < bandBox->count()) bandBox->setCurrentIndex(current);
    bandButton->setEnabled(bandBox->count() > 0);
}

void BookmarkExportDialog::setSettings(const BookmarkSettings &s) {
    for (int i = 0; i < static_cast<int>(std::size(kBookmarkFormats)); ++i)
        if (kBookmarkFormats[i] == s.format) formatBox->setCurrentIndex(i);
    fileEdit->setText(toQString(s.file));
    hoursBox->setValue(s.hours);
    keepCurrentBox->setChecked(s.keepCurrent);
    minutesBox->setValue(s.minutes);
}

BookmarkSettings BookmarkExportDialog::settings() const {
    BookmarkSettings s;
    const int f = formatBox->currentIndex();
    if (f >= 0 && f < static_cast<int>(std::size(kBookmarkFormats))) s.format = kBookmarkFormats[f];
    s.file = toLatin1(fileEdit->text().trimmed());
    s.hours = hoursBox->value();
    s.keepCurrent = keepCurrentBox->isChecked();
    s.minutes = minutesBox->value();
    return s;
}

BookmarkChoice BookmarkExportDialog::choice() const {
    BookmarkChoice c;
    if (gridRowsButton->isChecked())
        c.what = BookmarkSelection::GridRows;
    else if (nextHoursButton->isChecked())
        c.what = BookmarkSelection::NextHours;
    else if (bandButton->isChecked() && bandBox->currentIndex() >= 0)
        c.what = BookmarkSelection::Band;
    c.hours = hoursBox->value();
    c.band = static_cast<std::size_t>(std::max(0, bandBox->currentIndex()));
    return c;
}

void BookmarkExportDialog::chooseFile() {
    const QString start = fileEdit->text().isEmpty()
                              ? toQString(bookmarkFormatFileName(settings().format))
                              : fileEdit->text();
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Bookmark file"), start);
    if (!name.isEmpty()) fileEdit->setText(name);
}

void BookmarkExportDialog::exportClick() {
    if (onExport) onExport();
}

}  // namespace ondalis
