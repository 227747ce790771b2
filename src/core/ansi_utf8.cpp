/*
 * Converts text between the single-byte code page and UTF-8. One direction looks up each byte's
 * Unicode value and encodes it directly; the other decodes the whole text into UTF-16 units and
 * hands them to Utf16ToAnsi in one call. Neither direction reports an error: what cannot be
 * converted is replaced by a substitute character.
 */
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
        // A 16-bit code needs at most three bytes. For example 0xA3 is U+0141, which gives 0xC5
        // 0x81, while U+FFFD takes the longer form 0xEF 0xBF 0xBD.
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

std::string Utf8ToAnsi(std::string_view text)
{
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The leading bits tell the sequence length; 0 marks a byte that cannot start one, such as
        // a continuation byte.
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        // A sequence cut off by the end of the text fails here, before the loop below could read
        // past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        std::uint32_t code = length == 1   ? lead
                             : length == 2 ? lead & 0x1F
                             : length == 3 ? lead & 0x0F
                                           : lead & 0x07;
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Only one byte is skipped, so a good character after a broken lead survives: 0xC5 0x41
        // gives "?" and then "A".
        if (!valid) {
            units += u'?';
            ++i;
            continue;
        }
        // Anything beyond the basic plane has no byte in the code page.
        units += code > 0xFFFF ? u'?' : static_cast<char16_t>(code);
        i += static_cast<std::size_t>(length);
    }
    return Utf16ToAnsi(units);
}

} // namespace veltrix::core
