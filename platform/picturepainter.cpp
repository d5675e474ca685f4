#include "picturepainter.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <cerrno>
#include <string_view>

#include "base/atomicfile.h"
#include "base/errors.h"
#include "latin1.h"

namespace ondalis {

namespace {

QColor color(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

void paintItem(QPainter &p, const PictureRect &r) {
    // Width 0 is a cosmetic pen: the outline stays one device pixel wide however the painter is
    // scaled.
    p.setPen(r.outlined ? QPen(color(r.outline), 0) : QPen(Qt::NoPen));
    p.setBrush(color(r.fill));
    p.drawRect(QRectF(r.x, r.y, r.w, r.h));
}

void paintItem(QPainter &p, const PictureLine &l) {
    p.setPen(QPen(color(l.color), l.width));
    p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
}

void paintItem(QPainter &p, const PictureText &t) {
    QFont font(QString::fromLatin1(kPictureFont));
    font.setPixelSize(t.pixelSize);
    font.setBold(t.bold);
    p.setFont(font);
    p.setPen(color(t.color));
    const QString text = toQString(t.text);
    // Measured for the device painted on, whose resolution may differ from the screen's.
    const QFontMetricsF m(font, p.device());
    double x = t.x;
    if (t.anchor != TextAnchor::Left) {
        const double w = m.horizontalAdvance(text);
        // A text 30 wide at x = 100 starts at 85 when centred and at 70 when right-aligned.
        x -= t.anchor == TextAnchor::Center ? w / 2 : w;
    }
    // The text's middle (between ascent and descent) on y.
    p.drawText(QPointF(x, t.y + (m.ascent() - m.descent()) / 2), text);
}

void paintItem(QPainter &p, const PicturePath &path) {
    QPainterPath qp;
    qp.setFillRule(Qt::OddEvenFill);
    for (const auto &part : path.parts) {
        if (part.empty()) continue;
        qp.moveTo(part.front().x, part.front().y);
        for (std::size_t i = 1; i < part.size(); ++i) qp.lineTo(part[i].x, part[i].y);
        if (path.filled) qp.closeSubpath();
    }
    p.setPen(path.width > 0
                 ? QPen(color(path.color), path.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                 : QPen(Qt::NoPen));
    if (path.filled) {
        QColor fill = color(path.fill);
        fill.setAlphaF(static_cast<float>(path.opacity));
        p.setBrush(fill);
    } else {
        p.setBrush(Qt::NoBrush);
    }
    const bool smooth = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.drawPath(qp);
    p.setRenderHint(QPainter::Antialiasing, smooth);
}

}  // namespace

void paintPicture(QPainter &painter, const Picture &picture) {
    painter.save();
    painter.fillRect(QRectF(0, 0, picture.width, picture.height), color(picture.background));
    for (const PictureItem &item : picture.items)
        std::visit([&painter](const auto &i) { paintItem(painter, i); }, item);
    painter.restore();
}

QImage pictureImage(const Picture &picture) {
    // At least 1 by 1, because a painter cannot work on an empty image.
    QImage image(qMax(1, qRound(picture.width)), qMax(1, qRound(picture.height)),
                 QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPicture(p, picture);
    p.end();
    return image;
}

namespace {

// The bytes made in memory, then written whole.
void writePictureFile(const QString &path, const QByteArray &bytes) {
    writeFileAtomically(QFile::encodeName(path).toStdString(),
                        std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace

void savePicturePng(const Picture &picture, const QString &path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!pictureImage(picture).save(&buffer, "PNG"))
        throw IoError(EIO, "Cannot write " + QFile::encodeName(path).toStdString() +
                               ": the PNG picture could not be made");
    writePictureFile(path, bytes);
}

void savePictureSvg(const Picture &picture, const QString &path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    const QSize size(qRound(picture.width), qRound(picture.height));
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(toQString(picture.title));
    svg.setDescription(QStringLiteral("Ondalis"));
    QPainter p;
    if (!p.begin(&svg))
        throw IoError(EIO, "Cannot write " + QFile::encodeName(path).toStdString() +
                               ": the SVG picture could not be made");
    paintPicture(p, picture);
    p.end();
    writePictureFile(path, bytes);
}

}  // namespace ondalis
