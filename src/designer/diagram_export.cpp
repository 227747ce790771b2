#include "designer/diagram_export.h"

#include "designer/context_state.h"
#include "designer/graph_relace.h"

#include "platform/export_document.h"

#include <algorithm>
#include <filesystem>

namespace veltrix::designer {

namespace {

// Room beyond the last box or line for shadows, end symbols and relation names.
constexpr std::int32_t kExportMargin = 40;

platform::ExportFormat formatOf(const std::string &path)
{
    const auto format = platform::ExportFormatOfFile(path);
    if (!format)
        throw platform::ExportError(path + ": the file name must end in .png, .svg or .pdf");
    return *format;
}

// The part of the diagram an export shows, in logical units: from the origin (or the first box
// left of or above it) to a margin beyond the last box or line.
Rect usedRect(tgraphcontext &context)
{
    const Rect boxes = context.DiagramRect();
    Rect used{std::min(boxes.left, 0), std::min(boxes.top, 0), boxes.right, boxes.bottom};
    for (const auto &object : context.lines) {
        auto *line = dynamic_cast<tgraph_relace *>(object.get());
        if (!line || !line->UpdateRoute())
            continue;
        for (const Point &p : line->route)
            used = {std::min(used.left, p.x), std::min(used.top, p.y), std::max(used.right, p.x),
                    std::max(used.bottom, p.y)};
    }
    context.updates.Clear();
    if (used.left < 0)
        used.left -= kExportMargin;
    if (used.top < 0)
        used.top -= kExportMargin;
    return {used.left, used.top, used.right + kExportMargin, used.bottom + kExportMargin};
}

// Draws on the document's canvas and puts the context back on its own canvas.
void paintInto(tgraphcontext &context, platform::ExportDocument &document, bool full)
{
    platform::Canvas &canvas = document.canvas();
    canvas.font = context.font;
    context.PaintTo(canvas, full);
    context.updates.Clear();
    document.Finish();
}

std::string numberedName(const std::string &path, std::size_t number)
{
    const std::filesystem::path original(path);
    std::filesystem::path numbered = original.parent_path() / original.stem();
    numbered += std::to_string(number);
    numbered += original.extension();
    return numbered.string();
}

} // namespace

// Relation sides and box sizes depend on each other: lay out once more after measuring, so
// that boxes are as tall as the relation ends on their sides ask.
void SettleLayout(tgraphcontext &context)
{
    context.Recalc();
    context.Layout();
    context.Recalc();
    context.layoutDirty = true;
}

std::vector<Point> PrintRangeCells(tgraphcontext &context)
{
    const Rect r = context.DiagramRect();
    const Point topLeft = context.PageOfPoint({r.left, r.top});
    const Point topRight = context.PageOfPoint({r.right, r.top});
    const Point bottomRight = context.PageOfPoint({r.right, r.bottom});
    const std::int32_t columns = std::max(topRight.x - topLeft.x + 1, 1);
    const std::int32_t count = (bottomRight.y - topLeft.y) * columns + (bottomRight.x - topLeft.x) + 1;
    std::vector<Point> cells;
    for (std::int32_t n = 1; n <= count; ++n)
        cells.push_back({topLeft.x + (n - 1) % columns, topLeft.y + (n - 1) / columns});
    return cells;
}

void ExportDiagram(DiagramView &view, const std::string &path)
{
    const platform::ExportFormat format = formatOf(path);
    tgraphcontext &context = view.context;
    const ContextState kept(context);
    SettleLayout(context);
    const Rect used = usedRect(context);
    const Rect device{context.ToDeviceX(used.left), context.ToDeviceY(used.top),
                      context.ToDeviceX(used.right), context.ToDeviceY(used.bottom)};
    platform::ExportDocument document(path, format, std::int64_t{device.right} - device.left,
                                      std::int64_t{device.bottom} - device.top, context.backgroundColour,
                                      {device.left, device.top});
    context.visibleRect = device;
    paintInto(context, document, true);
}

void PaintPage(DiagramView &view, platform::Canvas &canvas, Point cell, std::int32_t width,
               std::int32_t height)
{
    tgraphcontext &context = view.context;
    const ContextState kept(context);
    context.printing = true;
    context.windowExtX = context.pageWidth;
    context.windowExtY = context.pageHeight;
    context.viewportExtX = std::max(width, 1);
    context.viewportExtY = std::max(height, 1);
    context.pageColumn = cell.x;
    context.pageRow = cell.y;
    canvas.font = context.font;
    context.PaintTo(canvas, false);
    context.updates.Clear();
}

namespace {

// One page into its file, on a layout the caller has settled.
void writePage(DiagramView &view, const std::string &path, platform::ExportFormat format, Point cell)
{
    tgraphcontext &context = view.context;
    const std::int32_t width = std::max(context.ToDeviceX(context.pageWidth), 1);
    const std::int32_t height = std::max(context.ToDeviceY(context.pageHeight), 1);
    platform::ExportDocument document(path, format, width, height, platform::kWhite);
    PaintPage(view, document.canvas(), cell, width, height);
    document.Finish();
}

} // namespace

void ExportPage(DiagramView &view, const std::string &path, Point cell)
{
    const platform::ExportFormat format = formatOf(path);
    SettleLayout(view.context);
    writePage(view, path, format, cell);
}

std::vector<std::string> ExportAllPages(DiagramView &view, const std::string &path)
{
    const platform::ExportFormat format = formatOf(path);
    SettleLayout(view.context);
    const std::vector<Point> cells = PrintRangeCells(view.context);
    std::vector<std::string> written;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        written.push_back(numberedName(path, i + 1));
        writePage(view, written.back(), format, cells[i]);
    }
    return written;
}

} // namespace veltrix::designer
