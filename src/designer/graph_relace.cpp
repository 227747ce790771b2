/*
 * Routes, paints and hit-tests the line between two entity boxes. Paint first calls UpdateRoute,
 * which rebuilds the five points from the boxes' present geometry, queues the old and new areas
 * when they differ and stores the result; HitTest and Invalidate then work on that stored route. A
 * box's side lists decide where an end meets it, so the line must be in them before it is routed.
 * Box and line hold plain pointers to each other, and each destructor removes its own trace from
 * the other.
 */
#include "designer/graph_relace.h"

#include "designer/graphcontext2.h"

#include "core/relace.h"
#include "core/reporting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace veltrix::designer {

namespace {

// The unit vector pointing away from a box through a side.
Point outward(std::uint8_t side)
{
    switch (side) {
    case kLeftSide:
        return {-1, 0};
    case kTopSide:
        return {0, -1};
    case kRightSide:
        return {1, 0};
    default:
        return {0, 1};
    }
}

// A point `along` units outward from p and `across` units to one side of the line.
Point offset(Point p, std::uint8_t side, std::int32_t along, std::int32_t across)
{
    // The across direction turns with the side: from (100, 50) with 10 along and -4 across, the
    // right side gives (110, 46) and the left side (90, 54). Callers use matching pairs of -4 and
    // 4, so the symbols come out the same.
    const Point o = outward(side);
    return {p.x + o.x * along + o.y * across, p.y + o.y * along + o.x * across};
}

platform::PenStyle penStyleOf(std::uint8_t type)
{
    switch (type) {
    case core::kNonIdentifying:
        return platform::PenStyle::Dash;
    case core::kInformative:
        return platform::PenStyle::DashDot;
    default:
        return platform::PenStyle::Solid;
    }
}

bool segmentHit(Point a, Point b, std::int32_t x, std::int32_t y)
{
    if (a.x == b.x)
        return std::min(a.y, b.y) <= y && y <= std::max(a.y, b.y) && a.x - 4 <= x && x <= a.x + 4;
    if (a.y == b.y)
        return std::min(a.x, b.x) <= x && x <= std::max(a.x, b.x) && a.y - 4 <= y && y <= a.y + 4;
    // A slanted segment is limited to its bounding box, since the formula below describes an
    // endless line. Neither A nor B can be 0 here, as vertical and horizontal segments have
    // returned above.
    if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x) || y < std::min(a.y, b.y) || y > std::max(a.y, b.y))
        return false;
    // The line A·X + B·Y + C = 0, met horizontally and vertically.
    const double A = static_cast<double>(a.y) - b.y;
    const double B = static_cast<double>(b.x) - a.x;
    const double C = -(A * a.x + B * a.y);
    // Being within 4 units along either axis is enough. For (0, 0) to (100, 50) the line is at x =
    // 40 when y = 20, so (43, 20) hits, but (50, 20) misses by 10 across and 5 down.
    if (std::abs(std::nearbyint((-C - B * y) / A) - x) < 4)
        return true;
    return std::abs(std::nearbyint((-C - A * x) / B) - y) < 4;
}

} // namespace

void tgraph_relace_abs::Register(std::unique_ptr<tgraph_base> self)
{
    context.lines.Add(std::move(self));
}

tgraph_relace::tgraph_relace(tgraphcontext2 &owner, core::TRelace &shown)
    : tgraph_relace_abs(owner), relation(shown), m_context(owner)
{
}

tgraph_relace::~tgraph_relace()
{
    for (tgraph_entita *box : {parentBox, childBox})
        if (box)
            for (auto &side : box->sides)
                side.erase(std::remove(side.begin(), side.end(), this), side.end());
}

void tgraph_relace::ForgetBox(const tgraph_entita *box)
{
    if (parentBox == box)
        parentBox = nullptr;
    if (childBox == box)
        childBox = nullptr;
}

Point tgraph_relace::AttachmentPoint(const tgraph_entita &box, std::uint8_t side) const
{
    // The end's own side first: a self relation is in two lists of one box and leaves by the
    // right side and comes back by the bottom.
    std::array<std::uint8_t, 5> order = {side, kLeftSide, kRightSide, kTopSide, kBottomSide};
    for (std::uint8_t s : order) {
        const std::vector<tgraph_relace *> &list = box.sides[s];
        const auto found = std::find(list.begin(), list.end(), this);
        if (found == list.end())
            continue;
        const auto k = static_cast<std::int32_t>(found - list.begin());
        const auto n = static_cast<std::int32_t>(list.size());
        const std::int32_t size = s == kLeftSide || s == kRightSide ? box.height : box.width;
        // With 3 ends on a side of 80 the offsets are 30, 40 and 50; the place in the list decides
        // which end gets which.
        const std::int32_t off = (size - (n - 1) * 10) / 2 + k * 10;
        switch (s) {
        case kLeftSide:
            return {box.left, box.top + off};
        case kRightSide:
            return {box.left + box.width, box.top + off};
        case kTopSide:
            return {box.left + off, box.top};
        default:
            return {box.left + off, box.top + box.height};
        }
    }
    core::ShowError("The end of relation " + relation.Name + " was not found on the box of its entity.");
    return box.GetCenter();
}

Route tgraph_relace::ComputeRoute() const
{
    Route r{};
    r[0] = AttachmentPoint(*parentBox, startSide);
    r[4] = AttachmentPoint(*childBox, endSide);
    const Point p0 = r[0], p4 = r[4];
    if (relation.OidEntParent == relation.OidEntChild) {
        // The loop goes 50 out to the right, down to 50 below the box and back up, which fits only
        // a start on the right and an end on the bottom.
        r[1] = {p0.x + 50, p0.y};
        r[2] = {p0.x + 50, p4.y + 50};
        r[3] = {p4.x, p4.y + 50};
    } else if (m_context.straightLines) {
        // The stub at a bottom start side is shorter than the others.
        const std::int32_t stub = startSide == kBottomSide ? 10 : 20;
        r[1] = offset(p0, startSide, stub, 0);
        // Going back 20 against the start direction gives the stub at the child, which presumes
        // that the end side faces the start side: from a right start to (300, 80), the point is
        // (280, 80). The part between the stubs may slant.
        r[2] = r[3] = offset(p4, startSide, -20, 0);
    } else if (startSide == kTopSide || startSide == kBottomSide) {
        const std::int32_t m = (p4.y - p0.y) / 2 + p0.y;
        r[1] = {p0.x, m};
        r[2] = r[3] = {p4.x, m};
    } else {
        // Two bends at half the distance suffice, and the doubled point keeps the route at five:
        // (100, 50) to (300, 80) bends at (200, 50) and (200, 80).
        const std::int32_t m = (p4.x - p0.x) / 2 + p0.x;
        r[1] = {m, p0.y};
        r[2] = r[3] = {m, p4.y};
    }
    return r;
}

bool tgraph_relace::UpdateRoute()
{
    if (!parentBox || !childBox)
        return false;
    const Route fresh = ComputeRoute();
    // Until the first routing the stored points are just zeros, so there is no old area to queue.
    // Afterwards the old one has to be queued before it is overwritten, or the former line could
    // stay on screen.
    if (!m_routed || fresh != route) {
        if (m_routed)
            InvalidateRoute(route);
        InvalidateRoute(fresh);
        route = fresh;
        m_routed = true;
    }
    return true;
}

void tgraph_relace::InvalidateRoute(const Route &points)
{
    TUpdateList &updates = context.updates;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i], b = points[i + 1];
        if (a.x == b.x || a.y == b.y) {
            updates.AddRect(SegmentRect(a, b));
            continue;
        }
        const Point p1 = a.x < b.x ? a : b;
        const Point p2 = a.x < b.x ? b : a;
        const double slope = static_cast<double>(p2.y - p1.y) / (p2.x - p1.x);
        // Steep segments are widened by 5 sideways and flat ones by 5 up and down, so the band
        // does not get thin at either extreme.
        if (slope < -1 || slope >= 1)
            updates.AddRegion({Point{p1.x - 5, p1.y - 1},
                               {p1.x + 5, p1.y - 1},
                               {p2.x + 5, p2.y + 1},
                               {p2.x - 5, p2.y + 1},
                               {p1.x - 5, p1.y - 1}});
        else
            updates.AddRegion({Point{p1.x - 1, p1.y - 5},
                               {p2.x + 1, p2.y - 5},
                               {p2.x + 1, p2.y + 5},
                               {p1.x - 1, p1.y + 5},
                               {p1.x - 1, p1.y - 5}});
    }
    if (!m_context.showRelationNames)
        return;
    // The name's place is worked out as in Paint, centred below the middle of points 1 and 2; the
    // two must agree.
    const Point m{(points[1].x + points[2].x) / 2, (points[1].y + points[2].y) / 2};
    const std::int32_t w = m_context.TextWidth(relation.Name);
    const std::int32_t h = m_context.TextHeight(relation.Name);
    const std::int32_t x = m.x - w / 2;
    updates.AddRect({x, m.y, x + w, m.y + h});
}

void tgraph_relace::Invalidate()
{
    if (m_routed)
        InvalidateRoute(route);
}

bool tgraph_relace::HitTest(std::int32_t x, std::int32_t y) const
{
    // A stored route outlives the boxes it was made for, hence the test on both pointers.
    if (!m_routed || !parentBox || !childBox)
        return false;
    for (std::size_t i = 0; i + 1 < route.size(); ++i)
        if (segmentHit(route[i], route[i + 1], x, y))
            return true;
    return false;
}

void tgraph_relace::PaintEnd(Point end, std::uint8_t side, bool optional)
{
    platform::Canvas &canvas = *context.canvas;
    if (optional) {
        // The white fill hides the stretch of line under the symbol, so Paint calls this after the
        // polyline.
        canvas.pen.mode = platform::PenMode::Copy;
        canvas.brush = {platform::kWhite, platform::BrushStyle::Solid};
        const Point a = offset(end, side, 10, -4);
        const Point b = offset(end, side, 20, 4);
        m_context.Ellipse(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        return;
    }
    const Point a = offset(end, side, 10, -4);
    const Point b = offset(end, side, 10, 4);
    m_context.MoveTo(a.x, a.y);
    m_context.LineTo(b.x, b.y);
}

void tgraph_relace::PaintCrowsFoot(Point end, std::uint8_t side)
{
    const Point apex = offset(end, side, 10, 0);
    for (std::int32_t across : {-4, 4}) {
        const Point toe = offset(end, side, 0, across);
        m_context.MoveTo(apex.x, apex.y);
        m_context.LineTo(toe.x, toe.y);
    }
}

void tgraph_relace::Paint()
{
    if (!UpdateRoute())
        return;
    tgraph_base::Paint();
    platform::Canvas &canvas = *context.canvas;
    canvas.font.colour = platform::kBlack;
    canvas.pen.colour = platform::kBlack;
    canvas.pen.mode = platform::PenMode::Mask;
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.pen.style = penStyleOf(relation.RelType);

    if (!context.printing) {
        // Bends are invisible unless the line is selected.
        const platform::Colour previous = canvas.brush.colour;
        canvas.brush = {context.IsSelected(this) ? platform::kBlack : context.backgroundColour,
                        platform::BrushStyle::Solid};
        // Painted before the polyline, so that the line runs across the squares.
        for (std::size_t i = 1; i <= 3; ++i)
            m_context.FillRect({route[i].x - 3, route[i].y - 3, route[i].x + 3, route[i].y + 3});
        canvas.brush.colour = previous;
    }

    m_context.MoveTo(route[0].x, route[0].y);
    for (std::size_t i = 1; i < route.size(); ++i)
        m_context.LineTo(route[i].x, route[i].y);
    canvas.pen.style = platform::PenStyle::Solid;

    if (relation.RelType == core::kIdentifying || relation.RelType == core::kNonIdentifying) {
        PaintEnd(route[0], startSide, relation.RelParcParent != 0);
        PaintEnd(route[4], endSide, relation.RelParcChild != 0);
        PaintCrowsFoot(route[4], endSide);
    }

    if (m_context.showRelationNames) {
        // PaintEnd may have left a solid white brush, so the style is cleared again for the name.
        canvas.brush.style = platform::BrushStyle::Clear;
        const Point m{(route[1].x + route[2].x) / 2, (route[1].y + route[2].y) / 2};
        m_context.TextOut(m.x - m_context.TextWidth(relation.Name) / 2, m.y, relation.Name);
    }
}

} // namespace veltrix::designer
