/*
 * Sizes and paints an entity's box from text lines composed beforehand. Measure must run after the
 * text and the lists in sides are filled and before Paint, because it sets the rowHeight, width
 * and height that Paint lays the rows out with. The sides lists hold raw pointers to relation
 * lines, which in turn point back at the box, so when either is destroyed it has to clear the
 * other's reference.
 */
#include "designer/graph_entita.h"

#include "designer/graph_relace.h"
#include "designer/graphcontext2.h"

#include "core/entita.h"
#include "core/submodel.h"
#include "core/tglobal.h"

#include <algorithm>

namespace veltrix::designer {

tgraph_entita::tgraph_entita(tgraphcontext2 &owner, core::TEntita &shown, core::Tsubmod_item *item)
    : tgraph_entita_abs(owner), entity(shown), submodelItem(item), m_context(owner)
{
}

tgraph_entita::~tgraph_entita()
{
    // ForgetBox only nulls the line's own pointers and leaves these lists alone, so they can be
    // walked here. A self relation stands in two lists and is told twice, which does nothing the
    // second time.
    for (auto &side : sides)
        for (tgraph_relace *line : side)
            line->ForgetBox(this);
}

void tgraph_entita::Measure()
{
    tgraph_base::Measure();
    std::int32_t width0 = std::max(m_context.TextWidth(title), 40);
    const std::int32_t titleHeight = m_context.TextHeight(title);
    // All rows share one height, that of the tallest line, because Paint finds a row by
    // multiplying its number by rowHeight.
    rowHeight = titleHeight;
    const auto measureLine = [&](const std::string &line) {
        rowHeight = std::max(rowHeight, m_context.TextHeight(line));
        width0 = std::max(width0, m_context.TextWidth(line));
    };
    for (const AttributeLine &line : attributeLines)
        measureLine(line.text);
    const bool indexesShown = m_context.showIndexes && !indexLines.empty();
    if (m_context.showIndexes)
        for (const std::string &line : indexLines)
            measureLine(line);
    width = width0 + 10;

    std::int32_t rows = static_cast<std::int32_t>(attributeLines.size());
    // The extra row is the gap Paint leaves before the index lines. With 3 attributes, 2 indexes
    // and row and title heights of 16, the box is 6 * 16 + 16 + 8 = 120 high, and the last index
    // row ends at 116.
    if (indexesShown)
        rows += static_cast<std::int32_t>(indexLines.size()) + 1;
    height = rows * rowHeight + titleHeight + 8;
    if (m_context.displayDepth > 0)
        height = std::max(height, 50);
    else if (!indexesShown)
        height = std::max(height, 30);

    const auto ends = [this](Side side) { return static_cast<std::int32_t>(sides[side].size()); };
    // Ends sit 10 apart and centred on a side, so this minimum keeps the outer ones 15 from the
    // corners: 3 ends need 50 and fall at 15, 25 and 35.
    width = std::max({width, 10 * ends(kTopSide) + 20, 10 * ends(kBottomSide) + 20});
    height = std::max({height, 10 * ends(kLeftSide) + 20, 10 * ends(kRightSide) + 20});
}

platform::Colour tgraph_entita::FillColour() const
{
    if (m_context.printing && !core::Global().printcolor)
        return platform::kWhite;
    return submodelItem ? submodelItem->Colour : entity.Colour;
}

void tgraph_entita::Paint()
{
    tgraph_base::Paint();
    platform::Canvas &canvas = *context.canvas;
    const std::int32_t L = left, T = top, W = width, H = height, R = rowHeight;
    const auto shape = [&](std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        if (entity.EntDependent)
            m_context.RoundRect(l, t, r, b, 15, 15);
        else
            m_context.Rectangle(l, t, r, b);
    };

    canvas.pen.colour = platform::kBlack;
    canvas.pen.mode = platform::PenMode::Copy;
    if (context.shadowsOn) {
        canvas.brush = {platform::kBlack, platform::BrushStyle::Solid};
        shape(L + 4, T + 4, L + W + 4, T + H + 4);
    }
    canvas.brush = {FillColour(), platform::BrushStyle::Solid};
    shape(L, T, L + W, T + H);
    if (m_context.displayDepth > 0) {
        m_context.MoveTo(L, T + R + 3);
        m_context.LineTo(L + W, T + R + 3);
    }

    if (context.IsSelected(this) && !context.printing) {
        canvas.font.colour = platform::kWhite;
        canvas.brush = {platform::kBlack, platform::BrushStyle::Solid};
    } else {
        canvas.font.colour = platform::kBlack;
        canvas.brush.style = platform::BrushStyle::Clear;
    }
    m_context.TextOut(L + 5, T + 2, title);

    canvas.brush.style = platform::BrushStyle::Clear;
    const bool coloured = m_context.colourAttributes && (!context.printing || core::Global().printcolor);
    static constexpr platform::Colour kKindColours[] = {platform::kRed, platform::kGreen, platform::kBlue,
                                                        platform::kBlack};
    for (std::size_t i = 0; i < attributeLines.size(); ++i) {
        const AttributeLine &line = attributeLines[i];
        // The test on kind also keeps the index inside kKindColours; a larger value is drawn
        // black.
        canvas.font.colour = coloured && line.kind <= kOtherLine ? kKindColours[line.kind] : platform::kBlack;
        m_context.TextOut(L + 5, T + (static_cast<std::int32_t>(i) + 1) * R + 4, line.text);
    }

    if (!m_context.showIndexes || indexLines.empty())
        return;
    canvas.font.colour = platform::kBlack;
    const std::int32_t s = m_context.displayDepth > 0 && !attributeLines.empty()
                               ? static_cast<std::int32_t>(attributeLines.size()) + 1
                               : 1;
    m_context.MoveTo(L + 1, T + (s + 1) * R + 4);
    m_context.LineTo(L + W - 1, T + (s + 1) * R + 4);
    for (std::size_t j = 0; j < indexLines.size(); ++j)
        m_context.TextOut(L + 5, T + (s + 1 + static_cast<std::int32_t>(j)) * R + 4, indexLines[j]);
}

void tgraph_entita::SetPos(std::int32_t x, std::int32_t y)
{
    tgraph_base::SetPos(x, y);
    // A submodel placement has its own position, so moving the box there leaves the entity's
    // position on the main model alone.
    core::TPoint &stored = submodelItem ? submodelItem->Position : entity.Position;
    stored = {x, y};
}

} // namespace veltrix::designer
