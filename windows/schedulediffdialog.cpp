#include "schedulediffdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gridsearchbox.h"
#include "gridview.h"
#include "handler.h"
#include "latin1.h"
#include "modalresult.h"
#include "query/diffgrid.h"
#include "radiogroup.h"

namespace ondalis {

ScheduleDiffDialog::ScheduleDiffDialog(QWidget *parent) : QDialog(parent) {
    setObjectName("ScheduleChanges");
    setWindowTitle("What the import changes");
    resize(820, 480);

    countsLabel = new QLabel(this);
    countsLabel->setObjectName("ChangesCounts");
    shrinkLabel = new QLabel(this);
    shrinkLabel->setObjectName("ChangesShrink");
    shrinkLabel->setWordWrap(true);
    listGroup = new RadioGroup(QString(), {"Added", "Removed", "Moved"}, 3, this);
    listGroup->setObjectName("ChangesList");
    changesGrid = new GridView(this);
    changesGrid->setObjectName("ChangesGrid");
    search = new GridSearchBox(this, changesGrid);
    importButton = new QPushButton("Import", this);
    importButton->setObjectName("ChangesImport");
    cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("ChangesCancel");
    for (QPushButton *b : {importButton, cancelButton, search->findNextButton})
        b->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(countsLabel, 1);
    top->addWidget(listGroup);
    top->addWidget(search->searchEdit);
    top->addWidget(search->findNextButton);
    top->addWidget(search->modeGroup);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(importButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(shrinkLabel);
    layout->addWidget(changesGrid, 1);
    layout->addLayout(buttons);

    connect(listGroup, &RadioGroup::itemIndexChanged, this,
            guarded([this](int index) { showList(index); }));
    connect(changesGrid, &GridView::headingClicked, this,
            guarded([this](int col) { sortResultColumn(changesGrid->grid(), directions_, col); }));
    connect(importButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void ScheduleDiffDialog::showPreview(const ImportPreview &preview) {
    preview_ = preview;
    countsLabel->setText(toQString(diffCountsLine(preview_.diff)));
    shrinkLabel->setText(toQString(
        preview_.shrinkText.empty() ? std::string() : preview_.shrinkText + " Import it anyway?"));
    shrinkLabel->setVisible(!preview_.shrinkText.empty());
    if (listGroup->itemIndex() == 0)
        showList(0);
    else
        listGroup->setItemIndex(0);
}

void ScheduleDiffDialog::showList(int index) {
    GridModel &grid = changesGrid->grid();
    if (index == 2)
        fillMovedGrid(grid, preview_.diff.moved);
    else
        fillResultGrid(grid, index == 1 ? preview_.diff.removed : preview_.diff.added);
    directions_ = initialSortDirections();
    // The search mode of the group holds for the new list, and a text in the
    // box is looked for again.
    search->applySearchMode();
}

}  // namespace ondalis
