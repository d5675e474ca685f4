// A control that shows a core Picture made for its current size, tells what
// lies under the mouse as a tool tip, and hands clicks and wheel turns to its
// window. The window says how to make the picture and what a point means; the
// view only draws.
#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "chart/picture.h"

namespace ondalis {

class PictureView : public QWidget {
    Q_OBJECT
  public:
    explicit PictureView(QWidget *parent = nullptr);

    // The picture for a size in pixels.
    std::function<Picture(double width, double height)> makePicture;
    // The text for the tool tip at a point; nullopt: no tool tip there.
    std::function<std::optional<std::string>(QPointF pos)> describe;

    // The picture as it is drawn now (made again after refresh() or a resize).
    const Picture &picture();
    // The picture changed: make it again and repaint.
    void refresh();
    // The tool tip text shown for the last mouse position (empty: none).
    const QString &hoverText() const { return hoverText_; }

  signals:
    // A left click at a point (press and release without moving away).
    void clicked(QPointF pos);
    // The wheel turned at a point, in whole steps (positive: away from the user).
    void wheelTurned(QPointF pos, int steps);
    // The mouse moved by delta with the left button held.
    void dragged(QPointF delta);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;

  private:
    Picture picture_;
    bool stale_ = true;
    QString hoverText_;
    std::optional<QPointF> pressedAt_;
    std::optional<QPointF> dragFrom_;  // where the left button was last seen held
    int wheelRest_ = 0;                // eighths of a degree not yet a whole step
};

}  // namespace ondalis
