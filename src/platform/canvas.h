#pragma once

#include "platform/colour.h"
#include "platform/geometry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrix::platform {

enum class PenStyle : std::uint8_t
{
    Solid,
    Dash,
    DashDot,
    Dot
};
// Copy paints the pen colour; the others combine it with what is already there. A figure drawn
// twice with NotXor leaves the surface as it was.
enum class PenMode : std::uint8_t
{
    Copy,
    NotXor,
    Mask,
    MergeNotPen,
    MaskPenNot
};
enum class BrushStyle : std::uint8_t
{
    Solid,
    Clear
};

struct Pen
{
    Colour colour = kBlack;
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
    std::int32_t width = 1; // logical units; anything below one device pixel draws one pixel
    bool operator==(const Pen &) const = default;
};

struct Brush
{
    Colour colour = kWhite;
    BrushStyle style = BrushStyle::Solid;
    bool operator==(const Brush &) const = default;
};

enum FontStyle : std::uint8_t
{
    kBold = 1,
    kItalic = 2,
    kUnderline = 4,
    kStrikeOut = 8
};

struct Font
{
    std::string name = "Arial";
    std::int32_t height = 11; // character height in logical units
    std::uint8_t style = 0;   // FontStyle bits
    Colour colour = kBlack;
    bool operator==(const Font &) const = default;
};

// The character height of a font of the given point size on a surface of the given resolution.
std::int32_t FontHeightForPoints(std::int32_t points, int pixelsPerInch);

// Mapping modes: how logical units become device pixels.
enum MapMode : std::uint8_t
{
    kMapText = 1,        // one unit is one pixel
    kMapLoMetric = 2,    // 0.1 mm, y grows upwards
    kMapHiMetric = 3,    // 0.01 mm, y grows upwards
    kMapLoEnglish = 4,   // 0.01 inch, y grows upwards
    kMapHiEnglish = 5,   // 0.001 inch, y grows upwards
    kMapTwips = 6,       // 1/1440 inch, y grows upwards
    kMapAnisotropic = 8, // window extent maps onto viewport extent, each axis on its own
};

// A drawing surface. Callers set the pen, brush and font and draw in logical units of the
// current mapping; the surface maps every coordinate to device pixels (rounding halves to
// even) and hands the device figure to its implementation.
class Canvas
{
public:
    virtual ~Canvas() = default;

    Pen pen;
    Brush brush;
    Font font;

    void MoveTo(std::int32_t x, std::int32_t y);
    // A line from the current position, which it excludes its end point from, as the
    // platform's lines do; the end becomes the current position.
    void LineTo(std::int32_t x, std::int32_t y);
    // Outlined with the pen and filled with the brush.
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    void RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                   std::int32_t cornerWidth, std::int32_t cornerHeight);
    void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // The brush only, no outline.
    void FillRect(const Rect &rect);
    void SetPixel(std::int32_t x, std::int32_t y, Colour colour);
    // At the text's top-left corner; a solid brush fills the text cell first.
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text);
    std::int32_t TextWidth(std::string_view text);
    std::int32_t TextHeight(std::string_view text);

    void SetMapMode(int mode);
    void SetWindowExt(std::int32_t x, std::int32_t y);
    void SetViewportExt(std::int32_t x, std::int32_t y);
    int MapMode() const { return m_mapMode; }

    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;

    Point ToDevice(Point logical) const;

protected:
    struct DeviceSize
    {
        std::int32_t width = 0;
        std::int32_t height = 0;
    };

    // Device figures. Rectangles include left/top and exclude right/bottom.
    virtual void DeviceLine(Point from, Point to) = 0;
    virtual void DeviceRectangle(const Rect &rect) = 0;
    virtual void DeviceRoundRect(const Rect &rect, std::int32_t cornerWidth, std::int32_t cornerHeight) = 0;
    virtual void DeviceEllipse(const Rect &rect) = 0;
    virtual void DeviceFillRect(const Rect &rect) = 0;
    virtual void DevicePixel(Point at, Colour colour) = 0;
    virtual void DeviceText(Point at, std::string_view text) = 0;
    virtual DeviceSize DeviceTextSize(std::string_view text) = 0;

    // Sizes in logical units (pen width, font height) as device pixels, at least one.
    std::int32_t DeviceLengthX(std::int32_t length) const;
    std::int32_t DeviceLengthY(std::int32_t length) const;
    std::int32_t DevicePenWidth() const { return DeviceLengthX(pen.width); }
    std::int32_t DeviceFontHeight() const { return DeviceLengthY(font.height); }

private:
    double ScaleX() const;
    double ScaleY() const;
    Rect ToDevice(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const;

    Point m_position;
    int m_mapMode = kMapText;
    std::int32_t m_windowExtX = 1, m_windowExtY = 1;
    std::int32_t m_viewportExtX = 1, m_viewportExtY = 1;
};

} // namespace veltrix::platform
