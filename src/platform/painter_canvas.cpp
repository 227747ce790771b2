/*
 * Draws device-pixel operations with one QPainter, opened in the constructor and kept open until
 * End or the destructor. Each drawing method first sets the painter state it relies on from the
 * canvas's current pen, brush and font, so it does not depend on what the previous call left
 * behind. Two flags read once from the paint engine choose the variants: one for combining modes,
 * one for pixel-exact lines. Text goes through a cached font and a table of widths that the
 * canvases of a thread share.
 */
#include "platform/painter_canvas.h"

#include "platform/ansi_text.h"
#include "platform/qt_colour.h"

#include <QPaintEngine>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace veltrix::platform {

namespace {

// Bound on the width table in DeviceTextSize; on reaching it the whole table is emptied and texts
// are measured again.
constexpr std::size_t kMaxMeasuredTexts = 200000;

QPainter::CompositionMode compositionOf(PenMode mode)
{
    switch (mode) {
    case PenMode::NotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::Mask:
        return QPainter::RasterOp_SourceAndDestination;
    case PenMode::MergeNotPen:
        return QPainter::RasterOp_NotSourceOrDestination;
    case PenMode::MaskPenNot:
        return QPainter::RasterOp_SourceAndNotDestination;
    case PenMode::Copy:
        break;
    }
    return QPainter::CompositionMode_SourceOver;
}

// What a combining mode leaves on white, for devices that cannot combine.
QColor colourOnWhite(PenMode mode, Colour colour)
{
    const QColor plain = ToQColor(colour);
    // On white every destination bit is 1: OR with anything stays white, AND with the inverted
    // destination gives black, and the not-xor and mask modes give back the pen colour, so those
    // two share the default with Copy.
    switch (mode) {
    case PenMode::MergeNotPen:
        return QColor(255, 255, 255);
    case PenMode::MaskPenNot:
        return QColor(0, 0, 0);
    default:
        return plain;
    }
}

// The platform's dash patterns in pixels: dash 18-6, dot 3-3, dash-dot 9-6-3-6.
QList<qreal> dashPatternOf(PenStyle style)
{
    // Qt counts dash lengths in pen widths, so 18 means eighteen pixels for a pen one pixel wide.
    switch (style) {
    case PenStyle::Dash:
        return {18, 6};
    case PenStyle::Dot:
        return {3, 3};
    case PenStyle::DashDot:
        return {9, 6, 3, 6};
    case PenStyle::Solid:
        break;
    }
    return {};
}

// An outline one pixel wide covers one column and row more than the QRect's size. With left 10 and
// right 20 the width becomes 9 and the outline lies on columns 10 to 19, keeping right exclusive.
QRect innerRect(const Rect &rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1);
}

} // namespace

QPainterCanvas::QPainterCanvas(QPaintDevice &device) : m_device(device)
{
    // After a failed begin there is no engine to ask, so both flags stay false; the drawing
    // methods test isActive and do nothing.
    if (!m_painter.begin(&device))
        return;
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_rasterOps = m_painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    m_pixels = m_painter.paintEngine()->type() == QPaintEngine::Raster;
}

QPainterCanvas::~QPainterCanvas()
{
    End();
}

// An inactive painter counts as success, so the destructor may follow an explicit End. A canvas
// that never opened also returns true here; Active, asked before drawing, reports that case.
bool QPainterCanvas::End()
{
    return !m_painter.isActive() || m_painter.end();
}

void QPainterCanvas::SetDeviceOrigin(Point origin)
{
    // Without the reset a second origin would add to the first: 10 and then 30 would shift by 40
    // instead of 30.
    m_painter.resetTransform();
    m_painter.translate(-origin.x, -origin.y);
}

void QPainterCanvas::UsePenAndBrush()
{
    // Without raster operations the mode is folded into the colour here and the composition stays
    // plain; with them the true colour is kept and the composition mode does the combining.
    QPen qpen(m_rasterOps ? ToQColor(pen.colour) : colourOnWhite(pen.mode, pen.colour));
    const std::int32_t width = DevicePenWidth();
    qpen.setWidth(width);
    // Wide lines end round, so that the lines of a figure cover each other's corners.
    qpen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    qpen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    if (pen.style != PenStyle::Solid)
        qpen.setDashPattern(dashPatternOf(pen.style));
    m_painter.setPen(qpen);
    // The fill follows the pen's mode too, because one composition mode applies to outline and
    // fill alike.
    if (brush.style == BrushStyle::Clear)
        m_painter.setBrush(Qt::NoBrush);
    else
        m_painter.setBrush(m_rasterOps ? ToQColor(brush.colour) : colourOnWhite(pen.mode, brush.colour));
    m_painter.setCompositionMode(m_rasterOps ? compositionOf(pen.mode)
                                             : QPainter::CompositionMode_SourceOver);
}

// A combining mode set for an earlier figure stays on the painter, so fills and text call this
// first or they would mix with what lies beneath.
void QPainterCanvas::UsePlainCopy()
{
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QPainterCanvas::DeviceLine(Point from, Point to)
{
    const std::int32_t dx = to.x - from.x;
    const std::int32_t dy = to.y - from.y;
    const std::int32_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0 || !m_painter.isActive())
        return;
    UsePenAndBrush();
    // Vector devices get the line up to its true end, as there is no pixel to leave out.
    if (!m_pixels) {
        m_painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
        return;
    }
    // A line covers its start and stops one pixel before its end, as the platform's LineTo does:
    // the next line of a figure starts on that end, so corners join without a gap or a pixel
    // drawn twice. Qt leaves out one end of a flat-capped thin line by direction, so the last
    // pixel is worked out here and drawn with a cap that covers both ends.
    const QPoint last(from.x + static_cast<int>(std::lround(static_cast<double>(dx) * (steps - 1) / steps)),
                      from.y + static_cast<int>(std::lround(static_cast<double>(dy) * (steps - 1) / steps)));
    // From (0,0) to (10,4) there are 10 steps and last is (9,4), since 3.6 rounds to 4. Only the
    // painter's pen gets the square cap; the next UsePenAndBrush builds a new one. Wide lines keep
    // their round cap.
    if (DevicePenWidth() <= 1) {
        QPen covering = m_painter.pen();
        covering.setCapStyle(Qt::SquareCap);
        m_painter.setPen(covering);
    }
    // A line one step long has its last pixel on its start, so it is drawn as a single point.
    if (last == QPoint(from.x, from.y))
        m_painter.drawPoint(last);
    else
        m_painter.drawLine(QPoint(from.x, from.y), last);
}

void QPainterCanvas::DeviceRectangle(const Rect &rect)
{
    // Empty and inverted rectangles draw nothing, which also keeps the size from innerRect at zero
    // or more.
    if (rect.right <= rect.left || rect.bottom <= rect.top || !m_painter.isActive())
        return;
    UsePenAndBrush();
    m_painter.drawRect(innerRect(rect));
}

void QPainterCanvas::DeviceRoundRect(const Rect &rect, std::int32_t cornerWidth, std::int32_t cornerHeight)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top || !m_painter.isActive())
        return;
    UsePenAndBrush();
    // The corner sizes are full diameters and Qt takes radii; halving as a double keeps a corner
    // of 5 at 2.5.
    m_painter.drawRoundedRect(innerRect(rect), cornerWidth / 2.0, cornerHeight / 2.0, Qt::AbsoluteSize);
}

void QPainterCanvas::DeviceEllipse(const Rect &rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top || !m_painter.isActive())
        return;
    UsePenAndBrush();
    m_painter.drawEllipse(innerRect(rect));
}

void QPainterCanvas::DeviceFillRect(const Rect &rect)
{
    if (brush.style == BrushStyle::Clear || !m_painter.isActive())
        return;
    UsePlainCopy();
    // There is no outline here, so the full width is used instead of innerRect: left 10 and right
    // 20 fill columns 10 to 19.
    m_painter.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                       ToQColor(brush.colour));
}

void QPainterCanvas::DevicePixel(Point at, Colour colour)
{
    if (!m_painter.isActive())
        return;
    UsePlainCopy();
    // A fill of one by one covers exactly one pixel whatever the pen's width and cap.
    m_painter.fillRect(QRect(at.x, at.y, 1, 1), ToQColor(colour));
}

const QFontMetrics &QPainterCanvas::Metrics()
{
    const std::int32_t height = DeviceFontHeight();
    // The font is rebuilt only when name, height or style changes. Colour is not compared, as it
    // has no effect on the metrics and DeviceText reads it fresh. The returned reference holds
    // until the next rebuild.
    if (!m_font.metrics || m_font.name != font.name || m_font.deviceHeight != height ||
        m_font.style != font.style) {
        QFont qfont(QString::fromStdString(font.name));
        qfont.setPixelSize(height);
        qfont.setBold((font.style & kBold) != 0);
        qfont.setItalic((font.style & kItalic) != 0);
        qfont.setUnderline((font.style & kUnderline) != 0);
        qfont.setStrikeOut((font.style & kStrikeOut) != 0);
        m_font.name = font.name;
        m_font.deviceHeight = height;
        m_font.style = font.style;
        m_font.font = qfont;
        m_font.metrics.emplace(qfont, &m_device);
    }
    return *m_font.metrics;
}

void QPainterCanvas::DeviceText(Point at, std::string_view text)
{
    if (!m_painter.isActive())
        return;
    const QFontMetrics &metrics = Metrics();
    const QString unicode = FromAnsi(text);
    UsePlainCopy();
    // A solid brush paints a box behind the text; a clear one leaves the surface showing.
    if (brush.style == BrushStyle::Solid)
        m_painter.fillRect(QRect(at.x, at.y, DeviceTextSize(text).width, metrics.height()),
                           ToQColor(brush.colour));
    m_painter.setFont(m_font.font);
    m_painter.setPen(ToQColor(font.colour));
    // Qt places text by its baseline while the point given is the top-left corner: y 100 with an
    // ascent of 11 draws at 111.
    m_painter.drawText(QPoint(at.x, at.y + metrics.ascent()), unicode);
}

Canvas::DeviceSize QPainterCanvas::DeviceTextSize(std::string_view text)
{
    const QFontMetrics &metrics = Metrics();
    // Diagrams measure the same few names and types over and over (every box on every build);
    // shaping them once per font is most of the time a big diagram takes to lay out.
    thread_local std::unordered_map<std::string, std::int32_t> widths;
    // The key is built from m_font, so Metrics must have run first. Resolution is part of it
    // because canvases on different devices share the table.
    std::string key = m_font.name;
    for (const std::int32_t part : {m_font.deviceHeight, std::int32_t{m_font.style}, m_device.logicalDpiX()})
        key.append(reinterpret_cast<const char *>(&part), sizeof part);
    key.append(text);
    auto known = widths.find(key);
    if (known == widths.end()) {
        // Clearing comes before the insertion, so known never refers to an entry that has been
        // wiped.
        if (widths.size() >= kMaxMeasuredTexts)
            widths.clear();
        known = widths.emplace(std::move(key), metrics.horizontalAdvance(FromAnsi(text))).first;
    }
    return {known->second, metrics.height()};
}

namespace {

QImage blankImage(int width, int height, Colour background)
{
    // Sizes below 1 are raised to 1, as an image without pixels cannot be painted on; the fill is
    // needed because new image memory is not initialised.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(QColor::fromRgb(ToRgb(background)));
    return image;
}

} // namespace

ImageCanvas::ImageCanvas(int width, int height, Colour background)
    : ImageHolder(blankImage(width, height, background)), QPainterCanvas(ImageHolder::image)
{
}

} // namespace veltrix::platform
