#pragma once

#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <optional>

namespace veltrix::platform {

// The canvas on a Qt paint device: an image, an SVG or PDF generator, later a widget or a
// printer. Devices without raster operations (SVG, PDF) draw the combining pen modes as the
// colour they give on a white surface.
class QPainterCanvas : public Canvas
{
public:
    explicit QPainterCanvas(QPaintDevice &device);
    ~QPainterCanvas() override;
    QPainterCanvas(const QPainterCanvas &) = delete;
    QPainterCanvas &operator=(const QPainterCanvas &) = delete;

    int PixelsPerInchX() const override { return m_device.logicalDpiX(); }
    int PixelsPerInchY() const override { return m_device.logicalDpiY(); }

    // False when the device could not be opened for painting (an unwritable file).
    bool Active() const { return m_painter.isActive(); }
    // Ends painting, which writes a file device out; false when that failed. The device can then
    // be saved; drawing afterwards does nothing.
    bool End();
    // The device point drawn at the top-left corner of the device from now on.
    void SetDeviceOrigin(Point origin);

protected:
    void DeviceLine(Point from, Point to) override;
    void DeviceRectangle(const Rect &rect) override;
    void DeviceRoundRect(const Rect &rect, std::int32_t cornerWidth, std::int32_t cornerHeight) override;
    void DeviceEllipse(const Rect &rect) override;
    void DeviceFillRect(const Rect &rect) override;
    void DevicePixel(Point at, Colour colour) override;
    void DeviceText(Point at, std::string_view text) override;
    DeviceSize DeviceTextSize(std::string_view text) override;

private:
    void UsePenAndBrush();
    void UsePlainCopy();
    const QFontMetrics &Metrics();

    QPaintDevice &m_device;
    QPainter m_painter;
    bool m_rasterOps = false;
    bool m_pixels = false; // a device of pixels (an image, the screen), not of vectors

    struct FontCache
    {
        std::string name;
        std::int32_t deviceHeight = 0;
        std::uint8_t style = 0;
        QFont font;
        std::optional<QFontMetrics> metrics;
    } m_font;
};

// Holds the image a canvas draws on; a base of ImageCanvas so that it exists before the painter.
struct ImageHolder
{
    explicit ImageHolder(QImage picture) : image(std::move(picture)) {}
    QImage image;
};

// A canvas on an image of its own, 96 pixels per inch.
class ImageCanvas : private ImageHolder, public QPainterCanvas
{
public:
    ImageCanvas(int width, int height, Colour background);
    using ImageHolder::image;
};

} // namespace veltrix::platform
