/*
 * Converts text between single-byte strings and the UTF-16 of QString.
 */
#include "platform/ansi_text.h"

#include "core/code_page.h"

namespace veltrix::platform {

QString FromAnsi(std::string_view text)
{
    QString result;
    // One byte becomes one UTF-16 unit, so the final length is known beforehand.
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text)
        result.append(QChar(core::AnsiToUnicode(c)));
    return result;
}

std::string ToAnsi(const QString &text)
{
    return core::Utf16ToAnsi(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                                 static_cast<std::size_t>(text.size())));
}

} // namespace veltrix::platform
