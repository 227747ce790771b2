/*
 * Turns drawing and invalidation calls into entries of one list, in call order, so that both kinds
 * can be checked in sequence. They pass through Record, which stores the current pen, brush and
 * font with the entry; pixel and text then fill in their own field through the reference it
 * returns. Measuring text records nothing. The queries return pointers into the list, which
 * recording another operation can invalidate.
 */
#include "platform/recording_canvas.h"

namespace veltrix::platform {

namespace {

const char *kindName(RecordedOp::Kind kind)
{
    switch (kind) {
    case RecordedOp::Kind::Line:
        return "Line";
    case RecordedOp::Kind::Rectangle:
        return "Rectangle";
    case RecordedOp::Kind::RoundRect:
        return "RoundRect";
    case RecordedOp::Kind::Ellipse:
        return "Ellipse";
    case RecordedOp::Kind::FillRect:
        return "FillRect";
    case RecordedOp::Kind::Pixel:
        return "Pixel";
    case RecordedOp::Kind::Text:
        return "Text";
    case RecordedOp::Kind::InvalidateRect:
        return "InvalidateRect";
    case RecordedOp::Kind::InvalidatePolygon:
        return "InvalidatePolygon";
    case RecordedOp::Kind::InvalidateAll:
        return "InvalidateAll";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

} // namespace

std::string RecordedOp::ToString() const
{
    std::string result = kindName(kind);
    for (const Point &p : points)
        result += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    if (kind == Kind::Text)
        result += " \"" + text + "\"";
    return result;
}

RecordedOp &RecordingCanvas::Record(RecordedOp::Kind kind, std::vector<Point> points)
{
    // Colour and text start as black and empty. The reference returned must be used before the
    // next push_back, which may move the entries.
    ops.push_back(RecordedOp{kind, std::move(points), pen, brush, font, kBlack, {}});
    return ops.back();
}

void RecordingCanvas::DeviceLine(Point from, Point to)
{
    // Nothing is filtered: a line without length is logged as it came.
    Record(RecordedOp::Kind::Line, {from, to});
}

void RecordingCanvas::DeviceRectangle(const Rect &rect)
{
    Record(RecordedOp::Kind::Rectangle, {{rect.left, rect.top}, {rect.right, rect.bottom}});
}

void RecordingCanvas::DeviceRoundRect(const Rect &rect, std::int32_t cornerWidth, std::int32_t cornerHeight)
{
    // The third point is not a position but the corner's width and height.
    Record(RecordedOp::Kind::RoundRect,
           {{rect.left, rect.top}, {rect.right, rect.bottom}, {cornerWidth, cornerHeight}});
}

void RecordingCanvas::DeviceEllipse(const Rect &rect)
{
    Record(RecordedOp::Kind::Ellipse, {{rect.left, rect.top}, {rect.right, rect.bottom}});
}

void RecordingCanvas::DeviceFillRect(const Rect &rect)
{
    Record(RecordedOp::Kind::FillRect, {{rect.left, rect.top}, {rect.right, rect.bottom}});
}

void RecordingCanvas::DevicePixel(Point at, Colour colour)
{
    Record(RecordedOp::Kind::Pixel, {at}).colour = colour;
}

void RecordingCanvas::DeviceText(Point at, std::string_view text)
{
    Record(RecordedOp::Kind::Text, {at}).text = std::string(text);
}

Canvas::DeviceSize RecordingCanvas::DeviceTextSize(std::string_view text)
{
    // One width per byte, whatever the font: four characters at the default 6 by 13 measure 24 by
    // 13.
    return {static_cast<std::int32_t>(text.size()) * charWidth, textHeight};
}

void RecordingCanvas::InvalidateRect(const Rect &device)
{
    Record(RecordedOp::Kind::InvalidateRect, {{device.left, device.top}, {device.right, device.bottom}});
}

void RecordingCanvas::InvalidatePolygon(const std::array<Point, 5> &device)
{
    Record(RecordedOp::Kind::InvalidatePolygon, {device.begin(), device.end()});
}

void RecordingCanvas::InvalidateAll()
{
    Record(RecordedOp::Kind::InvalidateAll, {});
}

std::vector<const RecordedOp *> RecordingCanvas::OpsOfKind(RecordedOp::Kind kind) const
{
    std::vector<const RecordedOp *> found;
    for (const RecordedOp &op : ops)
        if (op.kind == kind)
            found.push_back(&op);
    return found;
}

std::vector<const RecordedOp *> RecordingCanvas::TextsEqual(const std::string &text) const
{
    std::vector<const RecordedOp *> found;
    // The whole text must match. The kind is tested too, because other operations hold an empty
    // text and would match an empty search.
    for (const RecordedOp &op : ops)
        if (op.kind == RecordedOp::Kind::Text && op.text == text)
            found.push_back(&op);
    return found;
}

} // namespace veltrix::platform
