/*
 * Converts stored colours to QColor through ToRgb, and back by packing the channels.
 */
#include "platform/qt_colour.h"

namespace veltrix::platform {

QColor ToQColor(Colour colour)
{
    return QColor::fromRgb(ToRgb(colour));
}

Colour FromQColor(const QColor &colour)
{
    // Red (255, 0, 0) gives 0x000000FF and blue gives 0x00FF0000; alpha is dropped.
    return static_cast<Colour>(static_cast<std::uint32_t>(colour.blue()) << 16 |
                               static_cast<std::uint32_t>(colour.green()) << 8 |
                               static_cast<std::uint32_t>(colour.red()));
}

} // namespace veltrix::platform
