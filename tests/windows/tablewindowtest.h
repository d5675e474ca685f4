// Helpers of the table window tests: running a modal window with something to
// do inside it, answering the save prompt, clicking cells and headings of a
// grid, and reading a grid column.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "confirmdialog.h"
#include "gridmodeladapter.h"
#include "gridview.h"

namespace ondalis {

namespace tabletest {

using Cells = std::vector<std::string>;

// Runs a modal window and does something inside its message loop, with the
// window active (its shortcuts and focus work as for a user). A window that
// the action left open (a failed check) is closed with result 0.
inline int execWith(QDialog &dialog, std::function<void()> action) {
    QTimer::singleShot(0, &dialog, [&dialog, action] {
        [&] {
            QVERIFY(dialog.isVisible());
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            action();
        }();
        if (dialog.isVisible()) dialog.done(0);
    });
    return dialog.exec();
}

// Answers the next showing of the confirmation window with its button
// (okButton or noButton) and counts the showings.
class PromptAnswer : public QObject {
  public:
    PromptAnswer(ConfirmDialog &prompt, QPushButton *answer) : prompt_(prompt), answer_(answer) {
        prompt_.installEventFilter(this);
    }
    int shown = 0;
    QString question;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &prompt_ && event->type() == QEvent::Show) {
            ++shown;
            question = prompt_.questionLabel->text();
            QTimer::singleShot(0, answer_, [this] { answer_->click(); });
        }
        return false;
    }

  private:
    ConfirmDialog &prompt_;
    QPushButton *answer_;
};

inline Cells column(const GridView &g, int col) {
    Cells out;
    for (int r = 1; r < g.rowCount(); ++r) out.emplace_back(g.cell(col, r));
    return out;
}

// The centre of a data cell in the grid's viewport.
inline QPoint cellCentre(GridView &g, int col, int row) {
    const QRect r = g.cellRect(col, row);
    return g.viewport()->mapFrom(&g, r.center());
}

// A click on a data cell, scrolled into view first as a user would.
inline void clickCell(GridView &g, int col, int row) {
    const GridModel &m = g.grid();
    if (row >= m.fixedRows() && col >= m.fixedCols())
        g.scrollTo(g.model()->index(row - m.fixedRows(), col - m.fixedCols()));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, col, row));
}

inline void doubleClickCell(GridView &g, int col, int row) {
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, col, row));
}

// A click in the middle of a column's heading.
inline void clickHeading(GridView &g, int col) {
    QHeaderView *h = g.horizontalHeader();
    const int section = col - g.grid().fixedCols();
    const QPoint p(h->sectionViewportPosition(section) + h->sectionSize(section) / 2,
                   h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
}

// Shows a window and makes it the active one.
inline bool showActive(QWidget &w) {
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

}  // namespace tabletest

}  // namespace ondalis
