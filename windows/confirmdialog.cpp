#include "confirmdialog.h"

#include <QLabel>
#include <QPushButton>

#include "controlstyle.h"
#include "modalresult.h"
#include "settings/suitesettings.h"
#include "storedcolor.h"

namespace ondalis {

ConfirmDialog::ConfirmDialog(QWidget *parent) : QDialog(parent) {
    setObjectName("Promptyesnot");
    setWindowTitle("Confirmation");
    resize(325, 123);

    questionLabel = new QLabel("Label1", this);
    questionLabel->setObjectName("Label1");
    // A size set on the label itself outranks the window's, so the question stays at 17 pixels
    // when applyUserStyle() changes the dialog's font.
    questionLabel->setFont(pixelFont(font().family(), 17, true));
    questionLabel->setWordWrap(true);
    questionLabel->setGeometry(8, 8, 309, 66);

    const struct {
        QPushButton **button;
        const char *name;
        const char *caption;
        int left;
        int result;
    } buttons[] = {
        {&okButton, "BitBtn1", "Ok", 8, mrOk},
        {&noButton, "BitBtn3", "No", 125, mrNo},
        {&cancelButton, "BitBtn2", "Cancel", 242, mrCancel},
    };
    for (const auto &b : buttons) {
        *b.button = new QPushButton(b.caption, this);
        (*b.button)->setObjectName(b.name);
        (*b.button)->setGeometry(b.left, 88, 75, 25);
        (*b.button)->setAutoDefault(false);
        // The lambda keeps its own copy, since the table of buttons ends with the constructor.
        const int result = b.result;
        connect(*b.button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
    okButton->setDefault(true);
}

void ConfirmDialog::applyUserStyle() {
    // Gives the window's text colour to the buttons too, so their own colour is set on them
    // separately below.
    applySuiteLook(this, true);
    const QColor buttontext = fromStoredColor(SuiteSettings::buttonTextColor());
    for (QPushButton *b : {okButton, noButton, cancelButton}) {
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, buttontext);
        b->setPalette(p);
    }
}

bool ConfirmDialog::askSaveChanges() {
    questionLabel->setText("Save changes?");
    cancelButton->hide();
    // No (7) and a closed window (2) both differ from mrOk (1) and so give false.
    return exec() == mrOk;
}

void ConfirmDialog::reject() {
    done(mrCancel);
}

void ConfirmDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    applyUserStyle();
}

}  // namespace ondalis
