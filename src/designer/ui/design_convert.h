/*
 * Converts colours and fonts between the model's form and Qt's. Values that the other side cannot
 * use, such as a font size of zero, are replaced on the way.
 */
#pragma once

#include "core/stream.h"
#include "platform/ansi_text.h"
#include "platform/colour.h"

#include <QColor>
#include <QFont>

#include <algorithm>

// Model colours and fonts as Qt's, and back.
inline QColor ToQColor(veltrix::platform::Colour colour)
{
    const std::uint32_t rgb = veltrix::platform::ToRgb(colour);
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

inline veltrix::platform::Colour FromQColor(const QColor &colour)
{
    // Red goes in the lowest byte: pure red gives 255, pure blue 0xFF0000.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

inline veltrix::core::TFont ToModelFont(const QFont &font)
{
    veltrix::core::TFont converted;
    converted.name = font.family().toStdString();
    // pointSize is -1 for a font sized in pixels; it is stored as 1.
    converted.size = std::max(1, font.pointSize());
    // One bit for each style: bold and underlined gives 1 + 4 = 5.
    converted.style = static_cast<std::uint8_t>((font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) |
                                                (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0));
    return converted;
}

inline QFont ToQFont(const veltrix::core::TFont &font)
{
    QFont converted(veltrix::platform::FromAnsi(font.name), font.size > 0 ? font.size : 8);
    converted.setBold(font.style & 1);
    converted.setItalic(font.style & 2);
    converted.setUnderline(font.style & 4);
    converted.setStrikeOut(font.style & 8);
    return converted;
}
