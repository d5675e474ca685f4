// WhenWindow: the "When" window. It lists a station's records, the records that
// share its frequency and the periods in which it is free of stronger
// stations, in a fixed-pitch font so that the record columns line up.
//
// Below the list, the same result as a picture: the day of the frequency, one
// lane per station (daytimeline.h). Its context menu saves it as PNG or SVG and
// prints it.
//
// What the main window uses: clearList() at the start of the analysis,
// fillList() with the lines and showTimeline() with the result, then show().
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart/daytimeline.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;

namespace ondalis {

class PictureView;

class WhenWindow : public QDialog {
    Q_OBJECT
  public:
    explicit WhenWindow(QWidget *parent = nullptr);

    QSplitter *splitter;  // the list above the timeline
    QListWidget *lineList;
    PictureView *timelineView;
    QMenu *timelineMenu;
    QAction *savePngAction, *saveSvgAction, *printAction;
    QPushButton *closeButton;  // "Close"
    QLabel *infoLabel;

    // The current UTC minute for the "now" line of the timeline; none: no line.
    std::function<std::optional<int>()> nowMinute;

    // Replaces the list with the lines (Latin-1 text).
    void fillList(const std::vector<std::string> &lines);
    // Clears the list and the timeline.
    void clearList();
    // The timeline of an analysis, made from the result the list shows.
    void showTimeline(const WhenResult &result);
    const DayTimeline &timeline() const { return timeline_; }
    // The timeline's tool tip at a point of its picture.
    std::optional<std::string> describeAt(double x, double y) const;
    // The timeline as drawn, made for another size.
    Picture timelinePicture(double width, double height) const;
    // The lines the list holds, as Latin-1 text.
    std::vector<std::string> lines() const;

    void closeWindow();
    void saveTimeline(bool svg);
    void printTimeline();

  private:
    TimelineView viewOfSize(double width, double height) const;

    DayTimeline timeline_;
    bool hasTimeline_ = false;
};

}  // namespace ondalis
