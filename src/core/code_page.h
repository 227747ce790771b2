#pragma once

#include <string>
#include <string_view>

namespace veltrix::core {

// The program's text is single-byte Windows-1250 (names, comments, every model text); these
// convert it at the edges where Unicode comes in or goes out.

// The Unicode character of one Windows-1250 byte; the five unassigned bytes keep their own value.
char16_t AnsiToUnicode(char byte);

// UTF-16 text in Windows-1250; a character the code page cannot hold becomes "?", and so does a
// surrogate pair or an unpaired surrogate.
std::string Utf16ToAnsi(std::u16string_view text);

} // namespace veltrix::core
