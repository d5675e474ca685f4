/*
 * A small titled notice that centres itself on the main window at each showing.
 */
#include "wait1.h"

#include <QLabel>

#include "controlstyle.h"
#include "formplace.h"

TSortwait::TSortwait(QWidget *parent) : QDialog(parent, Qt::Window) {
    setObjectName("Sortwait");
    setWindowTitle("Sorting");
    resize(191, 53);

    Label1 = new QLabel("Please Wait", this);
    Label1->setObjectName("Label1");
    Label1->setFont(pixelfont("Tahoma", 16, true, true));
    settextcolor(Label1, kMaroon);
    // Leaves 8 pixels on every side: 8 + 175 + 8 = 191 and 8 + 37 + 8 = 53.
    Label1->setGeometry(8, 8, 175, 37);
    Label1->setAlignment(Qt::AlignCenter);
}

void TSortwait::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    centreonmainform(this);
}
