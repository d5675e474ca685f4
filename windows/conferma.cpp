/*
 * Asks a question with up to three answers, each button closing the dialog with its own result
 * code. The constructor builds the fixed layout, and FormActivate() applies the suite's colours
 * and font size at each showing, so changed settings appear the next time it opens.
 */
#include "conferma.h"

#include <QLabel>
#include <QPushButton>

#include "controlstyle.h"
#include "modalresult.h"
#include "rigoglob.h"
#include "tcolor.h"

TPromptyesnot::TPromptyesnot(QWidget *parent) : QDialog(parent) {
    setObjectName("Promptyesnot");
    setWindowTitle("Confirmation");
    resize(325, 123);

    Label1 = new QLabel("Label1", this);
    Label1->setObjectName("Label1");
    Label1->setFont(pixelfont(font().family(), 17, true));
    Label1->setWordWrap(true);
    Label1->setGeometry(8, 8, 309, 66);

    // One row per button, left to right; the pointer to the member lets the loop fill in the
    // public fields.
    const struct {
        QPushButton **button;
        const char *name;
        const char *caption;
        int left;
        int result;
    } buttons[] = {
        {&BitBtn1, "BitBtn1", "Ok", 8, mrOk},
        {&BitBtn3, "BitBtn3", "No", 125, mrNo},
        {&BitBtn2, "BitBtn2", "Cancel", 242, mrCancel},
    };
    for (const auto &b : buttons) {
        *b.button = new QPushButton(b.caption, this);
        (*b.button)->setObjectName(b.name);
        (*b.button)->setGeometry(b.left, 88, 75, 25);
        (*b.button)->setAutoDefault(false);
        // Copied by value because the click comes long after the constructor's table is gone.
        const int result = b.result;
        connect(*b.button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
    // With autoDefault off on all three, Enter goes to Ok even when another button has the focus.
    BitBtn1->setDefault(true);
}

void TPromptyesnot::FormActivate() {
    setbackcolor(this, tcolortoqcolor(rigoglob::windowcolor()));
    settextcolor(this, tcolortoqcolor(rigoglob::textcolor()));
    QFont f = font();
    f.setPointSize(rigoglob::fontsize());
    setFont(f);
    const QColor buttontext = tcolortoqcolor(rigoglob::buttontextcolor());
    for (QPushButton *b : {BitBtn1, BitBtn3, BitBtn2}) {
        // Set on the button's own palette, which takes precedence over the text colour inherited
        // from the window.
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, buttontext);
        b->setPalette(p);
    }
}

void TPromptyesnot::reject() {
    done(mrCancel);
}

void TPromptyesnot::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    FormActivate();
}
