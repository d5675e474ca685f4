/*
 * Builds a small frameless, always-on-top window whose one label fills it, and centres it on the
 * main window whenever it is shown.
 */
#include "importwaitwindow.h"

#include <QLabel>

#include "controlstyle.h"
#include "formplace.h"

ImportWaitWindow::ImportWaitWindow(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("Waitmess");
    resize(263, 47);

    messageLabel = new QLabel("Please wait", this);
    messageLabel->setObjectName("Label1");
    messageLabel->setFont(pixelFont("Tahoma", 21, true, true));
    setWidgetTextColor(messageLabel, kMaroon);
    messageLabel->setGeometry(0, 0, 263, 47);
    messageLabel->setAlignment(Qt::AlignCenter);
}

void ImportWaitWindow::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Done at show time, so the position follows where the main window is now.
    centreOnMainWindow(this);
}
