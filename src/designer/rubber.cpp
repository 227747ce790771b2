/*
 * Draws the line and frame that follow the mouse, using a pen mode in which painting the same
 * figure twice restores the pixels. Draw and Erase are therefore the same operation, and each
 * SetPos erases at the old geometry, changes it and draws again.
 */
#include "designer/rubber.h"

#include "designer/graphcontext.h"

#include <algorithm>

namespace veltrix::designer {

namespace {

void drawNotXor(tgraph_base &figure)
{
    figure.context.canvas->pen.mode = platform::PenMode::NotXor;
    figure.Paint();
}

} // namespace

void tgraph_line::Paint()
{
    tgraph_base::Paint();
    platform::Pen &pen = context.canvas->pen;
    pen.colour = platform::kBlack;
    pen.style = platform::PenStyle::Solid;
    context.MoveTo(left, top);
    context.LineTo(left + width, top + height);
}

void tgraph_line::Draw()
{
    drawNotXor(*this);
}

void tgraph_line::Erase()
{
    drawNotXor(*this);
}

void tgraph_line::SetPos(std::int32_t x, std::int32_t y)
{
    // Must come before the new size is stored, or the old line would stay on the canvas.
    Erase();
    width = x - left;
    height = y - top;
    Draw();
}

void Tgraph_shadow::Paint()
{
    tgraph_base::Paint();
    platform::Pen &pen = context.canvas->pen;
    pen.colour = platform::kBlack;
    pen.style = platform::PenStyle::Solid;
    context.MoveTo(left, top);
    context.LineTo(left + width, top);
    context.LineTo(left + width, top + height);
    context.LineTo(left, top + height);
    context.LineTo(left, top);
}

void Tgraph_shadow::Draw()
{
    drawNotXor(*this);
}

void Tgraph_shadow::Erase()
{
    drawNotXor(*this);
}

void Tgraph_shadow::SetPos(std::int32_t x, std::int32_t y)
{
    if (areaSelect) {
        // The frame keeps its anchor corner and never reaches left of or above the origin.
        Erase();
        // With left at 30 and x at -10 the width is max(-40, -30) = -30, which puts the moving
        // edge at 0.
        width = std::max(x - left, -left);
        height = std::max(y - top, -top);
        Draw();
        context.layoutDirty = true;
        return;
    }
    Erase();
    // Subtracting the grab offset keeps the grabbed point under the mouse; snapping then applies
    // to the corner, not the mouse position.
    std::int32_t nx = x - grabOffsetX;
    std::int32_t ny = y - grabOffsetY;
    context.SnapToGrid(nx, ny);
    tgraph_base::SetPos(nx, ny);
    Draw();
}

} // namespace veltrix::designer
