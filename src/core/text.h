#pragma once

#include "core/stream.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrix::core {

std::string JoinLines(const StringList &lines, std::string_view separator);
// Splits at CR LF, CR or LF; a final line break adds no empty line.
StringList SplitLines(std::string_view text);

// The parts between separators, each trimmed; empty parts are left out.
StringList SplitAt(std::string_view text, char separator);

std::string Trim(std::string_view text);
bool IsBlank(std::string_view text);
// Upper case in the installation's code page, accented letters included.
std::string UpperCase(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);

// Drops leading and trailing blanks and turns each inner run of blanks into one `with`.
std::string ReplaceBlankRuns(std::string_view text, char with);

// Replaces every occurrence of placeholder, matched without regard to case, scanning left to
// right; the inserted text is not scanned again.
std::string ReplaceNoCase(std::string_view text, std::string_view placeholder, std::string_view replacement);

// The value of a hexadecimal digit of either case, or -1 for any other character.
int HexDigitValue(char c);

// A decimal integer with an optional sign and nothing else, within the 32-bit range; none otherwise.
std::optional<std::int32_t> ParseDecimal(std::string_view text);

} // namespace veltrix::core
