#include "errorreport.h"

#include <QMessageBox>
#include <QWidget>
#include <cstdio>

namespace ondalis {

namespace {
// Built on first use, so it is ready even for a call made during static initialisation.
std::function<void(const QString &)> &reporter() {
    static std::function<void(const QString &)> r;
    return r;
}
}  // namespace

void setErrorReporter(std::function<void(const QString &)> r) {
    reporter() = std::move(r);
}

void reportError(const QString &text) {
    if (reporter()) {
        reporter()(text);
        return;
    }
    // Written first, since the box blocks until the user closes it.
    std::fprintf(stderr, "Ondalis: %s\n", text.toLocal8Bit().constData());
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), text);
}

void showMessage(const QString &text) {
    if (reporter()) {
        reporter()(text);
        return;
    }
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), text);
}

void reportError(const std::exception &e) {
    // What the core raises holds Latin-1 bytes.
    reportError(QString::fromLatin1(e.what()));
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportError(e);
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
    // After an exception the event counts as not handled.
    return false;
}

}  // namespace ondalis
