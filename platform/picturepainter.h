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

// Writes the picture to a PNG file; false when the file cannot be written.
bool savePicturePng(const Picture &picture, const QString &path);
// Writes the picture to an SVG file with its title; false when the file cannot
// be written.
bool savePictureSvg(const Picture &picture, const QString &path);

}  // namespace ondalis
