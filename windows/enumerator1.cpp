/*
 * Sets up an empty top-level window titled "Objects".
 */
#include "enumerator1.h"

TEnumerator::TEnumerator(QWidget *parent) : QDialog(parent, Qt::Window) {
    setObjectName("Enumerator");
    setWindowTitle("Objects");
    resize(1315, 340);
    setFont(QFont("Tahoma"));
}
