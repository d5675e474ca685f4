#include "searchwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "controlstyle.h"
#include "grid/gridsearch.h"
#include "handler.h"
#include "latin1.h"

namespace ondalis {

namespace {
constexpr int kWidth = 189;  // the window's own width
}

SearchWindow::SearchWindow(QWidget *parent) : QDialog(parent) {
    setObjectName("searchform");
    setWindowTitle("Search");
    resize(kWidth, 91);
    setFont(pixelFont("MS Sans Serif", 11));

    fieldLabel = new QLabel("Field", this);
    fieldLabel->setObjectName("Label2");
    fieldLabel->setGeometry(8, 8, 173, 14);
    searchTextEdit = new QLineEdit(this);
    searchTextEdit->setObjectName("Edit1");
    searchTextEdit->setGeometry(8, 24, 161, 21);
    notFoundLabel = new QLabel("Not found", this);
    notFoundLabel->setObjectName("Label1");
    notFoundLabel->setGeometry(8, 48, 161, 14);
    setWidgetTextColor(notFoundLabel, Qt::red);
    notFoundLabel->hide();

    // The table holds the addresses of the member pointers, so that the loop can create each
    // button and store it in its member.
    const struct {
        QPushButton **button;
        const char *name;
        const char *caption;
        int left, width;
    } buttons[] = {
        {&downOrDoButton, "BitBtn1", "Dwn", 8, 49},
        {&upOrUndoButton, "BitBtn2", "Up", 64, 49},
        {&doneButton, "BitBtn3", "Done", 120, 51},
    };
    for (const auto &b : buttons) {
        *b.button = new QPushButton(b.caption, this);
        (*b.button)->setObjectName(b.name);
        (*b.button)->setGeometry(b.left, 64, b.width, 25);
        (*b.button)->setAutoDefault(false);
    }
    connect(downOrDoButton, &QPushButton::clicked, this, handler([this] { searchDownOrDo(); }));
    connect(upOrUndoButton, &QPushButton::clicked, this, handler([this] { searchUpOrUndo(); }));
    connect(doneButton, &QPushButton::clicked, this, handler([this] { closeWindow(); }));
}

void SearchWindow::keepAbove(QWidget *owner) {
    // Changing the parent this way replaces the window flags and hides the widget, so it belongs
    // before show(). The owner then also deletes this window as its child.
    setParent(owner, Qt::Tool);
}

void SearchWindow::fitCaption() {
    // The title bar shows the caption with the program's name after it, in a
    // bold face, beside the window's icon and its buttons.
    constexpr int kTitleBarExtras = 140;
    QString shown = windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty()) shown += QString::fromUtf8(" \u2014 ") + program;
    // The measuring is done on a bold copy of the application font, which leaves the font of the
    // application itself unchanged.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(shown) + kTitleBarExtras;
    // The width starts from kWidth and not from the present width, so a shorter caption narrows
    // the window again. A caption 100 pixels wide needs 100 + 140 = 240 and gets that; one of 40
    // needs 180, and the window stays at 189.
    resize(std::max(kWidth, needed), height());
}

void SearchWindow::setMode(int mode) {
    mode_ = mode;
    relabel();
}

void SearchWindow::relabel() {
    // The rows are indexed by mode, so their order must follow the Mode enum: title, first button,
    // second button.
    static const char *const captions[][3] = {
        {"Search", "Dwn", "Up"}, {"Remove", "Do", "Undo"}, {"Extract", "Do", "Undo"}};
    const int m = (mode_ >= modeSearch && mode_ <= modeExtract) ? mode_ : modeSearch;
    setWindowTitle(captions[m][0]);
    // This has to follow setWindowTitle, because fitCaption() measures the title it reads back
    // from the window.
    fitCaption();
    downOrDoButton->setText(captions[m][1]);
    upOrUndoButton->setText(captions[m][2]);
}

void SearchWindow::onActivated() {
    relabel();
    // Without a grid the captions are still refreshed, but the field label and the search text
    // stay as they are.
    if (grid_ == nullptr) return;
    fieldLabel->setText("Field: " + toQString(grid_->cell(grid_->col(), 0)));
    searchTextEdit->setText(toQString(grid_->cell(grid_->col(), grid_->row())));
}

void SearchWindow::onClosing() {
    setMode(modeSearch);
}

// Dereferences grid_ without a check, which the two button methods make before they call it.
void SearchWindow::showRow(int row) {
    grid_->setTopRow(row);
    grid_->setRow(row);
    if (showRow_) showRow_(row);
}

void SearchWindow::searchDownOrDo() {
    const std::string text = toLatin1(searchTextEdit->text());
    if (text.empty() || grid_ == nullptr) return;
    notFoundLabel->hide();
    if (mode_ == modeSearch) {
        const int row = searchDown(*grid_, text);
        if (row >= 0)
            showRow(row);
        else
            notFoundLabel->show();
        return;
    }
    undoAvailable_ = true;
    backupGrid(*grid_, undoTable);
    compactGrid(*grid_, text, mode_ == modeRemove);
    if (rowsChanged_) rowsChanged_(false);
}

void SearchWindow::searchUpOrUndo() {
    if (grid_ == nullptr) return;
    if (mode_ == modeSearch) {
        const std::string text = toLatin1(searchTextEdit->text());
        if (text.empty()) return;
        notFoundLabel->hide();
        const int row = searchUp(*grid_, text);
        if (row >= 0)
            showRow(row);
        else
            notFoundLabel->show();
        return;
    }
    if (!undoAvailable_) return;
    restoreGrid(*grid_, undoTable);
    if (rowsChanged_) rowsChanged_(true);
}

void SearchWindow::closeWindow() {
    close();
}

void SearchWindow::reject() {
    onClosing();
    QDialog::reject();
}

void SearchWindow::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    onActivated();
}

void SearchWindow::closeEvent(QCloseEvent *event) {
    onClosing();
    QDialog::closeEvent(event);
}

bool SearchWindow::event(QEvent *event) {
    // Coming back to the window, for instance after a click on another cell, replaces the text in
    // the edit box with the cell that is now current. The event still goes on to QDialog, which
    // does its own work with it.
    if (event->type() == QEvent::WindowActivate && isVisible()) onActivated();
    return QDialog::event(event);
}

}  // namespace ondalis
