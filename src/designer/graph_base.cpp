/*
 * Gives diagram objects their default geometry and drawing, built on left, top, width and height
 * in the context's logical units. Draw and Erase pick a pen mode and hand over to the virtual
 * Paint, so overriding Paint changes what both of them draw. MoveBy goes through SetPos, which
 * clamps and marks the model changed, whereas SetBounds and SnapToGrid write the fields directly.
 */
#include "designer/graph_base.h"

#include "designer/graphcontext.h"

#include <algorithm>

namespace veltrix::designer {

void tgraph_base::Paint()
{
    context.ApplyMapping();
}

void tgraph_base::Draw()
{
    context.canvas->pen.mode = platform::PenMode::Copy;
    Paint();
}

void tgraph_base::Erase()
{
    context.canvas->pen.mode = platform::PenMode::MergeNotPen;
    Paint();
}

std::int32_t PlaceablePosition(std::int32_t position)
{
    return std::clamp(position, -kMaxPosition, kMaxPosition);
}

void tgraph_base::SetPos(std::int32_t x, std::int32_t y)
{
    // The upper limit is applied last, so an object too big for the area still gets a position:
    // width 150 in an area of 100 gives left -50. std::clamp would be undefined there, its limits
    // being reversed.
    left = std::min(std::max(x, 1), context.areaWidth - width);
    top = std::min(std::max(y, 1), context.areaHeight - height);
    context.layoutDirty = true;
    context.SetModified(true);
}

void tgraph_base::MoveBy(std::int32_t dx, std::int32_t dy)
{
    SetPos(left + dx, top + dy);
}

bool tgraph_base::HitTest(std::int32_t x, std::int32_t y) const
{
    return left <= x && x <= left + width && top <= y && y <= top + height;
}

void tgraph_base::Register(std::unique_ptr<tgraph_base> self)
{
    context.boxes.Add(std::move(self));
}

Point tgraph_base::GetCenter() const
{
    return {left + width / 2, top + height / 2};
}

void tgraph_base::Measure()
{
    context.ApplyMapping();
}

Rect tgraph_base::GetRect()
{
    // Left 100 with width -30 becomes left 70 with width 30, the same span.
    if (width <= 0) {
        left += width;
        width = -width;
    }
    if (height <= 0) {
        top += height;
        height = -height;
    }
    return {left, top, left + width, top + height};
}

void tgraph_base::Invalidate()
{
    context.updates.AddRect({left, top, left + width + 4, top + height + 4});
}

void tgraph_base::InvalidateOnce()
{
    if (!firstInvalidationPending)
        return;
    Invalidate();
    firstInvalidationPending = false;
}

bool tgraph_base::InsideRect(const Rect &outer)
{
    const Rect own = GetRect();
    return outer.left < own.left && outer.top < own.top && own.right < outer.right &&
           own.bottom < outer.bottom;
}

void tgraph_base::SetBounds(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    left = l;
    top = t;
    width = r - l;
    height = b - t;
}

void tgraph_base::SnapToGrid()
{
    context.SnapToGrid(left, top);
}

} // namespace veltrix::designer
