#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace veltrix::platform {

// Text in the system's own 8-bit encoding, as file names and messages outside the model are
// kept (the model's own text is Windows-1250, see ansi_text.h).
QString FromLocal(std::string_view text);
std::string ToLocal(const QString &text);

} // namespace veltrix::platform
