// Small helpers for the look of controls, so that a later change of colour (by
// the objects inspector, say) works through the palette like any other.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace ondalis {

// A font by family and pixel size, bold and italic as asked.
QFont pixelFont(const QString &family, int pixels, bool bold = false, bool italic = false);
// The text colour of a control.
void setWidgetTextColor(QWidget *w, const QColor &color);
// The background colour of a window or control, painted by the control itself.
void setWidgetBackground(QWidget *w, const QColor &color);
QColor widgetBackground(const QWidget *w);
QColor widgetTextColor(const QWidget *w);
// The suite's window colour and text colour on a window, and with withfontsize
// its font size too.
void applySuiteLook(QWidget *window, bool withfontsize);

inline const QColor kMaroon(128, 0, 0);
inline const QColor kBlue(0, 0, 255);

}  // namespace ondalis
