#include "designer/diagram_export.h"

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

Point usedExtent(tgraphcontext &context)
{
    const Rect boxes = context.DiagramRect();
    Point extent{boxes.right, boxes.bottom};
    for (const auto &object : context.lines) {
        auto *line = dynamic_cast<tgraph_relace *>(object.get());
        if (!line || !line->UpdateRoute())
            continue;
        for (const Point &p : line->route)
            extent = {std::max(extent.x, p.x), std::max(extent.y, p.y)};
    }
    context.updates.Clear();
    return {extent.x + kExportMargin, extent.y + kExportMargin};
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
    SettleLayout(context);
    const Point extent = usedExtent(context);
    const std::int32_t width = context.ToDeviceX(extent.x);
    const std::int32_t height = context.ToDeviceY(extent.y);
    platform::ExportDocument document(path, format, width, height, context.backgroundColour);
    context.visibleRect = {0, 0, width, height};
    paintInto(context, document, true);
    context.Recalc();
}

void PaintPage(DiagramView &view, platform::Canvas &canvas, Point cell, std::int32_t width,
               std::int32_t height)
{
    tgraphcontext &context = view.context;
    const bool wasPrinting = context.printing;
    const std::int32_t extents[4] = {context.windowExtX, context.windowExtY, context.viewportExtX,
                                     context.viewportExtY};
    const auto restore = [&] {
        context.windowExtX = extents[0];
        context.windowExtY = extents[1];
        context.viewportExtX = extents[2];
        context.viewportExtY = extents[3];
        context.pageColumn = 1;
        context.pageRow = 1;
        context.printing = wasPrinting;
        context.Recalc();
    };
    context.printing = true;
    context.windowExtX = context.pageWidth;
    context.windowExtY = context.pageHeight;
    context.viewportExtX = std::max(width, 1);
    context.viewportExtY = std::max(height, 1);
    context.pageColumn = cell.x;
    context.pageRow = cell.y;
    try {
        canvas.font = context.font;
        context.PaintTo(canvas, false);
        context.updates.Clear();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void ExportPage(DiagramView &view, const std::string &path, Point cell)
{
    const platform::ExportFormat format = formatOf(path);
    tgraphcontext &context = view.context;
    SettleLayout(context);
    const std::int32_t width = std::max(context.ToDeviceX(context.pageWidth), 1);
    const std::int32_t height = std::max(context.ToDeviceY(context.pageHeight), 1);
    platform::ExportDocument document(path, format, width, height, platform::kWhite);
    PaintPage(view, document.canvas(), cell, width, height);
    document.Finish();
}

std::vector<std::string> ExportAllPages(DiagramView &view, const std::string &path)
{
    formatOf(path);
    SettleLayout(view.context);
    const std::vector<Point> cells = PrintRangeCells(view.context);
    std::vector<std::string> written;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        written.push_back(numberedName(path, i + 1));
        ExportPage(view, written.back(), cells[i]);
    }
    return written;
}

} // namespace veltrix::designer
