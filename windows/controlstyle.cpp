#include "controlstyle.h"

#include <QPalette>
#include <QWidget>

QFont pixelfont(const QString &family, int pixels, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void settextcolor(QWidget *w, const QColor &color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

void setbackcolor(QWidget *w, const QColor &color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QColor backcolor(const QWidget *w) {
    return w->palette().color(QPalette::Window);
}

QColor textcolor(const QWidget *w) {
    return w->palette().color(QPalette::WindowText);
}
