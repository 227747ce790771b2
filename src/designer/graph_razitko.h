#pragma once

#include "designer/graph_relace.h"

#include <array>
#include <string>

namespace veltrix::core {
class TRazitko_item;
class Tsubmod_item;
} // namespace veltrix::core

namespace veltrix::designer {

class tgraph_razitko_abs : public tgraph_relace_abs
{
public:
    using tgraph_relace_abs::tgraph_relace_abs;
};

// A placement of the model's stamp (title block): eight caption-and-value lines.
class tgraph_razitko : public tgraph_razitko_abs
{
public:
    tgraph_razitko(tgraphcontext2 &owner, core::TRazitko_item &shown, core::Tsubmod_item *item);

    core::TRazitko_item &stampItem;
    core::Tsubmod_item *submodelItem;

    void Paint() override;
    void SetPos(std::int32_t x, std::int32_t y) override;
    void Measure() override;

    std::array<std::string, 8> Lines() const;

private:
    tgraphcontext2 &m_context;
};

// A day count since 30 December 1899 as a date without time, year-month-day.
std::string FormatShortDate(double date);

} // namespace veltrix::designer
