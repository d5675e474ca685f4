// The result grid's painting, mouse and keyboard handling.
#include <QApplication>
#include <QLineEdit>

#include "forms.h"
#include "freqserver.h"
#include "latin1.h"
#include "main1.h"
#include "mygrid.h"
#include "resultcells.h"

namespace {
const QColor kCurrentCellBack(250, 231, 124);
const QColor kCurrentCellText(202, 0, 0);
const QColor kSilver(192, 192, 192);
const QColor kAqua(0, 255, 255);
}  // namespace

// Each cell is painted from the grid's current row and column at that moment. On the current row
// the text turns bold, with the current cell itself in its own colours and the rest on silver; row
// 0, the heading, is left out of this.
void TMainFormTN::Stringgrid1DrawCell(int col, int row, const QRect &, bool) {
    const std::string &text = Stringgrid1->Cells(col, row);
    if (row != 0 && row == Stringgrid1->Row()) {
        QFont bold = QApplication::font();
        bold.setBold(true);
        if (col == Stringgrid1->Col())
            Stringgrid1->paintcell(toQString(text), col, row, bold, kCurrentCellText,
                                   kCurrentCellBack);
        else
            Stringgrid1->paintcell(toQString(text), col, row, bold, Qt::black, kSilver);
    }
    // This test comes after the row highlight, so a frequency within the limits of Edit5 and Edit6
    // shows on aqua in the grid's normal font even on the current row.
    if (col == 1 && frequencyinlimits(text, toLatin1(Edit5->text()), toLatin1(Edit6->text())))
        Stringgrid1->paintcell(toQString(text), col, row, Stringgrid1->font(),
                               Stringgrid1->palette().color(QPalette::Text), kAqua);
}

void TMainFormTN::copytoclipboard(const std::string &text) {
    Edit4->setText(toQString(text));
    // QLineEdit copies only selected text, so without this the clipboard would keep its old
    // content; an empty text leaves it unchanged too.
    Edit4->selectAll();
    Edit4->copy();
}

void TMainFormTN::StringGrid1DblClick() {
    const MyGridModel &g = Stringgrid1->grid();
    const int row = g.Row();
    // 1. A connected receiver program is tuned to the row's frequency.
    if (haspeer()) {
        // This happens whichever column was clicked, and the column's own action below still
        // follows.
        Edit5->clear();
        Edit6->clear();
        sendtopeer(tuningmessage(g.Cells(1, row)));
    }
    // 2. By column.
    switch (g.Col()) {
        case 1: {
            copytoclipboard(clipboardfrequency(g.Cells(1, row)));
            break;
        }
        case 2: {
            const std::string station = g.Cells(2, row);
            Edit7->setText(toQString(station));
            Edit5->clear();
            Edit6->clear();
            copytoclipboard(station);
            break;
        }
        default:
            break;
    }
}

void TMainFormTN::Stringgrid1KeyDown(int key, Qt::KeyboardModifiers) {
    MyGridModel &g = Stringgrid1->grid();
    // Any key, not just the arrows, adds a row once column 1 of the last row is filled: with 5
    // rows and text in row 4, the count becomes 6.
    if (!g.Cells(1, g.RowCount() - 1).empty()) {
        GridUpdateBlock block(g);
        g.setRowCount(g.RowCount() + 1);
        g.numberrows(0);
    }
    switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // These keys can change the current row, and the highlight drawn by
            // Stringgrid1DrawCell depends on it.
            Stringgrid1->Repaint();
            break;
        default:
            break;
    }
}

void TMainFormTN::sortonheading(int col) {
    Stringgrid1->setUpdatesEnabled(false);
    try {
        sortResultColumn(Stringgrid1->grid(), sortDirections, col, &log);
    } catch (...) {
        // Updates must come back on before the exception leaves, or the grid would stay unpainted.
        Stringgrid1->setUpdatesEnabled(true);
        throw;
    }
    Stringgrid1->setUpdatesEnabled(true);
}

void TMainFormTN::StringGrid1MouseDown(Qt::MouseButton, const QPoint &pos) {
    int c = -1, r = -1;
    const bool oncell = Stringgrid1->MouseToCell(pos, c, r);
    Stringgrid1->Repaint();
    // A heading click only sorts; any other click, even one outside the cells, goes on to
    // searchcell.
    if (oncell && r == 0 && c >= 0 && c < kResultColumns) {
        sortonheading(c);
        return;
    }
    searchcell();
}

void TMainFormTN::Stringgrid1MouseWheelDown() {
    Stringgrid1->Repaint();
}

void TMainFormTN::Stringgrid1MouseWheelUp() {
    Stringgrid1->Repaint();
}

void TMainFormTN::Stringgrid1RowMoved(int, int) {
    // Row numbers follow position, so they are renewed after a move.
    Stringgrid1->grid().numberrows(0);
}
