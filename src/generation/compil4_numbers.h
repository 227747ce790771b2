#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrix::gen {

// The shortest plain decimal text that reads back to the same value (7, 3.14, -0.5, 1200).
std::string FormatNumber(double value);

// The value itself when it is finite; otherwise the overflow or invalid-operation error of what.
double Checked(double value, std::string_view what);

// x truncated toward zero, which must lie in low..high (the range error of what otherwise).
std::int64_t TruncatedInRange(double x, std::int64_t low, std::int64_t high, std::string_view what);

// x truncated toward zero and kept within +-2^53, for character positions and counts, whose
// out-of-range values mean "before the start" or "past the end".
std::int64_t TruncatedClamped(double x);

} // namespace veltrix::gen
