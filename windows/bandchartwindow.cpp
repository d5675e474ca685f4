#include "bandchartwindow.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "base/diaglog.h"
#include "chart/dayaxis.h"
#include "handler.h"
#include "latin1.h"
#include "picturebuttons.h"
#include "pictureview.h"
#include "query/interference.h"
#include "query/query.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

QLineEdit *khzEdit(const char *name, QWidget *parent) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(70);
    return e;
}

}  // namespace

BandChartWindow::BandChartWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("bandChart"));
    setWindowTitle(QStringLiteral("Band chart"));
    resize(1000, 640);

    lowEdit = khzEdit("lowEdit", this);
    highEdit = khzEdit("highEdit", this);
    drawButton = windowButton("drawButton", "Draw", this);
    languageColorButton = new QRadioButton(QStringLiteral("Language"), this);
    languageColorButton->setObjectName(QStringLiteral("languageColorButton"));
    languageColorButton->setChecked(true);
    classColorButton = new QRadioButton(QStringLiteral("ITU class"), this);
    classColorButton->setObjectName(QStringLiteral("classColorButton"));
    likelyColorButton = new QRadioButton(QStringLiteral("Likely here"), this);
    likelyColorButton->setObjectName(QStringLiteral("likelyColorButton"));
    likelyColorButton->setEnabled(false);
    colorGroup_ = new QButtonGroup(this);
    colorGroup_->addButton(languageColorButton);
    colorGroup_->addButton(classColorButton);
    colorGroup_->addButton(likelyColorButton);
    chartView = new PictureView(this);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setMinimumSize(400, 250);
    infoLabel = new QLabel(this);
    infoLabel->setObjectName(QStringLiteral("infoLabel"));
    nowTimer = new QTimer(this);
    nowTimer->setObjectName(QStringLiteral("nowTimer"));
    nowTimer->setInterval(60 * 1000);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("From"), this));
    top->addWidget(lowEdit);
    top->addWidget(new QLabel(QStringLiteral("to"), this));
    top->addWidget(highEdit);
    top->addWidget(new QLabel(QStringLiteral("kHz"), this));
    top->addWidget(drawButton);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("Colour by"), this));
    top->addWidget(languageColorButton);
    top->addWidget(classColorButton);
    top->addWidget(likelyColorButton);
    top->addStretch(1);
    const PictureButtons buttons =
        layOutPictureWindow(this, top, chartView, infoLabel,
                            [this](double w, double h) { return pictureOfSize(w, h); });
    pngButton = buttons.png;
    svgButton = buttons.svg;
    printButton = buttons.print;
    closeButton = buttons.close;

    chartView->makePicture = [this](double w, double h) { return makePicture(w, h); };
    chartView->describe = [this](QPointF pos) { return describeAt(pos); };

    connect(drawButton, &QPushButton::clicked, this, handler([this] { drawChart(); }));
    connect(lowEdit, &QLineEdit::returnPressed, this, handler([this] { drawChart(); }));
    connect(highEdit, &QLineEdit::returnPressed, this, handler([this] { drawChart(); }));
    connect(colorGroup_, &QButtonGroup::buttonToggled, this,
            guarded([this](QAbstractButton *, bool on) {
                if (on) redrawColors();
            }));
    connect(chartView, &PictureView::clicked, this, guarded([this](QPointF pos) { clickAt(pos); }));
    connect(chartView, &PictureView::wheelTurned, this,
            guarded([this](QPointF pos, int steps) { zoomAt(pos, steps); }));
    connect(nowTimer, &QTimer::timeout, this, handler([this] { chartView->refresh(); }));
    nowTimer->start();
}

ChartColoring BandChartWindow::coloring() const {
    if (likelyColorButton->isChecked()) return ChartColoring::Likely;
    return classColorButton->isChecked() ? ChartColoring::ItuClass : ChartColoring::Language;
}

void BandChartWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    updateLikelyButton();
}

void BandChartWindow::placeChanged() {
    const bool likely = coloring() == ChartColoring::Likely;
    updateLikelyButton();
    if (likely && isVisible()) redrawColors();
}

std::optional<ChartLikelihood> BandChartWindow::updateLikelyButton() {
    std::optional<ChartLikelihood> likelihood =
        sources_.likelihood ? sources_.likelihood() : std::nullopt;
    likelyColorButton->setEnabled(likelihood.has_value());
    likelyColorButton->setToolTip(
        likelihood ? QStringLiteral("Colour each broadcast on the air at the panel's time (its "
                                    "time field, else now) by how likely it is heard at your "
                                    "location")
                   : QStringLiteral("Set your location (My location... on the panel's menu) to "
                                    "colour by how likely each broadcast is heard there"));
    if (!likelihood && likelyColorButton->isChecked()) {
        const QSignalBlocker quiet(colorGroup_);
        languageColorButton->setChecked(true);
    }
    return likelihood;
}

void BandChartWindow::showRange(const std::string &low, const std::string &high) {
    lowEdit->setText(toQString(low));
    highEdit->setText(toQString(high));
    show();
    raise();
    activateWindow();
    // Comes after show(), as drawChart takes its first size from the chart view.
    drawChart();
}

void BandChartWindow::drawChart() {
    if (!sources_.cls || !sources_.lang || !sources_.log) return;
    ChartLimits limits = sources_.panelLimits ? sources_.panelLimits() : ChartLimits{};
    QueryInputs range;
    range.low = toLatin1(lowEdit->text());
    range.high = toLatin1(highEdit->text());
    const QueryLimits typed = queryLimits(range);  // the typed range, read as the panel's
    limits.low = typed.low;
    limits.high = typed.high;

    ChartOptions options;
    const std::optional<ChartLikelihood> likelihood = updateLikelyButton();
    options.coloring = coloring();
    if (options.coloring == ChartColoring::Likely) options.likelihood = likelihood;
    options.decodeLanguages = sources_.decodeLanguages && sources_.decodeLanguages();
    chart_ = readBandChart(sources_.databaseFile.empty() ? databasePath() : sources_.databaseFile,
                           limits, options, *sources_.cls, *sources_.lang, *sources_.log);
    view_ = wholeChartView(chart_, chartView->width(), chartView->height());
    if (chart_.databaseMissing)
        infoLabel->setText(QString::fromLatin1(kDatabaseNotFound.data(),
                                               static_cast<qsizetype>(kDatabaseNotFound.size())));
    else if (chart_.coloring == ChartColoring::Likely)
        infoLabel->setText(
            QStringLiteral("%1 broadcasts, coloured by how likely each on the air at %2 UTC is "
                           "heard at %3. Hover a bar for the reason; wheel: zoom on frequency.")
                .arg(chart_.broadcasts.size())
                .arg(QString::fromStdString(minuteText(chart_.likelyMinute)))
                .arg(toQString(chart_.placeName)));
    else
        infoLabel->setText(QStringLiteral("%1 broadcasts. Wheel: zoom on frequency. Click a bar: "
                                          "list its frequency in the main window.")
                               .arg(chart_.broadcasts.size()));
    chartView->refresh();
}

void BandChartWindow::redrawColors() {
    // The same range and zoom in the other colours.
    const ChartView zoomed = view_;
    drawChart();
    if (zoomed.high > zoomed.low) {
        view_.low = zoomed.low;
        view_.high = zoomed.high;
        view_.title = bandChartTitle(chart_, view_);
    }
    chartView->refresh();
}

Picture BandChartWindow::pictureOfSize(double width, double height) const {
    // Works on a copy: a printed page has its own size, and writing that into view_ would put
    // clicks and zooming on the screen out of step with the picture shown.
    ChartView v = view_;
    v.width = width;
    v.height = height;
    v.now = sources_.nowMinute ? sources_.nowMinute() : std::nullopt;
    return drawBandChart(chart_, v);
}

Picture BandChartWindow::makePicture(double width, double height) {
    // The size is kept in view_ on purpose, unlike in pictureOfSize: barAt and zoomView later read
    // mouse positions against the size last drawn.
    view_.width = width;
    view_.height = height;
    view_.now = sources_.nowMinute ? sources_.nowMinute() : std::nullopt;
    return drawBandChart(chart_, view_);
}

void BandChartWindow::zoomAt(QPointF pos, int steps) {
    if (view_.high <= view_.low) return;  // nothing drawn yet
    const ChartView whole = wholeChartView(chart_, view_.width, view_.height);
    view_ = zoomView(view_, pos.y(), steps, whole.low, whole.high);
    view_.title = bandChartTitle(chart_, view_);
    chartView->refresh();
}

void BandChartWindow::clickAt(QPointF pos) {
    const auto bar = barAt(chart_, view_, pos.x(), pos.y());
    if (!bar || !onBroadcastClicked) return;
    // Two steps lead to the broadcast: barAt gives an index into bars, and the bar holds the index
    // into broadcasts.
    onBroadcastClicked(chart_.broadcasts[chart_.bars[*bar].broadcast]);
}

std::optional<std::string> BandChartWindow::describeAt(QPointF pos) const {
    const auto bar = barAt(chart_, view_, pos.x(), pos.y());
    if (!bar) return std::nullopt;
    return describeBroadcast(chart_, chart_.broadcasts[chart_.bars[*bar].broadcast]);
}

}  // namespace ondalis
