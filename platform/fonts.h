// The fonts the windows ask for by name ("MS Sans Serif", "Tahoma") are not on
// a Linux desktop; Qt is told which installed face stands in for each, so the
// controls keep their designed widths. Call once after the application exists.
#pragma once

namespace ondalis {

void installFontSubstitutes();

}  // namespace ondalis
