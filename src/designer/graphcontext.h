#pragma once

#include "core/stream.h"
#include "designer/listbase.h"
#include "designer/listselected.h"
#include "designer/rubber.h"
#include "designer/update_list.h"
#include "platform/canvas.h"
#include "platform/invalidation.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace veltrix::designer {

// A diagram operation that cannot be carried out: a page cell beyond 255, a coordinate beyond
// the 32-bit range.
class DiagramError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What the drawing context needs to know of the printer.
struct PrinterPage
{
    std::int32_t widthPixels = 0;
    std::int32_t heightPixels = 0;
    std::int32_t pixelsPerInchX = 0;
    std::int32_t pixelsPerInchY = 0;
};

// The page size without a printer, in logical units.
constexpr std::int32_t kDefaultPageWidth = 750;
constexpr std::int32_t kDefaultPageHeight = 1000;

// Owns the diagram objects of one diagram and turns them into pixels: canvas, mapping (zoom),
// page grid, snap grid, object lists, selection, rubber figures and the queue of invalid areas.
class tgraphcontext
{
public:
    explicit tgraphcontext(platform::Canvas &surface);
    virtual ~tgraphcontext();
    tgraphcontext(const tgraphcontext &) = delete;
    tgraphcontext &operator=(const tgraphcontext &) = delete;

    bool shadowsOn = false;
    tlistbase boxes; // entity and free-text boxes, drawn last
    tlistbase lines; // relation lines and stamp boxes, drawn first
    tlistselected selection;
    bool modified = false;
    platform::Colour backgroundColour = platform::kWhite;
    platform::InvalidationTarget *window = nullptr;
    std::int32_t pageWidth = kDefaultPageWidth;
    std::int32_t pageHeight = kDefaultPageHeight;
    std::int32_t pageColumn = 1;
    std::int32_t pageRow = 1;
    std::int32_t areaWidth = 0;
    std::int32_t areaHeight = 0;
    platform::Canvas *canvas;
    std::int32_t windowExtX = 100;
    std::int32_t viewportExtX = 100;
    std::int32_t windowExtY = 100;
    std::int32_t viewportExtY = 100;
    std::unique_ptr<Tgraph_shadow> rubberFrame;
    std::unique_ptr<tgraph_line> rubberLine;
    tgraph_base *currentObject = nullptr;
    bool layoutDirty = true;
    bool printing = false;
    std::uint8_t mappingMode = platform::kMapAnisotropic;
    platform::Font font;
    TUpdateList updates;
    Rect visibleRect; // device units
    // The part being repainted, in logical units: boxes wholly outside it are not drawn.
    std::optional<Rect> paintClip;
    std::int32_t gridStepX = 0;
    std::int32_t gridStepY = 0;
    std::int32_t gridSpacingX = 100; // millimetres
    std::int32_t gridSpacingY = 100;
    bool snap = false;
    bool showGrid = true;
    std::int32_t alignStepX = 1;
    std::int32_t alignStepY = 1;
    // Asks the printer for its page; none, or no answer, means no printer is installed.
    std::function<std::optional<PrinterPage>()> printerPage;

    virtual void SetModified(bool flag) = 0;
    virtual void SetShadow(bool flag) { shadowsOn = flag; }
    // Decides the sides and order in which relation lines meet their boxes.
    virtual void Layout() = 0;

    // Mapping between logical and device units; results are rounded half to even.
    void ApplyMapping();
    std::int32_t ToLogicalX(std::int32_t device) const;
    std::int32_t ToLogicalY(std::int32_t device) const;
    std::int32_t ToDeviceX(std::int32_t logical) const;
    std::int32_t ToDeviceY(std::int32_t logical) const;

    // Drawing in diagram units, on the page being printed.
    void MoveTo(std::int32_t x, std::int32_t y);
    void LineTo(std::int32_t x, std::int32_t y);
    void Rectangle(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
    void RoundRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, std::int32_t cornerWidth,
                   std::int32_t cornerHeight);
    void Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
    void FillRect(const Rect &rect);
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text);
    void SetPixel(std::int32_t x, std::int32_t y, platform::Colour colour);
    std::int32_t TextWidth(std::string_view text) const;
    std::int32_t TextHeight(std::string_view text) const;

    void Recalc();
    void PaintAll(bool full);
    void PaintTo(platform::Canvas &target, bool full);
    void ComputePageSize();
    // Grid steps in units from the grid spacing in millimetres.
    void ComputeGridSteps();

    tgraph_base *ObjectAt(std::int32_t x, std::int32_t y) const;
    void BringToFront(tgraph_base *object);
    bool IsSelected(const tgraph_base *object) const { return selection.IsSelected(object); }
    Rect DiagramRect();
    // Page column and row (from 1) of a point.
    Point PageOfPoint(Point p) const;
    void ClearDiagram();
    void SetDiagramFont(const core::TFont &diagramFont);
    // Rounds a position to the snap grid when snapping is on.
    void SnapToGrid(std::int32_t &x, std::int32_t &y) const;

private:
    Point MapForPage(std::int32_t x, std::int32_t y) const;
    bool MetricMapping() const;
    void PaintPageLinesAndGrid();
    void PaintPageLabels();
    void BlankPrintMargins();
};

// Millimetres of grid spacing as logical units.
std::int32_t MillimetresToUnits(std::int32_t millimetres);

} // namespace veltrix::designer
