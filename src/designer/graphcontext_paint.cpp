// Recomputing and painting the whole diagram: objects, page lines, grid dots, page labels and
// the print margins.
#include "designer/graph_relace.h"
#include "designer/graphcontext.h"

#include "core/tglobal.h"

#include <algorithm>

namespace veltrix::designer {

void tgraphcontext::Recalc()
{
    // The mapping comes before measuring because TextWidth and TextHeight convert the canvas's
    // answer according to the mapping mode, so the canvas must already be using that mode.
    ApplyMapping();
    for (const auto &object : lines)
        object->Measure();
    for (const auto &object : boxes)
        object->Measure();
    updates.ApplyAll();
    updates.Clear();
}

// Paints from back to front: page lines and grid, labels, lines, then boxes, which cover the line
// ends. A pending layout runs before the first object is drawn.
void tgraphcontext::PaintAll(bool full)
{
    const bool pageVisible = core::Global().pagevisible;
    if (full && pageVisible) {
        ComputePageSize();
        PaintPageLinesAndGrid();
    }
    if (pageVisible)
        PaintPageLabels();
    if (layoutDirty) {
        Layout();
        layoutDirty = false;
    }
    for (const auto &object : lines)
        if (object->visible)
            object->Draw();
    // Without a clip nothing is left out, and a box that merely touches the clip edge is still
    // drawn. Only boxes are tested; visible lines are drawn regardless.
    const auto outsideClip = [this](tgraph_base &object) {
        if (!paintClip)
            return false;
        const Rect r = object.GetRect();
        return r.right < paintClip->left || r.left > paintClip->right || r.bottom < paintClip->top ||
               r.top > paintClip->bottom;
    };
    for (const auto &object : boxes)
        if (object->visible && !outsideClip(*object))
            object->Draw();
    // Comes last so that the white strips cover whatever the objects drew past the page edge.
    if (printing)
        BlankPrintMargins();
}

void tgraphcontext::PaintTo(platform::Canvas &target, bool full)
{
    // Puts the previous canvas back when the function ends, even if measuring or painting throws.
    struct CanvasBack
    {
        tgraphcontext &context;
        platform::Canvas *screen;
        ~CanvasBack() { context.canvas = screen; }
    } back{*this, canvas};
    canvas = &target;
    // Everything is measured again on the target, since text sizes come from the canvas in use.
    Recalc();
    PaintAll(full);
}

void tgraphcontext::PaintPageLinesAndGrid()
{
    ApplyMapping();
    canvas->brush.style = platform::BrushStyle::Clear;
    canvas->pen = {platform::kBlack, platform::PenStyle::Dot, platform::PenMode::MaskPenNot,
                   canvas->pen.width};
    // The size test inside the condition keeps a page width of 0 from looping forever, as x would
    // never advance.
    for (std::int32_t x = pageWidth; pageWidth > 0 && x < areaWidth; x += pageWidth) {
        MoveTo(x, 0);
        LineTo(x, areaHeight);
    }
    for (std::int32_t y = pageHeight; pageHeight > 0 && y < areaHeight; y += pageHeight) {
        MoveTo(0, y);
        LineTo(areaWidth, y);
    }
    canvas->pen.style = platform::PenStyle::Solid;
    // Dots closer than two pixels would grey the whole diagram: none below 51 %.
    if (!showGrid || windowExtX >= 2 * viewportExtX || gridStepX <= 0 || gridStepY <= 0)
        return;
    // Only the grid points in the visible part are visited. With a step of 394, a view from 100 to
    // 1000 gives columns 1 and 2, so dots at 394 and 788.
    const std::int32_t firstColumn = ToLogicalX(visibleRect.left) / gridStepX + 1;
    const std::int32_t lastColumn = ToLogicalX(visibleRect.right) / gridStepX;
    const std::int32_t firstRow = ToLogicalY(visibleRect.top) / gridStepY + 1;
    const std::int32_t lastRow = ToLogicalY(visibleRect.bottom) / gridStepY;
    for (std::int32_t c = firstColumn; c <= lastColumn; ++c)
        for (std::int32_t k = firstRow; k <= lastRow; ++k)
            SetPixel(c * gridStepX, k * gridStepY, platform::kBlack);
}

void tgraphcontext::PaintPageLabels()
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return;
    canvas->pen.colour = platform::kBlack;
    canvas->brush.style = platform::BrushStyle::Clear;
    canvas->font.colour = platform::kBlack;
    // Runs one page past the area: a width of 1600 with pages of 750 labels columns 1 to 4.
    for (std::int32_t i = 0; i <= areaWidth / pageWidth + 1; ++i)
        for (std::int32_t j = 0; j <= areaHeight / pageHeight + 1; ++j)
            TextOut(i * pageWidth + 5, j * pageHeight + 5,
                    "[" + std::to_string(i + 1) + "," + std::to_string(j + 1) + "]");
}

void tgraphcontext::BlankPrintMargins()
{
    canvas->brush = {platform::kWhite, platform::BrushStyle::Solid};
    // These are diagram coordinates, from which FillRect subtracts the page offset again. For
    // column 2 and a width of 750 the right strip spans 1500 to 1540; the bottom strip is 40 wider
    // than the page and so fills the corner.
    const std::int32_t right = pageColumn * pageWidth;
    const std::int32_t bottom = pageRow * pageHeight;
    FillRect({right, (pageRow - 1) * pageHeight, right + 40, bottom});
    FillRect({(pageColumn - 1) * pageWidth, bottom, right + 40, bottom + 40});
}

Rect tgraphcontext::DiagramRect()
{
    const tlistbase &start = boxes.Empty() ? lines : boxes;
    if (start.Empty())
        return {};
    // Starts from a real object, because an empty rectangle would pull the origin into every
    // result.
    Rect united = start.Items(0)->GetRect();
    const auto unite = [&united](tgraph_base &object) {
        const Rect r = object.GetRect();
        united = {std::min(united.left, r.left), std::min(united.top, r.top), std::max(united.right, r.right),
                  std::max(united.bottom, r.bottom)};
    };
    for (const auto &object : boxes)
        unite(*object);
    // Relation lines do not widen the result; other objects in the list do.
    for (const auto &object : lines)
        if (!dynamic_cast<const tgraph_relace *>(object.get()))
            unite(*object);
    return united;
}

} // namespace veltrix::designer
