// The control panel, the result grid and the "Reading" label: every control
// with its place, caption and hint.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "anchors.h"
#include "favourites/livetimes.h"
#include "frequencyservice.h"
#include "gridview.h"
#include "importflow.h"
#include "listenerplaces.h"
#include "liveclock.h"
#include "mainwindow.h"
#include "query/query.h"
#include "radiogroup.h"
#include "receiverconnection.h"
#include "schedulewatch.h"

namespace ondalis {

namespace {

// A font whose lines are at most the given number of pixels high, the way the
// window's fonts are measured: a 15-pixel font fills the 16-pixel grid rows.
QFont sansFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setBold(bold);
    // The limit stays in pixels while size counts down. A font's pixel size is not its line
    // height, which also covers ascent and descent: if size 15 measures 17 pixels high and size 13
    // measures 15, a limit of 15 ends at 13. The search stops at 6 even if that is still too high.
    int size = pixels;
    f.setPixelSize(size);
    while (size > 6 && QFontMetrics(f).height() > pixels) f.setPixelSize(--size);
    return f;
}

// Hands back the same pointer with its own type, so a control can be created, named and stored in
// its member in one expression.
template <typename W>
W *named(W *w, const char *name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The label is sized to its caption in the font it has at this moment, so the parent's font must
// be set before. A later change of text needs another adjustSize().
QLabel *label(QWidget *parent, const char *name, const char *caption, int x, int y) {
    auto *l = named(new QLabel(QString::fromLatin1(caption), parent), name);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// Places are relative to the parent. Without a hint the tool tip is left unset.
QLineEdit *edit(QWidget *parent, const char *name, int x, int y, int w, int h,
                const char *hint = nullptr) {
    auto *e = named(new QLineEdit(parent), name);
    e->setGeometry(x, y, w, h);
    if (hint) e->setToolTip(QString::fromLatin1(hint));
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const char *caption, int x, int y, int w,
                    int h, const char *hint = nullptr) {
    auto *b = named(new QPushButton(QString::fromLatin1(caption), parent), name);
    b->setGeometry(x, y, w, h);
    if (hint) b->setToolTip(QString::fromLatin1(hint));
    return b;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const char *caption, int x, int y, int w,
                    int h, const char *hint) {
    auto *c = named(new QCheckBox(QString::fromLatin1(caption), parent), name);
    c->setGeometry(x, y, w, h);
    c->setToolTip(QString::fromLatin1(hint));
    return c;
}

// Starts from the widget's present palette, so the roles not named here keep their colours. With
// no back colour the widget stays transparent to its parent.
void setColors(QWidget *w, const QColor &text, const QColor *back = nullptr) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    if (back) {
        pal.setColor(QPalette::Window, *back);
        // A child widget does not fill its own background by default; without this the Window
        // colour would not be seen.
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

}  // namespace

void MainWindow::createPanel() {
    setFont(sansFont(14));

    controlPanel = named(new QGroupBox(this), "GroupBox1");
    controlPanel->setFont(sansFont(15));
    controlPanel->setGeometry(0, 8, 208, height() - 8);
    setAnchors(controlPanel, Anchors(Anchor::Left) | Anchor::Top | Anchor::Bottom);
    QWidget *p = controlPanel;

    timeEdit = edit(p, "Edit1", 10, 10, 100, 24);
    utcLabel = label(p, "Label10", "UTC", 117, 15);
    serverQueryLabel = named(new QLabel(QStringLiteral("Query"), p), "Label12");
    serverQueryLabel->setGeometry(166, 10, 36, 16);
    {
        const QColor yellow(Qt::yellow);
        setColors(serverQueryLabel, Qt::red, &yellow);
    }
    serverQueryLabel->hide();
    // Beyond the original panel: the running clock under the time field and
    // "Live" beside "UTC"; the "Query" label of a request stays above the box.
    liveClock =
        new LiveClock({[this] { return session().zoneOffset; }, [this] { return session().clock; },
                       [this] { return gridShowsNow(); }, [this] { return liveNowWaits(); },
                       [this] { rerunLiveNow(); },
                       [this](int seconds) -> std::optional<int> {
                           if (!session().holdRecords || session().snapshot.records().empty())
                               return std::nullopt;
                           return secondsToNextChange(session().snapshot, seconds);
                       }},
                      p, this);
    serverQueryLabel->raise();
    nowButton = button(p, "BitBtn1", "Now", 10, 49, 92, 31);
    findButton = button(p, "BitBtn2", "Find", 108, 49, 93, 31, "Start  searching");
    languageLabel = label(p, "Label2", "Language", 10, 89);
    languageEdit =
        edit(p, "Edit2", 10, 108, 100, 24, "Search by language.A double click to use the table");
    decodeLanguageBox =
        checkBox(p, "CheckBox2", "Decode", 118, 111, 83, 21, "Translate in plain text");
    ituLabel = label(p, "Label1", "ITU", 10, 138);
    ituEdit =
        edit(p, "Edit3", 10, 158, 60, 24, "Search by ITU code.A double click to use the table");
    decodeItuBox = checkBox(p, "CheckBox3", "Decode", 81, 160, 97, 21, "Translate in plain text");
    mostProbableBox = checkBox(
        p, "CheckBox1", "Most Probable", 10, 191, 119, 21,
        "Evaluate the most probable station you are listenin among many on the same frequency");
    // Beyond the original panel: "Likely here" beside "Most Probable".
    listenerPlaces = new ListenerPlaces({ini, session().grid, [this] { findStations(); }}, p, this);
    classLimitGroup =
        named(new RadioGroup(QStringLiteral("Class limit"), {"1", "2", "3", "4", "5"}, 3, p),
              "RadioGroup1");
    classLimitGroup->setGeometry(10, 217, 188, 60);
    classLimitGroup->setToolTip(QStringLiteral("Limit the stations diaplaied to a class"));
    classLimitGroup->setItemIndex(0);
    nameLabel = label(p, "Label6", "Name", 10, 286);
    nameEdit = edit(p, "Edit7", 10, 305, 168, 24, "Search by station name");
    lowLimitLabel = label(p, "Label3", "Low limit", 10, 335);
    bandLabel = label(p, "Label8", "Band", 108, 335);
    lowLimitEdit = edit(p, "Edit5", 10, 354, 90, 24, "Lower frequency ");
    bandSelector = named(new QComboBox(p), "ComboBox1");
    bandSelector->setGeometry(108, 354, 80, 24);
    bandSelector->setToolTip(QStringLiteral("Select a preset band of frequencies"));
    // The designed list; the band window replaces it with the band table's names.
    bandSelector->addItems({"All", "LW", "MW", "120 mb", "90 mb", "75 mb", "60 mb", "49 mb",
                            "41 mb", "31 mb", "25 mb", "21 mb", "19 mb", "16 mb", "13 mb", "12 mb",
                            "HF"});
    bandSelector->setCurrentIndex(-1);
    highLimitLabel = label(p, "Label4", "High limit", 10, 384);
    highLimitEdit = edit(p, "Edit6", 10, 404, 90, 24, "Higher frequency");
    whenButton = button(p, "BitBtn3", "When", 118, 404, 70, 30,
                        "Evaluate when the station is free from interferences");
    foundLabel = label(p, "Label7", "Found: ", 10, 437);
    setColors(foundLabel, QColor(64, 0, 0));  // colour value 64: dark red
    lockBox = checkBox(p, "CheckBox4", "Lock", 10, 460, 60, 21,
                       "Avoid a query to change the data displayed on the grid");
    clearButton = button(p, "BitBtn4", "Clear", 118, 453, 70, 31, "Clear the query form");
    startupMessageLabel = named(new QLabel(p), "Label5");
    startupMessageLabel->setGeometry(10, 489, 139, 17);
    startupMessageLabel->setWordWrap(true);
    startupMessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setColors(startupMessageLabel, Qt::red);
    startupMessageLabel->hide();
    doneButton = button(p, "Button1", "Done", 10, 513, 71, 31);
    clipboardEdit = edit(p, "Edit4", 56, 525, 149, 24);
    clipboardEdit->hide();
    // Beyond the original panel: what runs today and what starts soon, and the
    // line that tells when the database's season has ended.
    todayOnlyBox = checkBox(p, "CheckBox5", "Today only", 96, 284, 100, 21,
                            "Only the broadcasts of today's day of the week and dates");
    // Tab goes down the panel as the eye does: the class limits, "Today only",
    // then the name.
    QWidget::setTabOrder(classLimitGroup, todayOnlyBox);
    QWidget::setTabOrder(todayOnlyBox, nameEdit);
    nextButton = button(p, "BitBtn5", "Next", 118, 513, 70, 31,
                        "The broadcasts that start within the next hour");
    // The line that tells when the database's season has ended.
    scheduleWatch = new ScheduleWatch(
        {[this] { return utcDate(session().zoneOffset); }, [this] { return importFlow->busy(); },
         [this](const std::string &path) { importFlow->importKeptSchedule(path); }},
        p, this);
    // The schedule import, whose season and validators the watch keeps.
    importFlow = new ImportFlow(
        {[this] { return utcDate(session().zoneOffset); }, [this](bool on) { setSystemMenu(on); },
         [this] {
             lowLimitEdit->setText(QStringLiteral("0"));
             highLimitEdit->setText(QStringLiteral("0"));
         },
         [this] { closeAfterImport(); }},
        session(), *scheduleWatch, this);
    QLabel *seasonStatusLabel = scheduleWatch->seasonStatusLabel;
    seasonStatusLabel->setGeometry(10, 550, 190, 34);
    seasonStatusLabel->setWordWrap(true);
    seasonStatusLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setColors(seasonStatusLabel, Qt::red);
    seasonStatusLabel->hide();

    // The receiver link's status text at the foot of the panel.
    receiverConnection = new ReceiverConnection(
        {[this](int khz) { listReceiverFrequency(khz); }, [this] { return queryRunning(); },
         [this](const std::string &line) { session().log.write(line); }},
        p, this);
    receiverConnection->statusLabel->setGeometry(10, 550, 190, 17);

    // The result grid beside the panel.
    resultGrid = named(new GridView(session().grid, this), "Stringgrid1");
    resultGrid->setGeometry(214, 8, std::max(0, width() - 218), std::max(0, height() - 12));
    resultGrid->setFont(sansFont(15));
    resultGrid->setDefaultRowHeight(16);
    resultGrid->setRangeSelect(true);
    resultGrid->setRowSizing(true);
    resultGrid->setColSizing(true);
    resultGrid->setStretchLastColumn(true);
    resultGrid->setRowMoving(true);
    resultGrid->setEditing(false);
    resultGrid->setToolTip(
        QStringLiteral("Your data grid. Click the right button to use ore functions."));
    setAnchors(resultGrid, kAnchorAll);  // its model is laid out by the query session

    readingLabel = named(new QLabel(QStringLiteral("Reading"), this), "Label9");
    {
        QFont f(QStringLiteral("Times New Roman"));
        f.setPixelSize(38);
        f.setBold(true);
        readingLabel->setFont(f);
    }
    setColors(readingLabel, QColor(128, 0, 0));  // maroon
    readingLabel->move(335, 187);
    readingLabel->adjustSize();
    readingLabel->hide();

    // The frequency server; it listens once start-up has the lock file.
    frequencyService = new FrequencyService(
        {[this](const FreqRequest &request) { return runFrequencyRequest(request); },
         [this] { bringToFront(); }},
        {this, lowLimitEdit, highLimitEdit, timeEdit, foundLabel, resultGrid, p}, session().log,
        this);
    // Its line, between Lock and Done, while another copy serves.
    frequencyService->otherCopyLabel->setGeometry(10, 489, 190, 17);
}

}  // namespace ondalis
