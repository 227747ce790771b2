#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace veltrix::platform {

// Model text is single-byte Windows-1250; the drawing platform wants Unicode.
QString FromAnsi(std::string_view text);
// Back to Windows-1250; characters the code page lacks become '?'.
std::string ToAnsi(const QString &text);

} // namespace veltrix::platform
