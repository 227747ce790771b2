#pragma once

#include <QString>

#include <string_view>

namespace veltrix::platform {

// Model text is single-byte Windows-1250; the drawing platform wants Unicode.
QString FromAnsi(std::string_view text);

} // namespace veltrix::platform
