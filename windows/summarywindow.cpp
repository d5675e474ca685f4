#include "summarywindow.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

#include "controlstyle.h"
#include "formplace.h"
#include "handler.h"
#include "latin1.h"

namespace ondalis {

SummaryWindow::SummaryWindow(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName("summary");
    setWindowTitle("Summary");
    resize(260, 214);
    setFont(pixelFont("Tahoma", 11));

    // Top to bottom, in the order the window shows them.
    const struct {
        // Points at the member to fill, so one table drives creation, naming and placing. The
        // order of the rows is the order on screen: "Name" is sixth, at 8 + 5 * 25 = 133.
        QLabel **label;
        const char *name;
        const char *caption;
    } labels[] = {
        {&timeLabel, "Label1", "Time"},
        {&languageLabel, "Label2", "Language"},
        {&ituLabel, "Label3", "ITU"},
        {&classLabel, "Label4", "Class"},
        {&mostProbableLabel, "Label5", "Most probable"},
        {&nameLabel, "Label8", "Name"},
        {&bandLabel, "Label6", "Band"},
        {&lockedLabel, "Label7", "Locked"},
    };
    int top = 8;
    for (const auto &l : labels) {
        *l.label = new QLabel(l.caption, this);
        (*l.label)->setObjectName(l.name);
        (*l.label)->setGeometry(8, top, 244, 20);
        top += 25;
    }

    hideTimer = new QTimer(this);
    hideTimer->setObjectName("Timer1");
    hideTimer->setInterval(3000);
    hideTimer->setSingleShot(false);
    connect(hideTimer, &QTimer::timeout, this, handler([this] { hideOnTimeout(); }));
}

void SummaryWindow::onActivated() {
    // Enabling a running timer does not restart it: the window hides three
    // seconds after the first of several quick showings.
    if (!hideTimer->isActive()) hideTimer->start();
    if (!source_) return;
    // The source is called afresh on each activation, so the texts follow the settings of that
    // moment.
    const SummaryTexts t = summaryTexts(source_());
    timeLabel->setText(toQString(t.time));
    languageLabel->setText(toQString(t.language));
    ituLabel->setText(toQString(t.itu));
    classLabel->setText(toQString(t.classLimit));
    mostProbableLabel->setText(toQString(t.mostProbable));
    nameLabel->setText(toQString(t.name));
    bandLabel->setText(toQString(t.band));
    lockedLabel->setText(toQString(t.locked));
}

void SummaryWindow::hideOnTimeout() {
    hideTimer->stop();
    hide();
}

void SummaryWindow::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    centreOnMainWindow(this);
    onActivated();
}

void SummaryWindow::hideEvent(QHideEvent *event) {
    // The timer runs only while the window is visible.
    hideTimer->stop();
    QDialog::hideEvent(event);
}

bool SummaryWindow::event(QEvent *event) {
    // Activation of a window that is not visible is passed over, as it would start the timer with
    // nothing to hide.
    if (event->type() == QEvent::WindowActivate && isVisible()) onActivated();
    return QDialog::event(event);
}

}  // namespace ondalis
