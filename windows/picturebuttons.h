// The buttons every picture window has at the right of its top row: "PNG...",
// "SVG..." and "Print..." for the picture as it is shown (the print-out made
// again for the page), and "Close".
#pragma once

#include <functional>

#include "chart/picture.h"

class QBoxLayout;
class QPushButton;
class QWidget;

namespace ondalis {

// A push button with its objectName that Return in a field does not press.
QPushButton *windowButton(const char *name, const char *caption, QWidget *parent);

struct PictureButtons {
    QPushButton *png = nullptr;
    QPushButton *svg = nullptr;
    QPushButton *print = nullptr;
    QPushButton *close = nullptr;
};

// Adds the four buttons (objectNames pngButton, svgButton, printButton,
// closeButton) to row and connects them: shown gives the picture on the
// screen, forPage the picture for a page of a size.
PictureButtons addPictureButtons(QWidget *window, QBoxLayout *row,
                                 std::function<const Picture &()> shown,
                                 std::function<Picture(double, double)> forPage);

}  // namespace ondalis
