/*
 * Builds an about box of fixed size in code, with a sunken panel for the icon and texts and an OK
 * button below it. The constructor places everything but the icon; showEvent fills that in and
 * centres the box each time it is shown. Every widget has a parent, so the dialog deletes them
 * all.
 */
#include "ABOUT2.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "controlstyle.h"
#include "formplace.h"
#include "handler.h"

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("AboutBox");
    setWindowTitle("About");
    setFixedSize(367, 242);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(8, 8, 351, 185);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(8, 8, 61, 61);
    ProgramIcon->setScaledContents(true);

    ProductName = new QLabel("Ondalis", Panel1);
    ProductName->setObjectName("ProductName");
    ProductName->setFont(pixelfont("Times New Roman", 33, true, true));
    settextcolor(ProductName, kBlue);
    ProductName->setGeometry(88, 12, 250, 44);

    Version = new QLabel("Version 3.7", Panel1);
    Version->setObjectName("Version");
    // A changed copy of the label's own font keeps its family and size.
    QFont bold = Version->font();
    bold.setBold(true);
    Version->setFont(bold);
    settextcolor(Version, kMaroon);
    Version->setGeometry(88, 60, 250, 20);

    Comments = new QLabel("Small database manager", Panel1);
    Comments->setObjectName("Comments");
    Comments->setFont(pixelfont("Times New Roman", 27));
    Comments->setAlignment(Qt::AlignCenter);
    Comments->setWordWrap(true);
    Comments->setGeometry(8, 96, 335, 80);

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    OKButton->setGeometry(146, 205, 75, 25);
    connect(OKButton, &QPushButton::clicked, this, handler([this] { OKButtonClick(); }));
}

void TAboutBox::OKButtonClick() {
    close();
}

void TAboutBox::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    const QIcon icon = QApplication::windowIcon();
    // The icon is read at show time, so one set after construction still appears. With no
    // application icon the label keeps what it had.
    if (!icon.isNull()) ProgramIcon->setPixmap(icon.pixmap(61, 61));
    centreonscreen(this);
}
