#include "codetableeditor.h"

#include "modalresult.h"

CodeTableEditor::CodeTableEditor(QWidget *parent) : QDialog(parent) {
    setObjectName("services");
    setWindowTitle("Services");
    resize(738, 285);
    setFont(QFont("Tahoma"));
}

void CodeTableEditor::reject() {
    done(mrCancel);
}
