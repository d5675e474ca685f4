#include "storedcolor.h"

#include <QApplication>
#include <QPalette>

namespace ondalis {

namespace {
// The low byte of a system colour value is the index of the system colour.
QColor systemcolor(int index) {
    const QPalette pal = QApplication::palette();
    switch (index) {
        case 5:  // window background
            return pal.color(QPalette::Base);
        case 8:   // window text
        case 18:  // button text
            return pal.color(QPalette::WindowText);
        case 13:  // highlight
            return pal.color(QPalette::Highlight);
        case 14:  // highlighted text
            return pal.color(QPalette::HighlightedText);
        case 15:  // button face
        default:
            return pal.color(QPalette::Button);
    }
}
}  // namespace

QColor fromStoredColor(int32_t value) {
    if (value < 0) return systemcolor(value & 0xFF);
    const uint32_t v = static_cast<uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

int32_t toStoredColor(const QColor &color) {
    const QColor c = color.toRgb();
    return static_cast<int32_t>(static_cast<uint32_t>(c.red()) |
                                (static_cast<uint32_t>(c.green()) << 8) |
                                (static_cast<uint32_t>(c.blue()) << 16));
}

}  // namespace ondalis
