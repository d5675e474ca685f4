/*
 * Runs a small dialog on the current column of a grid it holds only by pointer: two buttons step
 * down or up through matches, or filter the rows and undo that, depending on mode_. Activation
 * copies the current cell into the edit box, and a click reads the text back as Latin-1 and hands
 * it to the grid functions. Filtering first copies the table into StringGridback, from which the
 * undo restores. Closing puts the mode back to search, so another mode has to be set before the
 * next show.
 */
#include "search1.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controlstyle.h"
#include "gridsearch.h"
#include "handler.h"
#include "latin1.h"

Tsearchform::Tsearchform(QWidget *parent) : QDialog(parent) {
    setObjectName("searchform");
    setWindowTitle("Search");
    resize(189, 91);
    setFont(pixelfont("MS Sans Serif", 11));

    Label2 = new QLabel("Field", this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(8, 8, 173, 14);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(8, 24, 161, 21);
    Label1 = new QLabel("Not found", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 48, 161, 14);
    settextcolor(Label1, Qt::red);
    Label1->hide();

    const struct {
        QPushButton **button;
        const char *name;
        const char *caption;
        int left, width;
    } buttons[] = {
        {&BitBtn1, "BitBtn1", "Dwn", 8, 49},
        {&BitBtn2, "BitBtn2", "Up", 64, 49},
        {&BitBtn3, "BitBtn3", "Done", 120, 51},
    };
    // Auto-default is switched off because a QDialog otherwise lets Enter in the edit box press
    // one of these buttons.
    for (const auto &b : buttons) {
        *b.button = new QPushButton(b.caption, this);
        (*b.button)->setObjectName(b.name);
        (*b.button)->setGeometry(b.left, 64, b.width, 25);
        (*b.button)->setAutoDefault(false);
    }
    connect(BitBtn1, &QPushButton::clicked, this, handler([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, handler([this] { BitBtn2Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, handler([this] { BitBtn3Click(); }));
}

void Tsearchform::setmode(int mode) {
    mode_ = mode;
    relabel();
}

void Tsearchform::relabel() {
    static const char *const captions[][3] = {
        {"Search", "Dwn", "Up"}, {"Remove", "Do", "Undo"}, {"Extract", "Do", "Undo"}};
    // A mode outside 0 to 2, such as 3, gets the Search captions; mode_ itself keeps its value.
    const int m = (mode_ >= modeSearch && mode_ <= modeExtract) ? mode_ : modeSearch;
    setWindowTitle(captions[m][0]);
    BitBtn1->setText(captions[m][1]);
    BitBtn2->setText(captions[m][2]);
}

void Tsearchform::FormActivate() {
    relabel();
    if (grid_ == nullptr) return;
    // Cells takes the column first, and row 0 holds the headings.
    Label2->setText("Field: " + toQString(grid_->Cells(grid_->Col(), 0)));
    Edit1->setText(toQString(grid_->Cells(grid_->Col(), grid_->Row())));
}

void Tsearchform::FormClose() {
    setmode(modeSearch);
}

void Tsearchform::showrow(int row) {
    grid_->setTopRow(row);
    grid_->setRow(row);
    if (showrow_) showrow_(row);
}

void Tsearchform::BitBtn1Click() {
    const std::string text = toLatin1(Edit1->text());
    if (text.empty() || grid_ == nullptr) return;
    Label1->hide();
    if (mode_ == modeSearch) {
        const int row = searchdown(*grid_, text);
        if (row >= 0)
            showrow(row);
        else
            Label1->show();
        return;
    }
    undoavailable_ = true;
    // The copy has to come before compactgrid, which changes the table itself. Each run replaces
    // the previous copy, so the undo goes back one step only.
    backupgrid(*grid_, StringGridback);
    compactgrid(*grid_, text, mode_ == modeRemove);
}

void Tsearchform::BitBtn2Click() {
    if (grid_ == nullptr) return;
    if (mode_ == modeSearch) {
        const std::string text = toLatin1(Edit1->text());
        if (text.empty()) return;
        Label1->hide();
        const int row = searchup(*grid_, text);
        if (row >= 0)
            showrow(row);
        else
            Label1->show();
        return;
    }
    // The flag stays set after an undo, so another click restores the same copy again.
    if (undoavailable_) restoregrid(*grid_, StringGridback);
}

void Tsearchform::BitBtn3Click() {
    close();
}

// Escape reaches a QDialog through reject(), so the mode is reset here as well as in closeEvent.
// Running both is harmless, since the reset just sets the same mode and captions again.
void Tsearchform::reject() {
    FormClose();
    QDialog::reject();
}

void Tsearchform::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    FormActivate();
}

void Tsearchform::closeEvent(QCloseEvent *event) {
    FormClose();
    QDialog::closeEvent(event);
}

bool Tsearchform::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate && isVisible()) FormActivate();
    return QDialog::event(event);
}
