#pragma once

#include "designer/graph_entita.h"

#include <array>

namespace veltrix::core {
class TRelace;
}

namespace veltrix::designer {

// What relation lines and stamp boxes share: they live in the context's line list.
class tgraph_relace_abs : public tgraph_base
{
public:
    using tgraph_base::tgraph_base;
    void Register(std::unique_ptr<tgraph_base> self) override;
};

using Route = std::array<Point, 5>;

// The line of a relation: a polyline of five points from a side of the parent's box (P0) to a
// side of the child's box (P4), with end symbols. Its own left/top/width/height stay 0.
class tgraph_relace : public tgraph_relace_abs
{
public:
    tgraph_relace(tgraphcontext2 &owner, core::TRelace &shown);
    ~tgraph_relace() override;

    core::TRelace &relation;
    Route route{};
    std::uint8_t startSide = kRightSide; // at the parent
    std::uint8_t endSide = kLeftSide;    // at the child
    double orderKey = 0;
    // The boxes the last Layout found for the parent and the child; none when either is not on
    // the diagram, and then the line is neither drawn nor hit.
    tgraph_entita *parentBox = nullptr;
    tgraph_entita *childBox = nullptr;

    void Paint() override;
    // Tests the route stored by the last paint.
    bool HitTest(std::int32_t x, std::int32_t y) const override;
    void Invalidate() override;

    // Computes the route from the boxes; a changed route is invalidated old and new and stored.
    // False when the line has no boxes.
    bool UpdateRoute();
    // Where this line meets a box on the given side, ends 10 units apart and centred.
    Point AttachmentPoint(const tgraph_entita &box, std::uint8_t side) const;
    void ForgetBox(const tgraph_entita *box);

private:
    Route ComputeRoute() const;
    void InvalidateRoute(const Route &points);
    void PaintEnd(Point end, std::uint8_t side, bool optional);
    void PaintCrowsFoot(Point end, std::uint8_t side);

    tgraphcontext2 &m_context;
    bool m_routed = false;
};

} // namespace veltrix::designer
