#include "rownumberwidth.h"

#include <QFontMetrics>
#include <algorithm>

#include "gridview.h"

namespace ondalis {

int rowNumberWidth(const GridView &grid, int designed) {
    // The widest number is the last one's (same digits) in a bold face: the
    // current row shows its number in bold. 2 pixels of margin either side.
    QFont bold = grid.font();
    bold.setBold(true);
    const QString last = QString::number(std::max(1, grid.rowCount() - 1));
    return std::max(designed, QFontMetrics(bold).horizontalAdvance(last) + 6);
}

}  // namespace ondalis
