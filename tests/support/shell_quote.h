#pragma once

#include <string>

namespace veltrix::test {

// A text as one word of a shell command line.
inline std::string shellQuote(const std::string &text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace veltrix::test
