#pragma once

#include "designer/graph_base.h"

namespace veltrix::core {
class TFreetext;
class Tsubmod_item;
} // namespace veltrix::core

namespace veltrix::designer {

class tgraphcontext2;

class tgraph_freetext_abs : public tgraph_base
{
public:
    using tgraph_base::tgraph_base;
};

// A note box showing the lines of a free text.
class tgraph_freetext : public tgraph_freetext_abs
{
public:
    tgraph_freetext(tgraphcontext2 &owner, core::TFreetext &shown, core::Tsubmod_item *item);

    core::TFreetext &freeText;
    core::Tsubmod_item *submodelItem;

    void Paint() override;
    void SetPos(std::int32_t x, std::int32_t y) override;
    void Measure() override;

private:
    tgraphcontext2 &m_context;
};

} // namespace veltrix::designer
