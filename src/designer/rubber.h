#pragma once

#include "designer/graph_base.h"

namespace veltrix::designer {

// The rubber line drawn while a relation is dragged out: left/top is its start, width/height
// the vector to its end. Drawn and erased in not-xor, so erasing restores what was under it.
class tgraph_line : public tgraph_base
{
public:
    using tgraph_base::tgraph_base;
    void Paint() override;
    void Draw() override;
    void Erase() override;
    // Moves the end point.
    void SetPos(std::int32_t x, std::int32_t y) override;
};

// The rubber frame: the outline of a selection being moved, or of an area being selected.
class Tgraph_shadow : public tgraph_base
{
public:
    using tgraph_base::tgraph_base;

    std::int32_t grabOffsetX = 0;
    std::int32_t grabOffsetY = 0;
    tgraph_base *target = nullptr;
    bool areaSelect = false;

    void Paint() override;
    void Draw() override;
    void Erase() override;
    void SetPos(std::int32_t x, std::int32_t y) override;
};

} // namespace veltrix::designer
