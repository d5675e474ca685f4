// The character set of the user's terminal. The program keeps its texts in
// Latin-1; a terminal under a UTF-8 locale shows them only when they are
// written in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace ondalis {

// True when the locale of the environment (LC_ALL, LC_CTYPE, LANG) writes
// UTF-8. Sets the process's LC_CTYPE from the environment.
bool localeCharsetIsUtf8();

// Latin-1 text written in UTF-8 (every byte is the character of that code).
std::string latin1ToUtf8(std::string_view latin1);

// True when every byte is below 0x80: the text is then the same in Latin-1
// and in UTF-8.
bool isAscii(std::string_view text);

}  // namespace ondalis
