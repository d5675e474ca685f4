#include "pictureoutput.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cerrno>

#include "base/errors.h"
#include "filedialogclicks.h"
#include "latin1.h"
#include "picturepainter.h"

namespace ondalis {

bool savePictureAs(QWidget *parent, const Picture &picture, PictureFormat format) {
    const bool svg = format == PictureFormat::Svg;
    QFileDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("SavePictureDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(svg ? QStringLiteral("svg") : QStringLiteral("png"));
    dlg.setNameFilter(svg ? QStringLiteral("SVG pictures (*.svg)")
                          : QStringLiteral("PNG pictures (*.png)"));
    passClicksPastCompletions(&dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    savePictureFile(picture, toLatin1(dlg.selectedFiles().front()));
    return true;
}

void savePictureFile(const Picture &picture, const std::string &path) {
    const QString file = toQString(path);
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        savePictureSvg(picture, file);
    else if (suffix == QLatin1String("png"))
        savePicturePng(picture, file);
    else
        throw IoError(EINVAL, "A picture file ends in .png or .svg: " + path);
}

bool choosePrinter(QPrinter &printer, QPageLayout::Orientation orientation, QWidget *parent) {
    // Set before the dialog is built, so that it opens with this orientation; the user's choices
    // land in the caller's printer.
    printer.setPageOrientation(orientation);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    return dialog.exec() == QDialog::Accepted;
}

void printPicture(QPrinter &printer, const std::function<Picture(double, double)> &makePicture) {
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double width = 1400;
    // A page of 2800 by 1980 device pixels gives a height of 990 and a scale of 2, so one factor
    // fits both directions.
    const double height = width * page.height() / page.width();
    const Picture picture = makePicture(width, height);
    QPainter painter;
    if (!painter.begin(&printer)) throw IoError(EIO, "The printer cannot print");
    const double scale = page.width() / width;
    painter.scale(scale, scale);
    paintPicture(painter, picture);
    painter.end();
}

bool printPictureAsked(QWidget *parent, const std::function<Picture(double, double)> &makePicture) {
    QPrinter printer;
    if (!choosePrinter(printer, QPageLayout::Landscape, parent)) return false;
    printPicture(printer, makePicture);
    return true;
}

}  // namespace ondalis
