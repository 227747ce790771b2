#pragma once

#include "platform/canvas.h"
#include "platform/invalidation.h"

#include <string>
#include <vector>

namespace veltrix::platform {

// One operation as it reached the device, with the drawing state in force.
struct RecordedOp
{
    enum class Kind
    {
        Line,
        Rectangle,
        RoundRect,
        Ellipse,
        FillRect,
        Pixel,
        Text,
        InvalidateRect,
        InvalidatePolygon,
        InvalidateAll
    };
    Kind kind;
    std::vector<Point> points; // line: from, to; figures: top-left, bottom-right; round rect adds the corner
    Pen pen;
    Brush brush;
    Font font;
    Colour colour = kBlack; // of a pixel
    std::string text;

    // "Kind x,y x,y ..." plus the text, for messages.
    std::string ToString() const;
};

// A canvas for tests: it draws nothing and logs every operation in device pixels. Text is
// measured with fixed device metrics so that sizes are exact and free of fonts.
class RecordingCanvas : public Canvas, public InvalidationTarget
{
public:
    std::vector<RecordedOp> ops;
    std::int32_t charWidth = 6;   // device pixels per character
    std::int32_t textHeight = 13; // device pixels
    int pixelsPerInch = 96;

    int PixelsPerInchX() const override { return pixelsPerInch; }
    int PixelsPerInchY() const override { return pixelsPerInch; }

    void InvalidateRect(const Rect &device) override;
    void InvalidatePolygon(const std::array<Point, 5> &device) override;
    void InvalidateAll() override;

    std::vector<const RecordedOp *> OpsOfKind(RecordedOp::Kind kind) const;
    std::vector<const RecordedOp *> TextsEqual(const std::string &text) const;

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
    RecordedOp &Record(RecordedOp::Kind kind, std::vector<Point> points);
};

} // namespace veltrix::platform
