#include "itucodepicker.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "anchors.h"
#include "base/programdir.h"
#include "base/textroutines.h"
#include "codes/itulist.h"
#include "codes/tableediting.h"
#include "controlstyle.h"
#include "gridview.h"
#include "handler.h"
#include "latin1.h"
#include "modalresult.h"
#include "searchplaceholder.h"

namespace ondalis {

ItuCodePicker::ItuCodePicker(QWidget *parent) : QDialog(parent) {
    setObjectName("ITUCodes");
    setWindowTitle("ITU Country codes");
    resize(645, 292);
    setFont(QFont("Tahoma"));

    countryGrid = new GridView(this);
    countryGrid->setObjectName("StringGrid1");
    countryGrid->setGeometry(8, 8, 629, 240);
    countryGrid->setDefaultRowHeight(16);
    setAnchors(countryGrid, kAnchorAll);

    okButton = new QPushButton("Ok", this);
    okButton->setObjectName("Button1");
    okButton->setToolTip("Accept the selected value");
    okButton->setGeometry(8, 258, 75, 25);
    cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("Button2");
    cancelButton->setGeometry(91, 258, 75, 25);
    for (QPushButton *b : {okButton, cancelButton}) {
        // A QDialog makes its push buttons auto-default, and Enter in the search box would then
        // press one of them.
        b->setAutoDefault(false);
        setAnchors(b, Anchors(Anchor::Left) | Anchor::Bottom);
    }

    searchEdit = new QLineEdit(kSearchPlaceholder, this);
    searchEdit->setObjectName("Edit1");
    searchEdit->setToolTip("Search a value in the field");
    searchEdit->setGeometry(420, 260, 150, 21);
    new SearchPlaceholder(searchEdit);
    searchNextButton = new QPushButton(this);
    searchNextButton->setObjectName("button3");
    searchNextButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    searchNextButton->setToolTip("Search for next");
    searchNextButton->setAutoDefault(false);
    searchNextButton->setGeometry(578, 258, 25, 25);

    connect(okButton, &QPushButton::clicked, this, handler([this] { acceptCode(); }));
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Connected after the box got its first text, so setting that text starts no search.
    connect(searchEdit, &QLineEdit::textChanged, this, handler([this] { searchFrom(0); }));
    connect(searchNextButton, &QPushButton::clicked, this,
            handler([this] { searchFrom(countryGrid->row() + 1); }));

    // The wrapped call runs at once: an exception from the load is reported instead of leaving the
    // constructor.
    handler([this] { loadItuList(countryGrid->grid(), programDir() + "itu.lst"); })();
    // The name column takes the grid's width less 64: 629 gives 565.
    countryGrid->setColWidth(1, countryGrid->width() - 64);
}

void ItuCodePicker::searchFrom(int row) {
    GridModel &grid = countryGrid->grid();
    const int found = findCountry(grid, toLatin1(searchEdit->text()), row);
    if (found < 0) return;
    grid.setTopRow(found);
    grid.setRow(found);
}

void ItuCodePicker::acceptCode() {
    const GridModel &grid = countryGrid->grid();
    chosenCode = cutToShortText(std::string(grid.cell(0, grid.row())));
    done(mrOk);
}

void ItuCodePicker::reject() {
    // QDialog's own reject() would close with 0, which is mrNone here.
    done(mrCancel);
}

void ItuCodePicker::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    applySuiteLook(this, false);
}

void ItuCodePicker::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    countryGrid->setColWidth(1, countryGrid->width() - 64);
}

}  // namespace ondalis
