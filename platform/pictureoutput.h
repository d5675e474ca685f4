// The pictures on paper and in files, as the user asks for them: the save
// dialog for a PNG or SVG file, and the print dialog for the printer.
#pragma once

#include <QPageLayout>
#include <functional>

#include "chart/picture.h"

class QPrinter;
class QWidget;

namespace ondalis {

enum class PictureFormat { Png, Svg };

// Asks for a file (save dialog "SavePictureDialog", the format's suffix added
// when the name has none) and writes the picture there. False when the user
// cancels; a file that cannot be written raises IoError.
bool savePictureAs(QWidget *parent, const Picture &picture, PictureFormat format);

// Writes the picture in the format its file name's suffix names ("png" or
// "svg", any case); a file that cannot be written or another suffix raises
// IoError.
void savePictureFile(const Picture &picture, const std::string &path);

// Asks for the printer with the program's print dialog ("PrinterSetupDialog1"),
// the orientation preset. False when the user cancels.
bool choosePrinter(QPrinter &printer, QPageLayout::Orientation orientation, QWidget *parent);

// Prints one page: the picture made for the page's proportions (about 1400
// pixels wide) and scaled to the printable area.
void printPicture(QPrinter &printer, const std::function<Picture(double, double)> &makePicture);

// The print dialog, then the picture on its page, in landscape. False on cancel.
bool printPictureAsked(QWidget *parent, const std::function<Picture(double, double)> &makePicture);

}  // namespace ondalis
