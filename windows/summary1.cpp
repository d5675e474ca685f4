/*
 * Builds eight stacked labels and a timer, then lets window events drive them. Showing the window
 * centres it and calls FormActivate(), which starts the timer and refreshes the texts; the timeout
 * hides the window, and hiding stops the timer.
 */
#include "summary1.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

#include "controlstyle.h"
#include "formplace.h"
#include "handler.h"
#include "latin1.h"

Tsummary::Tsummary(QWidget *parent) : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName("summary");
    setWindowTitle("Summary");
    resize(260, 214);
    setFont(pixelfont("Tahoma", 11));

    // Top to bottom, in the order the window shows them.
    const struct {
        // Address of the member pointer, so the loop below can store each new label in its member.
        QLabel **label;
        const char *name;
        const char *caption;
    } labels[] = {
        {&Label1, "Label1", "Time"},          {&Label2, "Label2", "Language"},
        {&Label3, "Label3", "ITU"},           {&Label4, "Label4", "Class"},
        {&Label5, "Label5", "Most probable"}, {&Label8, "Label8", "Name"},
        {&Label6, "Label6", "Band"},          {&Label7, "Label7", "Locked"},
    };
    int top = 8;
    for (const auto &l : labels) {
        *l.label = new QLabel(l.caption, this);
        (*l.label)->setObjectName(l.name);
        (*l.label)->setGeometry(8, top, 244, 20);
        // Tops run 8, 33, 58 and so on; the eighth label starts at 8 + 7 * 25 = 183 and ends at
        // 203, inside the height of 214.
        top += 25;
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(3000);
    Timer1->setSingleShot(false);
    connect(Timer1, &QTimer::timeout, this, handler([this] { Timer1Timer(); }));
}

void Tsummary::FormActivate() {
    // Enabling a running timer does not restart it: the window hides three
    // seconds after the first of several quick showings.
    if (!Timer1->isActive()) Timer1->start();
    // Comes after the timer start, so the window also hides itself when no source is set.
    if (!source_) return;
    const SummaryTexts t = summarytexts(source_());
    Label1->setText(toQString(t.time));
    Label2->setText(toQString(t.language));
    Label3->setText(toQString(t.itu));
    Label4->setText(toQString(t.classlimit));
    Label5->setText(toQString(t.mostprobable));
    Label8->setText(toQString(t.name));
    Label6->setText(toQString(t.band));
    Label7->setText(toQString(t.locked));
}

void Tsummary::Timer1Timer() {
    // The timer repeats, so it has to be stopped by hand.
    Timer1->stop();
    hide();
}

void Tsummary::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    centreonmainform(this);
    FormActivate();
}

void Tsummary::hideEvent(QHideEvent *event) {
    // The timer runs only while the window is visible.
    Timer1->stop();
    QDialog::hideEvent(event);
}

bool Tsummary::event(QEvent *event) {
    // Becoming active again refreshes the texts. The visibility test keeps a hidden window from
    // starting the timer.
    if (event->type() == QEvent::WindowActivate && isVisible()) FormActivate();
    return QDialog::event(event);
}
