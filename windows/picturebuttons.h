// The buttons every picture window has at the right of its top row: "PNG...",
// "SVG..." and "Print..." for the picture as it is shown (the print-out made
// again for the page), and "Close".
#pragma once

#include <functional>

#include "chart/picture.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace ondalis {

class PictureView;

// A push button with its objectName that Return in a field does not press.
QPushButton *windowButton(const char *name, const char *caption, QWidget *parent);

struct PictureButtons {
    QPushButton *png = nullptr;
    QPushButton *svg = nullptr;
    QPushButton *print = nullptr;
    QPushButton *close = nullptr;
};

// Lays a picture window out: the top row with the four buttons added at its
// right (objectNames pngButton, svgButton, printButton, closeButton, connected
// to the picture the view shows and, for a page, forPage's picture of the
// page's size), the view below taking the room, and the info line at the foot.
PictureButtons layOutPictureWindow(QWidget *window, QBoxLayout *top, PictureView *view,
                                   QLabel *info, std::function<Picture(double, double)> forPage);

}  // namespace ondalis
