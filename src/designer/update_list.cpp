/*
 * Queues areas of a diagram in logical units and turns them into window invalidations when
 * ApplyAll runs. The conversion to device units waits until then, so a queued area follows the
 * mapping the context has at that moment. Applying leaves the queue filled; Clear empties it.
 */
#include "designer/update_list.h"

#include "designer/graphcontext.h"

#include <algorithm>

namespace veltrix::designer {

void TUpdaterect::Apply(tgraphcontext &context) const
{
    if (!context.window)
        return;
    context.window->InvalidateRect({context.ToDeviceX(rect.left), context.ToDeviceY(rect.top),
                                    context.ToDeviceX(rect.right), context.ToDeviceY(rect.bottom)});
}

void TUpdatergn::Apply(tgraphcontext &context) const
{
    if (!context.window)
        return;
    std::array<Point, 5> device;
    std::transform(points.begin(), points.end(), device.begin(), [&](Point p) {
        return Point{context.ToDeviceX(p.x), context.ToDeviceY(p.y)};
    });
    context.window->InvalidatePolygon(device);
}

void TUpdateList::AddRect(const Rect &rect)
{
    m_areas.push_back(
        std::make_unique<TUpdaterect>(Rect{rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1}));
}

void TUpdateList::AddRegion(const std::array<Point, 5> &points)
{
    m_areas.push_back(std::make_unique<TUpdatergn>(points));
}

void TUpdateList::ApplyAll() const
{
    for (const auto &area : m_areas)
        area->Apply(context);
}

// An upright segment from (10, 4) to (10, 20) would have no width, so left and right become 5 and
// 15. Two equal points are widened both ways.
Rect SegmentRect(Point a, Point b)
{
    Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (a.x == b.x) {
        r.left -= 5;
        r.right += 5;
    }
    if (a.y == b.y) {
        r.top -= 5;
        r.bottom += 5;
    }
    return r;
}

} // namespace veltrix::designer
