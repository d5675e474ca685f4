// Draws a core Picture with Qt's painter: on a widget, into an image, into an
// SVG file (Qt's SVG generator) and on a printer page. Every text goes through
// the one Latin-1 conversion.
#pragma once

#include <QImage>
#include <QString>

#include "chart/picture.h"

class QPainter;

namespace ondalis {

// Draws the items in order; the painter's transformation maps the picture's
// pixels (a scaled painter draws it larger).
void paintPicture(QPainter &painter, const Picture &picture);

// The picture as an image of its own size on its background.
QImage pictureImage(const Picture &picture);

// Writes the picture to a PNG file, replacing it whole (AtomicFile); raises
// IoError naming the file and the reason when it cannot be written.
void savePicturePng(const Picture &picture, const QString &path);
// Writes the picture to an SVG file with its title, the same way.
void savePictureSvg(const Picture &picture, const QString &path);

}  // namespace ondalis
