/*
 * A frameless notice that stays on top and is centred on the main window at each showing.
 */
#include "waitmess1.h"

#include <QLabel>

#include "controlstyle.h"
#include "formplace.h"

TWaitmess::TWaitmess(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("Waitmess");
    resize(263, 47);

    Label1 = new QLabel("Please wait", this);
    Label1->setObjectName("Label1");
    Label1->setFont(pixelfont("Tahoma", 21, true, true));
    settextcolor(Label1, kMaroon);
    // Covers the whole 263 by 47 window, which has no title bar.
    Label1->setGeometry(0, 0, 263, 47);
    Label1->setAlignment(Qt::AlignCenter);
}

void TWaitmess::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    centreonmainform(this);
}
