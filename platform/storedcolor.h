// Colours as the settings files keep them: a 32-bit value that is either a
// system colour (negative, such as the button face -16777201) or 0x00BBGGRR.
#pragma once

#include <QColor>
#include <cstdint>

namespace ondalis {

// The QColor a stored colour value stands for; system colours come from the
// application's palette.
QColor fromStoredColor(int32_t value);
// The stored value of a colour (always 0x00BBGGRR).
int32_t toStoredColor(const QColor &color);

}  // namespace ondalis
