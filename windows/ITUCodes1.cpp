/*
 * Sets up an empty dialog in Tahoma; Escape and closing give mrCancel.
 */
#include "ITUCodes1.h"

#include "modalresult.h"

TITUCodes::TITUCodes(QWidget *parent) : QDialog(parent) {
    setObjectName("ITUCodes");
    setWindowTitle("ITU Country codes");
    resize(645, 292);
    setFont(QFont("Tahoma"));
}

void TITUCodes::reject() {
    done(mrCancel);
}
