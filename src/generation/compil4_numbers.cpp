#include "generation/compil4_numbers.h"

#include "generation/compil4_errors.h"

#include <charconv>
#include <cmath>

namespace veltrix::gen {

std::string FormatNumber(double value)
{
    if (value == 0)
        return "0"; // also for -0, which the language cannot write
    // Room for the longest shortest fixed forms: 309 integer digits, or 323 zeros after the point.
    char buffer[400];
    char *end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}

double Checked(double value, std::string_view what)
{
    if (std::isnan(value))
        throw ECalcError("Invalid floating-point operation in " + std::string(what));
    if (std::isinf(value))
        throw ECalcError("Floating-point overflow in " + std::string(what));
    return value;
}

std::int64_t TruncatedInRange(double x, std::int64_t low, std::int64_t high, std::string_view what)
{
    const double t = std::trunc(x);
    // t is whole, so t < high + 1 means t <= high, also for 2^63 - 1, which no double holds.
    if (!(t >= static_cast<double>(low) && t < static_cast<double>(high) + 1.0))
        throw ECalcError("Range error in " + std::string(what) + ": " + FormatNumber(x) + " is outside " +
                         std::to_string(low) + ".." + std::to_string(high));
    return static_cast<std::int64_t>(t);
}

std::int64_t TruncatedClamped(double x)
{
    constexpr double kLimit = 9007199254740992.0; // 2^53
    return static_cast<std::int64_t>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, x))));
}

} // namespace veltrix::gen
