#include "colorsdialog.h"

#include <QColorDialog>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "controlstyle.h"
#include "handler.h"
#include "modalresult.h"
#include "storedcolor.h"

namespace ondalis {

void ColorSwatch::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    drawSwatch(this, painter, color_);
}

// A click counts on release, and only with the left button still inside the box, so dragging off
// the swatch before letting go cancels it.
void ColorSwatch::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void drawSwatch(ColorSwatch *box, QPainter &painter, const QColor &color) {
    const int w = box->width();
    const int h = box->height();
    painter.fillRect(0, 0, w, h, color);
    painter.setPen(Qt::black);
    // The far edges are at w - 1 and h - 1: in a box 25 wide the black line runs from 0 to 24 and
    // the white one from 1 to 23.
    painter.drawPolyline(QPolygon(
        {QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1), QPoint(0, 0)}));
    painter.setPen(Qt::white);
    painter.drawPolyline(QPolygon(
        {QPoint(1, 1), QPoint(w - 2, 1), QPoint(w - 2, h - 2), QPoint(1, h - 2), QPoint(1, 1)}));
}

ColorsDialog::ColorsDialog(QWidget *parent) : QDialog(parent) {
    setObjectName("colorstn");
    setWindowTitle("Colors");
    resize(231, 153);

    backgroundSwatch = new ColorSwatch(this);
    backgroundSwatch->setObjectName("PaintBox1");
    backgroundSwatch->setGeometry(16, 16, 25, 25);
    backgroundLabel = new QLabel("Background", this);
    backgroundLabel->setObjectName("Label1");
    backgroundLabel->setGeometry(52, 20, 120, 17);

    textSwatch = new ColorSwatch(this);
    textSwatch->setObjectName("PaintBox2");
    textSwatch->setGeometry(16, 56, 25, 25);
    textLabel = new QLabel("Text", this);
    textLabel->setObjectName("Label2");
    textLabel->setGeometry(52, 60, 120, 17);

    doneButton = new QPushButton("Done", this);
    doneButton->setObjectName("Button1");
    doneButton->setGeometry(16, 112, 75, 25);
    connect(doneButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("Button2");
    cancelButton->setGeometry(104, 112, 75, 25);
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });

    colorDialog = new QColorDialog(this);
    colorDialog->setObjectName("ColorDialog1");

    connect(backgroundSwatch, &ColorSwatch::clicked, this, handler([this] { chooseBackground(); }));
    connect(textSwatch, &ColorSwatch::clicked, this, handler([this] { chooseTextColor(); }));
    // A QLabel has no clicked signal, so label clicks are caught in eventFilter().
    backgroundLabel->installEventFilter(this);
    textLabel->installEventFilter(this);
}

void ColorsDialog::setBackgroundColor(int32_t color) {
    backgroundColor_ = color;
    setWidgetBackground(this, fromStoredColor(color));
}

void ColorsDialog::setTextColor(int32_t color) {
    textColor_ = color;
    setWidgetTextColor(this, fromStoredColor(color));
}

void ColorsDialog::takeSourceColors() {
    // Without a source the dialog keeps the colours it already holds, which start at 0; the
    // swatches are refreshed either way.
    if (source_) {
        const WindowColors colors = source_();
        setBackgroundColor(colors.background);
        setTextColor(colors.text);
    }
    updateSwatches();
}

void ColorsDialog::updateSwatches() {
    backgroundSwatch->setColor(fromStoredColor(backgroundColor_));
    textSwatch->setColor(fromStoredColor(textColor_));
}

// Writes to color only after the user confirms, so on false the caller's value is unchanged.
bool ColorsDialog::chooseColor(int32_t &color) {
    colorDialog->setCurrentColor(fromStoredColor(color));
    if (colorDialog->exec() != QDialog::Accepted) return false;
    color = toStoredColor(colorDialog->selectedColor());
    return true;
}

void ColorsDialog::chooseBackground() {
    // Works on a copy, so that the field changes through setBackgroundColor(), which recolours the
    // dialog as well.
    int32_t color = backgroundColor_;
    if (!chooseColor(color)) return;
    setBackgroundColor(color);
    updateSwatches();
}

void ColorsDialog::chooseTextColor() {
    int32_t color = textColor_;
    if (!chooseColor(color)) return;
    setTextColor(color);
    updateSwatches();
}

void ColorsDialog::reject() {
    // QDialog's own reject() would end with 0; this gives Esc the same result as the Cancel
    // button.
    done(mrCancel);
}

// Activation is taken from the showing only: returning from the colour dialog
// activates this window again, and must not bring back the main window's colours.
void ColorsDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    takeSourceColors();
}

void ColorsDialog::paintEvent(QPaintEvent *event) {
    QDialog::paintEvent(event);
    // Setting colours while painting does not cause endless repaints, because setColor() returns
    // early when the colour is unchanged.
    updateSwatches();
}

bool ColorsDialog::eventFilter(QObject *watched, QEvent *event) {
    // The event type is tested first, since the cast to QMouseEvent holds only for mouse events.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == backgroundLabel) handler([this] { chooseBackground(); })();
        if (watched == textLabel) handler([this] { chooseTextColor(); })();
    }
    // The click is passed on rather than swallowed, so the label still handles it.
    return QDialog::eventFilter(watched, event);
}

}  // namespace ondalis
