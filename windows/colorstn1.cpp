/*
 * Runs a small modal chooser for two colours, held as stored integers and turned into QColor only
 * for display. FormActivate() fills the two fields from the source callback at each showing, and
 * FormPaint() copies them to the paint boxes. The click handlers go through choosecolor(), then
 * the setter, then FormPaint(), so field, dialog palette and box stay in step. The caller takes
 * the result from the fields once the dialog ends with mrOk.
 */
#include "colorstn1.h"

#include <QColorDialog>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "controlstyle.h"
#include "handler.h"
#include "modalresult.h"
#include "tcolor.h"

void TPaintBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    drawswatch(this, painter, color_);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent *event) {
    // Qt sends the release to the widget that was pressed even if the pointer has left it, hence
    // the test against rect().
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void drawswatch(TPaintBox *box, QPainter &painter, const QColor &color) {
    const int w = box->width();
    const int h = box->height();
    painter.fillRect(0, 0, w, h, color);
    painter.setPen(Qt::black);
    // Five points close the outline, and the last pixel of a side is w - 1 or h - 1; the white
    // frame below is inset by one on all sides, 1 to 23 in a box of 25.
    painter.drawPolyline(QPolygon(
        {QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1), QPoint(0, 0)}));
    painter.setPen(Qt::white);
    painter.drawPolyline(QPolygon(
        {QPoint(1, 1), QPoint(w - 2, 1), QPoint(w - 2, h - 2), QPoint(1, h - 2), QPoint(1, 1)}));
}

Tcolorstn::Tcolorstn(QWidget *parent) : QDialog(parent) {
    setObjectName("colorstn");
    setWindowTitle("Colors");
    resize(231, 153);

    PaintBox1 = new TPaintBox(this);
    PaintBox1->setObjectName("PaintBox1");
    PaintBox1->setGeometry(16, 16, 25, 25);
    Label1 = new QLabel("Background", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(52, 20, 120, 17);

    PaintBox2 = new TPaintBox(this);
    PaintBox2->setObjectName("PaintBox2");
    PaintBox2->setGeometry(16, 56, 25, 25);
    Label2 = new QLabel("Text", this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(52, 60, 120, 17);

    Button1 = new QPushButton("Done", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(16, 112, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(104, 112, 75, 25);
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName("ColorDialog1");

    connect(PaintBox1, &TPaintBox::clicked, this, handler([this] { PaintBox1Click(); }));
    connect(PaintBox2, &TPaintBox::clicked, this, handler([this] { PaintBox2Click(); }));
    // Labels send no click signal of their own; the filter makes them act like the boxes beside
    // them.
    Label1->installEventFilter(this);
    Label2->installEventFilter(this);
}

void Tcolorstn::setColor(int32_t color) {
    color_ = color;
    setbackcolor(this, tcolortoqcolor(color));
}

void Tcolorstn::setFontColor(int32_t color) {
    fontcolor_ = color;
    settextcolor(this, tcolortoqcolor(color));
}

void Tcolorstn::FormActivate() {
    // With no source set, the present fields stay as they are and are just shown again.
    if (source_) {
        const FormColors colors = source_();
        setColor(colors.color);
        setFontColor(colors.fontcolor);
    }
    FormPaint();
}

void Tcolorstn::FormPaint() {
    PaintBox1->setcolor(tcolortoqcolor(color_));
    PaintBox2->setcolor(tcolortoqcolor(fontcolor_));
}

bool Tcolorstn::choosecolor(int32_t &color) {
    ColorDialog1->setCurrentColor(tcolortoqcolor(color));
    // Leaving here on cancel keeps color as the caller passed it.
    if (ColorDialog1->exec() != QDialog::Accepted) return false;
    color = qcolortotcolor(ColorDialog1->selectedColor());
    return true;
}

void Tcolorstn::PaintBox1Click() {
    int32_t color = color_;
    // A cancelled choice skips the setter, so neither the field nor the preview changes.
    if (!choosecolor(color)) return;
    setColor(color);
    FormPaint();
}

void Tcolorstn::PaintBox2Click() {
    int32_t color = fontcolor_;
    if (!choosecolor(color)) return;
    setFontColor(color);
    FormPaint();
}

void Tcolorstn::reject() {
    // Ends with mrCancel instead of QDialog's 0, so Esc and the Cancel button look the same to the
    // caller.
    done(mrCancel);
}

// Activation is taken from the showing only: returning from the colour dialog
// activates this window again, and must not bring back the main window's colours.
void Tcolorstn::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    FormActivate();
}

void Tcolorstn::paintEvent(QPaintEvent *event) {
    QDialog::paintEvent(event);
    // Safe to call from painting: setcolor() asks for a repaint only when the colour differs, so
    // the boxes settle at once.
    FormPaint();
}

bool Tcolorstn::eventFilter(QObject *watched, QEvent *event) {
    // Both conditions are needed in this order, because the event may be treated as a mouse event
    // only once its type is known.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Label1) handler([this] { PaintBox1Click(); })();
        if (watched == Label2) handler([this] { PaintBox2Click(); })();
    }
    // The base class gets the event too, so the labels keep their normal handling.
    return QDialog::eventFilter(watched, event);
}
