#include "errorreport.h"

#include <QMessageBox>
#include <QWidget>
#include <cstdio>

namespace {
std::function<void(const QString &)> &reporter() {
    static std::function<void(const QString &)> r;
    return r;
}
}  // namespace

void seterrorreporter(std::function<void(const QString &)> r) {
    reporter() = std::move(r);
}

void reporterror(const QString &text) {
    if (reporter()) {
        reporter()(text);
        return;
    }
    std::fprintf(stderr, "Ondalis: %s\n", text.toLocal8Bit().constData());
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), text);
}

void showmessage(const QString &text) {
    if (reporter()) {
        reporter()(text);
        return;
    }
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), text);
}

void reporterror(const std::exception &e) {
    // What the core raises holds Latin-1 bytes.
    reporterror(QString::fromLatin1(e.what()));
}

bool TApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reporterror(e);
    } catch (...) {
        reporterror(QStringLiteral("Unknown error"));
    }
    return false;
}
