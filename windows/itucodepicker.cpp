#include "itucodepicker.h"

#include "modalresult.h"

ItuCodePicker::ItuCodePicker(QWidget *parent) : QDialog(parent) {
    setObjectName("ITUCodes");
    setWindowTitle("ITU Country codes");
    resize(645, 292);
    setFont(QFont("Tahoma"));
}

void ItuCodePicker::reject() {
    done(mrCancel);
}
