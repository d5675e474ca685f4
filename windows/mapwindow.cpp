#include "mapwindow.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "handler.h"
#include "latin1.h"
#include "picturebuttons.h"
#include "pictureview.h"

namespace ondalis {

namespace {

QRadioButton *radio(const char *name, const char *caption, QWidget *parent) {
    auto *b = new QRadioButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

MapWindow::MapWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("mapWindow"));
    setWindowTitle(QStringLiteral("Map"));
    resize(1200, 800);

    worldButton = radio("worldButton", "World", this);
    worldButton->setChecked(true);
    azimuthalButton = radio("azimuthalButton", "Azimuthal", this);
    auto *projections = new QButtonGroup(this);
    projections->addButton(worldButton);
    projections->addButton(azimuthalButton);
    languageColorButton = radio("languageColorButton", "Language", this);
    languageColorButton->setChecked(true);
    classColorButton = radio("classColorButton", "ITU class", this);
    auto *colors = new QButtonGroup(this);
    colors->addButton(languageColorButton);
    colors->addButton(classColorButton);
    drawButton = windowButton("drawButton", "Draw", this);
    mapView = new PictureView(this);
    mapView->setObjectName(QStringLiteral("mapView"));
    mapView->setMinimumSize(400, 300);
    infoLabel = new QLabel(this);
    infoLabel->setObjectName(QStringLiteral("infoLabel"));

    auto *top = new QHBoxLayout;
    top->addWidget(drawButton);
    top->addSpacing(16);
    top->addWidget(worldButton);
    top->addWidget(azimuthalButton);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("Colour by"), this));
    top->addWidget(languageColorButton);
    top->addWidget(classColorButton);
    top->addStretch(1);
    const PictureButtons buttons = layOutPictureWindow(
        this, top, mapView, infoLabel, [this](double w, double h) { return pictureOfSize(w, h); });
    pngButton = buttons.png;
    svgButton = buttons.svg;
    printButton = buttons.print;
    closeButton = buttons.close;

    mapView->makePicture = [this](double w, double h) { return makePicture(w, h); };
    mapView->describe = [this](QPointF pos) { return describeAt(pos); };

    connect(drawButton, &QPushButton::clicked, this, handler([this] { drawMap(); }));
    connect(azimuthalButton, &QRadioButton::toggled, this,
            handler([this] { projectionChanged(); }));
    connect(languageColorButton, &QRadioButton::toggled, this, handler([this] { drawMap(); }));
    connect(mapView, &PictureView::clicked, this, guarded([this](QPointF pos) { clickAt(pos); }));
    connect(mapView, &PictureView::wheelTurned, this,
            guarded([this](QPointF pos, int steps) { zoomAt(pos, steps); }));
    connect(mapView, &PictureView::dragged, this,
            guarded([this](QPointF delta) { dragBy(delta); }));
}

ChartColoring MapWindow::coloring() const {
    return classColorButton->isChecked() ? ChartColoring::ItuClass : ChartColoring::Language;
}

MapProjection MapWindow::projection() const {
    return azimuthalButton->isChecked() ? MapProjection::Azimuthal : MapProjection::World;
}

void MapWindow::showMap() {
    show();
    raise();
    activateWindow();
    drawMap();
}

void MapWindow::drawMap() {
    if (!outline_)
        outline_ = readWorldOutline(outlineFile.empty() ? worldOutlinePath() : outlineFile);
    map_ = readMap ? readMap(coloring()) : WorldMap{};
    QString info = QStringLiteral("%1 sites, %2 broadcasts; %3 rows without a known site.")
                       .arg(map_.sites.size())
                       .arg(map_.broadcasts.size())
                       .arg(map_.rowsWithoutSite);
    if (outline_->missing)
        info += QStringLiteral(" No coastlines: %1 is missing.")
                    .arg(toQString(outlineFile.empty() ? worldOutlinePath() : outlineFile));
    if (!map_.listener)
        info += QStringLiteral(" Set \"My location...\" for the paths and the azimuthal map.");
    info += QStringLiteral(" Wheel: zoom. Drag: move. Click a site: its rows in the main window.");
    infoLabel->setText(info);
    mapView->refresh();
}

void MapWindow::projectionChanged() {
    view_.zoom = kMinMapZoom;
    view_.panX = view_.panY = 0;
    mapView->refresh();
}

Picture MapWindow::pictureOfSize(double width, double height) const {
    MapView v = view_;
    v.width = width;
    v.height = height;
    v.projection = projection();
    return layOutWorldMap(map_, outline_ ? *outline_ : WorldOutline{}, v).picture;
}

Picture MapWindow::makePicture(double width, double height) {
    view_.width = width;
    view_.height = height;
    view_.projection = projection();
    layout_ = layOutWorldMap(map_, outline_ ? *outline_ : WorldOutline{}, view_);
    return layout_.picture;
}

void MapWindow::zoomAt(QPointF pos, int steps) {
    view_ = zoomMapView(view_, pos.x(), pos.y(), steps);
    mapView->refresh();
}

void MapWindow::dragBy(QPointF delta) {
    if (view_.zoom <= kMinMapZoom) return;  // the whole earth stays in the middle
    view_ = panMapView(view_, delta.x(), delta.y());
    mapView->refresh();
}

void MapWindow::clickAt(QPointF pos) {
    mapView->picture();  // the layout of what is shown
    const auto site = mapSiteAt(layout_, pos.x(), pos.y());
    if (site && onSiteClicked) onSiteClicked(map_, *site);
}

std::optional<std::string> MapWindow::describeAt(QPointF pos) const {
    const auto site = mapSiteAt(layout_, pos.x(), pos.y());
    if (!site) return std::nullopt;
    return describeSite(map_, *site);
}

}  // namespace ondalis
