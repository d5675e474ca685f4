/*
 * Sets up an empty window with its name, caption, size and font.
 */
#include "objectsinspector.h"

ObjectsInspector::ObjectsInspector(QWidget *parent) : QDialog(parent, Qt::Window) {
    setObjectName("Enumerator");
    setWindowTitle("Objects");
    resize(1315, 340);
    setFont(QFont("Tahoma"));
}
