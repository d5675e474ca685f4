#include "controlstyle.h"

#include <QPalette>
#include <QWidget>

#include "settings/suitesettings.h"
#include "storedcolor.h"

namespace ondalis {

QFont pixelFont(const QString &family, int pixels, bool bold, bool italic) {
    QFont font(family);
    // A pixel size is independent of screen resolution, unlike the point size used in
    // applySuiteLook().
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void setWidgetTextColor(QWidget *w, const QColor &color) {
    QPalette p = w->palette();
    // Labels, buttons and input fields draw their text with different palette roles, so all three
    // are set.
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

void setWidgetBackground(QWidget *w, const QColor &color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    // Without this a child widget would not paint its Window colour.
    w->setAutoFillBackground(true);
}

QColor widgetBackground(const QWidget *w) {
    return w->palette().color(QPalette::Window);
}

QColor widgetTextColor(const QWidget *w) {
    // Reading one role is enough, as setWidgetTextColor() gives all three the same colour.
    return w->palette().color(QPalette::WindowText);
}

void applySuiteLook(QWidget *window, bool withfontsize) {
    setWidgetBackground(window, fromStoredColor(SuiteSettings::windowColor()));
    setWidgetTextColor(window, fromStoredColor(SuiteSettings::textColor()));
    if (!withfontsize) return;
    // Starts from the window's present font, so family and style are kept and only the size
    // changes.
    QFont f = window->font();
    f.setPointSize(SuiteSettings::fontSize());
    window->setFont(f);
}

}  // namespace ondalis
