// Decimal numbers of the place files and settings, read the same everywhere
// whatever the locale.
#pragma once

#include <optional>
#include <string_view>

namespace ondalis {

// A signed decimal number ("-33.87", "+12", "151.") taking the whole text
// (blanks around it allowed); "." is the mark, and "," too when commaMark.
// none for anything else, for more than 24 characters and more than 18 digits.
std::optional<double> readDecimalText(std::string_view text, bool commaMark);

}  // namespace ondalis
