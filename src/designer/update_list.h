#pragma once

#include "designer/graph_base.h"

#include <array>
#include <memory>
#include <vector>

namespace veltrix::designer {

// An area of the diagram that must be painted again, in logical units.
class TUpdate
{
public:
    virtual ~TUpdate() = default;
    // Invalidates the area in the context's window, in device units, without erasing.
    virtual void Apply(tgraphcontext &context) const = 0;
};

class TUpdaterect : public TUpdate
{
public:
    explicit TUpdaterect(const Rect &area) : rect(area) {}
    Rect rect;
    void Apply(tgraphcontext &context) const override;
};

class TUpdatergn : public TUpdate
{
public:
    explicit TUpdatergn(const std::array<Point, 5> &corners) : points(corners) {}
    std::array<Point, 5> points;
    void Apply(tgraphcontext &context) const override;
};

// The queue of invalid areas between a change and the next repaint.
class TUpdateList
{
public:
    explicit TUpdateList(tgraphcontext &owner) : context(owner) {}

    tgraphcontext &context;

    // Queues the rectangle widened by one unit on every side.
    void AddRect(const Rect &rect);
    void AddRegion(const std::array<Point, 5> &points);
    void ApplyAll() const;
    void Clear() { m_areas.clear(); }
    const std::vector<std::unique_ptr<TUpdate>> &Areas() const { return m_areas; }

private:
    std::vector<std::unique_ptr<TUpdate>> m_areas;
};

// The rectangle spanned by two points; an upright or flat segment's is widened by 5 units on
// either side so that it covers the line drawn along it.
Rect SegmentRect(Point a, Point b);

} // namespace veltrix::designer
