// Input through the X server as a user gives it: xdotool moves the pointer,
// clicks and types, and the events reach the windows the way a user's do,
// through the window manager, the activation and the keyboard focus.
#pragma once

#include <QList>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace ondalis {

namespace xdotool {

inline bool run(const QStringList &args) {
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

// The screen point of a place in a widget (its centre when none is given).
inline QPoint screenPoint(const QWidget *w, QPoint at = {-1, -1}) {
    if (at == QPoint(-1, -1)) at = w->rect().center();
    return w->mapToGlobal(at);
}

inline bool moveTo(QPoint p) {
    return run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                QString::number(p.y())});
}

// A left click on the widget; the test's event loop then takes the events in.
inline bool click(const QWidget *w, QPoint at = {-1, -1}) {
    if (!moveTo(screenPoint(w, at))) return false;
    const bool ok = run({QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(150);
    return ok;
}

inline bool type(const QString &text) {
    const bool ok =
        run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    QTest::qWait(150);
    return ok;
}

// Keys by name, as xdotool knows them ("Return", "ctrl+t").
inline bool key(const QString &keys) {
    const bool ok = run({QStringLiteral("key"), keys});
    QTest::qWait(150);
    return ok;
}

// The top-level windows the window manager manages, from the bottom of the
// stack to its top (_NET_CLIENT_LIST_STACKING, read with xprop).
inline QList<quint64> stackingOrder() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<quint64> ids;
    if (!xprop.waitForFinished(5000)) return ids;
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    const qsizetype hash = out.indexOf(QLatin1Char('#'));
    if (hash < 0) return ids;
    for (const QString &id : out.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.append(id.trimmed().toULongLong(nullptr, 16));
    return ids;
}

}  // namespace xdotool

}  // namespace ondalis
