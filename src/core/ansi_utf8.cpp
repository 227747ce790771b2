#include "core/ansi_utf8.h"

#include "core/code_page.h"

#include <cstdint>

namespace veltrix::core {

std::string AnsiToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        // The code page leaves five bytes unassigned; as C1 controls no tool reading the script
        // would expect them.
        const bool unassigned = byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
        const std::uint16_t code = unassigned ? 0xFFFD : AnsiToUnicode(c);
        if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

} // namespace veltrix::core
