/*
 * A bare titled dialog that ends with mrCancel when it is dismissed.
 */
#include "services1.h"

#include "modalresult.h"

Tservices::Tservices(QWidget *parent) : QDialog(parent) {
    setObjectName("services");
    setWindowTitle("Services");
    resize(738, 285);
    setFont(QFont("Tahoma"));
}

void Tservices::reject() {
    done(mrCancel);
}
