#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace veltrix::platform {

// Model text is single-byte Windows-1250; the drawing platform wants Unicode.
QString FromAnsi(std::string_view text);
// Back to Windows-1250; a character the code page lacks becomes '?'.
std::string ToAnsi(const QString &text);

} // namespace veltrix::platform
