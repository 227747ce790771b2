/*
 * Locale-light text helpers for ODBC names and values; number parsing reports failure as 0, the
 * same as a real zero.
 */
#include "reverse/odbc_text.h"

#include <cctype>
#include <charconv>

namespace veltrix::reverse {

std::string Trim(std::string_view text)
{
    // The unsigned comparison keeps bytes from 0x80 up, which a signed char would make smaller
    // than a blank.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return std::string(text);
}

std::string UpperCase(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::int32_t TextToInteger(std::string_view text)
{
    const std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    // std::from_chars does not accept a leading plus.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Trailing characters and overflow both give 0, so "12a" is not read as 12.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return value;
}

std::int32_t WholeNumberToInteger(std::string_view text)
{
    const std::string trimmed = Trim(text);
    const std::size_t point = trimmed.find('.');
    if (point == std::string::npos)
        return TextToInteger(trimmed);
    // "12.00" passes on "12" and "12." does too, while "12.50" and ".00" give 0.
    if (point == 0 || trimmed.find_first_not_of('0', point + 1) != std::string::npos)
        return 0;
    return TextToInteger(std::string_view(trimmed).substr(0, point));
}

} // namespace veltrix::reverse
