#include "aboutdialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "base/programdir.h"
#include "base/programinfo.h"
#include "controlstyle.h"
#include "formplace.h"
#include "handler.h"
#include "latin1.h"

namespace ondalis {

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("AboutBox");
    setWindowTitle("About");
    setFixedSize(367, 242);

    panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(8, 8, 351, 185);

    programIcon = new QLabel(panel);
    programIcon->setObjectName("ProgramIcon");
    programIcon->setGeometry(8, 8, 61, 61);
    programIcon->setScaledContents(true);

    productName = new QLabel("Ondalis", panel);
    productName->setObjectName("ProductName");
    productName->setFont(pixelFont("Times New Roman", 33, true, true));
    setWidgetTextColor(productName, kBlue);
    productName->setGeometry(88, 12, 250, 44);

    // The number comes from kProgramVersion, so the box needs no change of its own for a new
    // version.
    versionLabel =
        new QLabel(QStringLiteral("Version ") + QString::fromLatin1(kProgramVersion), panel);
    versionLabel->setObjectName("Version");
    QFont bold = versionLabel->font();
    bold.setBold(true);
    versionLabel->setFont(bold);
    setWidgetTextColor(versionLabel, kMaroon);
    versionLabel->setGeometry(88, 60, 250, 20);

    commentsLabel = new QLabel("Small database manager", panel);
    commentsLabel->setObjectName("Comments");
    commentsLabel->setFont(pixelFont("Times New Roman", 27));
    commentsLabel->setAlignment(Qt::AlignCenter);
    commentsLabel->setWordWrap(true);
    commentsLabel->setGeometry(8, 96, 335, 48);

    // Where the database, the settings and the code lists are kept.
    programDirLabel = new QLabel(panel);
    programDirLabel->setObjectName("ProgramDirectory");
    programDirLabel->setAlignment(Qt::AlignCenter);
    // Lets the user mark the path with the mouse and copy it. A shortened path is copied as shown,
    // with the gap in its middle.
    programDirLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    programDirLabel->setGeometry(8, 144, 335, 34);

    okButton = new QPushButton("OK", this);
    okButton->setObjectName("OKButton");
    okButton->setDefault(true);
    okButton->setGeometry(146, 205, 75, 25);
    connect(okButton, &QPushButton::clicked, this, handler([this] { dismiss(); }));
}

void AboutDialog::dismiss() {
    close();
}

void AboutDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) programIcon->setPixmap(icon.pixmap(61, 61));
    // A long path loses its middle; the tool tip holds it whole.
    const QString dir = toQString(programDir());
    // The label is 335 wide, so the path gets 331 pixels. The measure uses the label's own font
    // and covers the path alone, because the words before it stand on a line of their own.
    const QString shown = programDirLabel->fontMetrics().elidedText(dir, Qt::ElideMiddle,
                                                                    programDirLabel->width() - 4);
    programDirLabel->setText(QStringLiteral("Program directory:\n") + shown);
    programDirLabel->setToolTip(dir);
    centreOnScreen(this);
}

}  // namespace ondalis
