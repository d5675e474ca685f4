// The "Band chart" window: the broadcasts of a frequency range as bars on the
// UTC day, within the control panel's class, language and ITU limits; colour by
// language, by ITU class or (with the listener's place set) by how likely each
// broadcast on the air at the panel's time is heard there, a legend, zoom on
// frequency with the wheel, the "now" line. Hovering a bar shows its broadcast; a click on it hands
// the broadcast to the main window. The chart exports to PNG and SVG and prints.
//
// The core reads and lays out the chart (bandchart.h, bandchartpicture.h);
// this window holds the controls and draws the picture.
#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "chart/bandchart.h"
#include "chart/bandchartpicture.h"
#include "chart/picture.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace ondalis {

class CodeTranslator;
class DiagLog;
class PictureView;

class BandChartWindow : public QWidget {
    Q_OBJECT
  public:
    explicit BandChartWindow(QWidget *parent = nullptr);

    // What the chart reads besides its range: the panel's other limits, the
    // language decoding, the current UTC minute, the translators, the log and
    // the database (empty: the program directory's dbase.lst).
    struct Sources {
        std::function<ChartLimits()> panelLimits;
        std::function<bool()> decodeLanguages;
        std::function<std::optional<int>()> nowMinute;
        CodeTranslator *cls = nullptr;
        CodeTranslator *lang = nullptr;
        DiagLog *log = nullptr;
        std::string databaseFile;
        // What the colouring by likelihood reckons with: the listener's
        // place, the sites and the panel's moment; none without a place.
        std::function<std::optional<ChartLikelihood>()> likelihood;
    };
    void setSources(Sources sources) { sources_ = std::move(sources); }

    // Called with the broadcast of a clicked bar.
    std::function<void(const ChartBroadcast &)> onBroadcastClicked;

    QLineEdit *lowEdit;   // lowest kHz; empty: no lower limit
    QLineEdit *highEdit;  // highest kHz; empty: no upper limit
    QPushButton *drawButton;
    QRadioButton *languageColorButton;  // colour by language
    QRadioButton *classColorButton;     // colour by ITU class
    // Colour by how likely each broadcast is heard at the listener's place:
    // off at start, disabled while no place is set.
    QRadioButton *likelyColorButton;
    QPushButton *pngButton;
    QPushButton *svgButton;
    QPushButton *printButton;
    QPushButton *closeButton;
    PictureView *chartView;
    QLabel *infoLabel;  // what is drawn, or why nothing is
    QTimer *nowTimer;   // moves the "now" line every minute

    // The range into the fields, the chart drawn and the window shown.
    void showRange(const std::string &low, const std::string &high);
    // Reads the chart for the fields' range and the panel's limits ("Draw").
    void drawChart();
    // The wheel at a point: zoom on frequency around it.
    void zoomAt(QPointF pos, int steps);
    // A click at a point: the broadcast of the bar there to the main window.
    void clickAt(QPointF pos);
    // The listener's place was set, changed or removed: the likelihood
    // colouring's button follows, and a chart so coloured is drawn again.
    void placeChanged();
    // The tool tip at a point.
    std::optional<std::string> describeAt(QPointF pos) const;

    ChartColoring coloring() const;
    const BandChart &chart() const { return chart_; }
    // The view of the picture as last drawn (size, zoomed range, "now").
    const ChartView &view() const { return view_; }
    // The chart as drawn in the window, made for another size.
    Picture pictureOfSize(double width, double height) const;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void redrawColors();
    // The likelihood colouring's button enabled when a place is set; without
    // one a chart coloured so goes back to the languages. The likelihood, or
    // none.
    std::optional<ChartLikelihood> updateLikelyButton();
    Picture makePicture(double width, double height);

    Sources sources_;
    QButtonGroup *colorGroup_;
    BandChart chart_;
    ChartView view_;
};

}  // namespace ondalis
