/*
 * Keeps the geometry of one diagram and passes its drawing calls on to a canvas. Drawing methods
 * take diagram units, shift them to the current page through MapForPage and hand the result to the
 * canvas, whose map mode and extents ApplyMapping sets; the same extents drive the conversions
 * between logical and device units. ComputePageSize derives the page from the printer or from
 * defaults, then refreshes the grid steps that SnapToGrid relies on. The two lists own the diagram
 * objects while the selection and currentObject only refer to them, so clearing the diagram has to
 * reset both.
 */
#include "designer/graphcontext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace veltrix::designer {

namespace {

constexpr std::int32_t kLowestCoordinate = -32768;

std::int32_t roundedQuotient(std::int32_t value, std::int32_t multiplier, std::int32_t divisor)
{
    // The product is formed in double, so it cannot overflow 32 bits. In the default rounding mode
    // 5 * 100 / 200 = 2.5 becomes 2.
    const double rounded = std::nearbyint(static_cast<double>(value) * multiplier / divisor);
    // A zero divisor yields infinity or NaN here. The test is written as a negated range check
    // because comparisons with NaN are false, so NaN is refused as well.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        throw DiagramError("coordinate " + std::to_string(value) + " cannot be converted at this zoom");
    return static_cast<std::int32_t>(rounded);
}

// The two ends differ: a value below -32768 is raised to it, while one above the 32-bit maximum
// throws. The parameter has 64 bits so that a shifted or scaled coordinate arrives here before it
// is narrowed.
std::int32_t clampLow(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        throw DiagramError("drawing coordinate out of range");
    return static_cast<std::int32_t>(std::max<std::int64_t>(value, kLowestCoordinate));
}

} // namespace

std::int32_t MillimetresToUnits(std::int32_t millimetres)
{
    // 100 mm gives 1000 / 2.53974359 = 393.74, which rounds to 394 units.
    return static_cast<std::int32_t>(std::lround(millimetres * 10 / 2.53974359));
}

tgraphcontext::tgraphcontext(platform::Canvas &surface)
    : selection(*this), canvas(&surface), rubberFrame(std::make_unique<Tgraph_shadow>(*this)),
      rubberLine(std::make_unique<tgraph_line>(*this)), updates(*this)
{
    // printerPage is still empty at this point, so the default page size is taken. The call also
    // fills the grid steps, which start at 0.
    ComputePageSize();
}

tgraphcontext::~tgraphcontext()
{
    // The selection refers to objects that the lists own, so it is emptied while they still exist.
    selection.ResetSelection();
    lines.FreeAll();
    boxes.FreeAll();
}

void tgraphcontext::ApplyMapping()
{
    canvas->SetMapMode(mappingMode);
    canvas->SetWindowExt(windowExtX, windowExtY);
    canvas->SetViewportExt(viewportExtX, viewportExtY);
}

std::int32_t tgraphcontext::ToLogicalX(std::int32_t device) const
{
    // With a window extent of 100 and a viewport extent of 200, device 300 becomes logical 150;
    // ToDeviceX swaps the extents and turns 150 back into 300.
    return roundedQuotient(device, windowExtX, viewportExtX);
}
std::int32_t tgraphcontext::ToLogicalY(std::int32_t device) const
{
    return roundedQuotient(device, windowExtY, viewportExtY);
}
std::int32_t tgraphcontext::ToDeviceX(std::int32_t logical) const
{
    return roundedQuotient(logical, viewportExtX, windowExtX);
}
std::int32_t tgraphcontext::ToDeviceY(std::int32_t logical) const
{
    return roundedQuotient(logical, viewportExtY, windowExtY);
}

bool tgraphcontext::MetricMapping() const
{
    return mappingMode == platform::kMapHiMetric || mappingMode == platform::kMapHiEnglish ||
           mappingMode == platform::kMapTwips;
}

Point tgraphcontext::MapForPage(std::int32_t x, std::int32_t y) const
{
    // Pages count from 1, so the first page shifts nothing. In column 2 with a width of 750, x =
    // 800 becomes 50, or 500 under a metric mapping.
    std::int64_t px = static_cast<std::int64_t>(x) - static_cast<std::int64_t>(pageColumn - 1) * pageWidth;
    std::int64_t py = static_cast<std::int64_t>(y) - static_cast<std::int64_t>(pageRow - 1) * pageHeight;
    // Metric and English mappings count in tenths of a unit and let y grow upwards.
    if (MetricMapping()) {
        px *= 10;
        py *= -10;
    }
    return {clampLow(px), clampLow(py)};
}

void tgraphcontext::MoveTo(std::int32_t x, std::int32_t y)
{
    const Point p = MapForPage(x, y);
    canvas->MoveTo(p.x, p.y);
}

void tgraphcontext::LineTo(std::int32_t x, std::int32_t y)
{
    const Point p = MapForPage(x, y);
    canvas->LineTo(p.x, p.y);
}

void tgraphcontext::Rectangle(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    const Point a = MapForPage(l, t);
    const Point c = MapForPage(r, b);
    canvas->Rectangle(a.x, a.y, c.x, c.y);
}

void tgraphcontext::RoundRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b,
                              std::int32_t cornerWidth, std::int32_t cornerHeight)
{
    const Point a = MapForPage(l, t);
    const Point c = MapForPage(r, b);
    // Corner sizes are lengths, not positions: they take the factor of 10 but neither the page
    // shift nor the change of sign.
    const std::int32_t factor = MetricMapping() ? 10 : 1;
    canvas->RoundRect(a.x, a.y, c.x, c.y, cornerWidth * factor, cornerHeight * factor);
}

void tgraphcontext::Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    const Point a = MapForPage(l, t);
    const Point c = MapForPage(r, b);
    canvas->Ellipse(a.x, a.y, c.x, c.y);
}

void tgraphcontext::FillRect(const Rect &rect)
{
    const Point a = MapForPage(rect.left, rect.top);
    const Point c = MapForPage(rect.right, rect.bottom);
    canvas->FillRect({a.x, a.y, c.x, c.y});
}

void tgraphcontext::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    const Point p = MapForPage(x, y);
    canvas->TextOut(p.x, p.y, text);
}

void tgraphcontext::SetPixel(std::int32_t x, std::int32_t y, platform::Colour colour)
{
    const Point p = MapForPage(x, y);
    canvas->SetPixel(p.x, p.y, colour);
}

std::int32_t tgraphcontext::TextWidth(std::string_view text) const
{
    const std::int32_t width = canvas->TextWidth(text);
    // Undoes the factor of 10 from MapForPage so that callers get diagram units; the division
    // drops the fraction, so 128 gives 12.
    return MetricMapping() ? width / 10 : width;
}

std::int32_t tgraphcontext::TextHeight(std::string_view text) const
{
    const std::int32_t height = canvas->TextHeight(text);
    return MetricMapping() ? height / 10 : height;
}

void tgraphcontext::ComputePageSize()
{
    const std::optional<PrinterPage> printer = printerPage ? printerPage() : std::nullopt;
    // Both resolutions are divisors below, so a printer that reports 0 for either is treated like
    // none. A width of 4800 pixels at 600 per inch is 8 inches, or 768 units on a canvas with 96
    // pixels per inch.
    if (printer && printer->pixelsPerInchX > 0 && printer->pixelsPerInchY > 0) {
        pageWidth = static_cast<std::int32_t>(std::lround(
            static_cast<double>(printer->widthPixels) / printer->pixelsPerInchX * canvas->PixelsPerInchX()));
        pageHeight = static_cast<std::int32_t>(std::lround(
            static_cast<double>(printer->heightPixels) / printer->pixelsPerInchY * canvas->PixelsPerInchY()));
    } else {
        pageWidth = kDefaultPageWidth;
        pageHeight = kDefaultPageHeight;
    }
    ComputeGridSteps();
}

void tgraphcontext::ComputeGridSteps()
{
    gridStepX = MillimetresToUnits(gridSpacingX);
    gridStepY = MillimetresToUnits(gridSpacingY);
}

tgraph_base *tgraphcontext::ObjectAt(std::int32_t x, std::int32_t y) const
{
    // Searches against the drawing order: boxes are painted after lines and later items over
    // earlier ones, so the first hit is the topmost object.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if ((*it)->HitTest(x, y))
            return it->get();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if ((*it)->HitTest(x, y))
            return it->get();
    return nullptr;
}

void tgraphcontext::BringToFront(tgraph_base *object)
{
    // Moving a box to the end of the list makes it drawn last and hit first. Extract returns null
    // for an object that is not in boxes, so lines keep their place.
    if (auto taken = boxes.Extract(object))
        boxes.Add(std::move(taken));
}

Point tgraphcontext::PageOfPoint(Point p) const
{
    if (pageWidth <= 0 || pageHeight <= 0)
        throw DiagramError("the page has no size");
    const std::int32_t column = p.x / pageWidth + 1;
    const std::int32_t row = p.y / pageHeight + 1;
    // Needs its own test because division truncates towards zero: x = -1 would otherwise give
    // column 1. An x equal to the page width already belongs to column 2.
    if (p.x < 0 || p.y < 0)
        throw DiagramError("the point " + std::to_string(p.x) + "," + std::to_string(p.y) +
                           " lies left of or above the first page, where no page can show it");
    if (column < 1 || column > 255 || row < 1 || row > 255)
        throw DiagramError("page [" + std::to_string(column) + "," + std::to_string(row) +
                           "] is beyond the 255 pages a diagram may span");
    return {column, row};
}

void tgraphcontext::ClearDiagram()
{
    selection.ResetSelection();
    lines.FreeAll();
    boxes.FreeAll();
    // The object it pointed to has just been destroyed with its list.
    currentObject = nullptr;
}

void tgraphcontext::SetDiagramFont(const core::TFont &diagramFont)
{
    // A font without a size would draw nothing legible; such files take the default 8 points.
    const std::int32_t points = diagramFont.size != 0 ? std::abs(diagramFont.size) : 8;
    font.name = diagramFont.name.empty() ? "Arial" : diagramFont.name;
    font.height = platform::FontHeightForPoints(points, canvas->PixelsPerInchY());
    font.style = diagramFont.style;
    font.colour = platform::kBlack;
    canvas->font = font;
}

void tgraphcontext::SnapToGrid(std::int32_t &x, std::int32_t &y) const
{
    if (!snap)
        return;
    // An alignment step below 1 means no subdivision; a step of 0 leaves the coordinate alone.
    const auto snapOne = [](std::int32_t &value, std::int32_t gridStep, std::int32_t alignStep) {
        // A grid step of 394 with an alignment step of 4 gives 98. Then 150 leaves 52, more than
        // half, and moves up to 196, while 147 leaves exactly 49 and moves down to 98.
        const std::int32_t step = gridStep / std::max(alignStep, 1);
        if (step <= 0)
            return;
        const std::int32_t r = value % step;
        if (r > step / 2)
            value += step - r;
        else
            value -= r;
    };
    snapOne(x, gridStepX, alignStepX);
    snapOne(y, gridStepY, alignStepY);
}

} // namespace veltrix::designer
