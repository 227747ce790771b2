#pragma once

#include "platform/colour.h"

#include <QColor>

namespace veltrix::platform {

// A stored colour as Qt draws it (system colours in the classic desktop scheme).
QColor ToQColor(Colour colour);
// An explicit stored colour (0x00BBGGRR) from a chosen one.
Colour FromQColor(const QColor &colour);

} // namespace veltrix::platform
