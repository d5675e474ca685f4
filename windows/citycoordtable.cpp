#include "citycoordtable.h"

#include "modalresult.h"

CityCoordTable::CityCoordTable(QWidget *parent) : QDialog(parent) {
    setObjectName("Citycoordtable");
    setWindowTitle("Cities coordinates");
    resize(738, 285);
}

void CityCoordTable::reject() {
    done(mrCancel);
}
