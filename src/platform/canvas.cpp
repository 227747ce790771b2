/*
 * Maps logical drawing coordinates to device pixels and passes the figures to the implementation's
 * Device functions. The scale is one to one, a fixed number of units per inch, or the ratio of the
 * two extents, which count in kMapAnisotropic alone. Text sizes go the other way, from pixels back
 * to logical units. Each call uses the mapping in force at that moment, so mode and extents are
 * set before drawing.
 */
#include "platform/canvas.h"

#include "platform/platform_error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace veltrix::platform {

namespace {

// Logical units per inch of the fixed mappings, 0 for the others.
double unitsPerInch(int mode)
{
    switch (mode) {
    case kMapLoMetric:
        return 254.0;
    case kMapHiMetric:
        return 2540.0;
    case kMapLoEnglish:
        return 100.0;
    case kMapHiEnglish:
        return 1000.0;
    case kMapTwips:
        return 1440.0;
    default:
        return 0.0;
    }
}

std::int32_t roundToDevice(double value)
{
    const double rounded = std::nearbyint(value);
    // The range test is negated so that NaN, which fails both comparisons, is refused as well;
    // converting such a value to an integer would be undefined.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        throw CanvasError("drawing coordinate out of range");
    return static_cast<std::int32_t>(rounded);
}

} // namespace

std::int32_t FontHeightForPoints(std::int32_t points, int pixelsPerInch)
{
    // 10 points at 96 pixels per inch give 13.33, so 13; lround takes halves away from zero,
    // unlike roundToDevice.
    return static_cast<std::int32_t>(std::lround(static_cast<double>(points) * pixelsPerInch / 72.0));
}

void Canvas::SetMapMode(int mode)
{
    // Tested before storing, so a refused mode, such as 7, leaves the current one in force.
    if (mode != kMapText && mode != kMapAnisotropic && unitsPerInch(mode) == 0.0)
        throw CanvasError("unsupported mapping mode " + std::to_string(mode));
    m_mapMode = mode;
}

void Canvas::SetWindowExt(std::int32_t x, std::int32_t y)
{
    m_windowExtX = x;
    m_windowExtY = y;
}

void Canvas::SetViewportExt(std::int32_t x, std::int32_t y)
{
    m_viewportExtX = x;
    m_viewportExtY = y;
}

double Canvas::ScaleX() const
{
    if (m_mapMode == kMapAnisotropic)
        return static_cast<double>(m_viewportExtX) / m_windowExtX;
    if (m_mapMode == kMapText)
        return 1.0;
    return PixelsPerInchX() / unitsPerInch(m_mapMode);
}

double Canvas::ScaleY() const
{
    if (m_mapMode == kMapAnisotropic)
        return static_cast<double>(m_viewportExtY) / m_windowExtY;
    if (m_mapMode == kMapText)
        return 1.0;
    // Negative because device y grows downwards: in kMapLoMetric at 96 pixels per inch, y 100
    // becomes -37.8, so -38.
    return -PixelsPerInchY() / unitsPerInch(m_mapMode);
}

Point Canvas::ToDevice(Point logical) const
{
    // Multiplying before dividing avoids rounding the ratio first: x 3 with extents 5 over 6 gives
    // exactly 2.5, which rounds to 2.
    if (m_mapMode == kMapAnisotropic)
        return {roundToDevice(static_cast<double>(logical.x) * m_viewportExtX / m_windowExtX),
                roundToDevice(static_cast<double>(logical.y) * m_viewportExtY / m_windowExtY)};
    return {roundToDevice(logical.x * ScaleX()), roundToDevice(logical.y * ScaleY())};
}

Rect Canvas::ToDevice(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const
{
    const Point a = ToDevice(Point{left, top});
    const Point b = ToDevice(Point{right, bottom});
    // A y axis growing upwards turns the figure over; devices want it the right way up.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::int32_t Canvas::DeviceLengthX(std::int32_t length) const
{
    return std::max(1, std::abs(roundToDevice(length * ScaleX())));
}

std::int32_t Canvas::DeviceLengthY(std::int32_t length) const
{
    // The absolute value drops the sign of an upward axis; a length that rounds to 0 still gives
    // one pixel.
    return std::max(1, std::abs(roundToDevice(length * ScaleY())));
}

void Canvas::MoveTo(std::int32_t x, std::int32_t y)
{
    m_position = {x, y};
}

void Canvas::LineTo(std::int32_t x, std::int32_t y)
{
    // The position is kept in logical units, so a mapping changed since MoveTo applies to the
    // start point too.
    DeviceLine(ToDevice(m_position), ToDevice(Point{x, y}));
    m_position = {x, y};
}

void Canvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    DeviceRectangle(ToDevice(left, top, right, bottom));
}

void Canvas::RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       std::int32_t cornerWidth, std::int32_t cornerHeight)
{
    DeviceRoundRect(ToDevice(left, top, right, bottom), std::abs(roundToDevice(cornerWidth * ScaleX())),
                    std::abs(roundToDevice(cornerHeight * ScaleY())));
}

void Canvas::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    DeviceEllipse(ToDevice(left, top, right, bottom));
}

void Canvas::FillRect(const Rect &rect)
{
    DeviceFillRect(ToDevice(rect.left, rect.top, rect.right, rect.bottom));
}

void Canvas::SetPixel(std::int32_t x, std::int32_t y, Colour colour)
{
    DevicePixel(ToDevice(Point{x, y}), colour);
}

void Canvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    DeviceText(ToDevice(Point{x, y}), text);
}

std::int32_t Canvas::TextWidth(std::string_view text)
{
    return roundToDevice(DeviceTextSize(text).width / std::abs(ScaleX()));
}

std::int32_t Canvas::TextHeight(std::string_view text)
{
    // ScaleY is negative in the upward modes; its absolute value keeps the height positive.
    return roundToDevice(DeviceTextSize(text).height / std::abs(ScaleY()));
}

} // namespace veltrix::platform
