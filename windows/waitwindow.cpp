#include "waitwindow.h"

#include <QLabel>

#include "controlstyle.h"
#include "formplace.h"

WaitWindow::WaitWindow(QWidget *parent) : QDialog(parent, Qt::Window) {
    setObjectName("Sortwait");
    setWindowTitle("Sorting");
    resize(191, 53);

    messageLabel = new QLabel("Please Wait", this);
    messageLabel->setObjectName("Label1");
    messageLabel->setFont(pixelFont("Tahoma", 16, true, true));
    setWidgetTextColor(messageLabel, kMaroon);
    messageLabel->setGeometry(8, 8, 175, 37);
    messageLabel->setAlignment(Qt::AlignCenter);
}

void WaitWindow::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    centreOnMainWindow(this);
}
