#pragma once

#include <string>
#include <string_view>

namespace veltrix::core {

// Model text (Windows-1250 bytes) as UTF-8, for files read by tools that expect Unicode. The five
// bytes the code page leaves undefined become U+FFFD.
std::string AnsiToUtf8(std::string_view text);

// UTF-8 text (names and texts a database gives) in the model's code page; a character the code
// page cannot hold, and a byte that is no UTF-8, become "?".
std::string Utf8ToAnsi(std::string_view text);

} // namespace veltrix::core
