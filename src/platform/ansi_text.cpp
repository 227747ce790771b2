#include "platform/ansi_text.h"

#include "core/code_page.h"

namespace veltrix::platform {

QString FromAnsi(std::string_view text)
{
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) {
        result.append(QChar(core::AnsiToUnicode(c)));
    }
    return result;
}

} // namespace veltrix::platform
