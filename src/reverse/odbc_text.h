#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrix::reverse {

// The text without the blanks and control characters at both ends.
std::string Trim(std::string_view text);

// The text with its ASCII letters upper-cased.
std::string UpperCase(std::string_view text);

// The text as a whole as a 32-bit integer (blanks around it allowed), or 0 when it is not one.
std::int32_t TextToInteger(std::string_view text);

// As TextToInteger, also taking a whole number written with a zero fraction ("12.00"), as drivers
// write NUMERIC and DOUBLE values; 0 for any other text.
std::int32_t WholeNumberToInteger(std::string_view text);

} // namespace veltrix::reverse
