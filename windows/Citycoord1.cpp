/*
 * Sets up an empty resizable dialog in which Escape and closing give mrCancel.
 */
#include "Citycoord1.h"

#include "modalresult.h"

TCitycoordtable::TCitycoordtable(QWidget *parent) : QDialog(parent) {
    setObjectName("Citycoordtable");
    setWindowTitle("Cities coordinates");
    resize(738, 285);
}

void TCitycoordtable::reject() {
    done(mrCancel);
}
