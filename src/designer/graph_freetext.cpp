/*
 * Shows a free text as a plain box whose size follows its lines. Measure sets width and height
 * from the text, and Paint then draws the frame, the selection marks and the lines from those
 * fields, so Measure has to run again when the text changes.
 */
#include "designer/graph_freetext.h"

#include "designer/graphcontext2.h"

#include "core/razitko.h"
#include "core/submodel.h"

#include <algorithm>

namespace veltrix::designer {

tgraph_freetext::tgraph_freetext(tgraphcontext2 &owner, core::TFreetext &shown, core::Tsubmod_item *item)
    : tgraph_freetext_abs(owner), freeText(shown), submodelItem(item), m_context(owner)
{
}

void tgraph_freetext::Measure()
{
    tgraph_base::Measure();
    std::int32_t widest = 50;
    for (const std::string &line : freeText.Lines)
        widest = std::max(widest, m_context.TextWidth(line));
    width = widest + 3;
    // A sample string gives the line height, so an empty line takes as much room as the others. At
    // 16 a line, 4 lines need 66, while 2 would need 34 and get the minimum of 50.
    height = std::max(50, static_cast<std::int32_t>(freeText.Lines.size()) * m_context.TextHeight("AA") + 2);
}

void tgraph_freetext::Paint()
{
    tgraph_base::Paint();
    platform::Canvas &canvas = *context.canvas;
    const std::int32_t L = left, T = top, W = width, H = height;
    canvas.pen.colour = platform::kBlack;
    canvas.pen.mode = platform::PenMode::Copy;
    canvas.font.colour = platform::kBlack;
    canvas.brush = {platform::kWhite, platform::BrushStyle::Solid};
    // On paper the frame and the four corner squares of a selection are left out, and just the
    // text remains.
    if (!context.printing) {
        m_context.Rectangle(L, T, L + W, T + H);
        if (context.IsSelected(this)) {
            canvas.brush.colour = platform::kBlack;
            m_context.Rectangle(L + 1, T + 1, L + 6, T + 6);
            m_context.Rectangle(L + W - 6, T + 1, L + W - 1, T + 6);
            m_context.Rectangle(L + 1, T + H - 6, L + 6, T + H - 1);
            m_context.Rectangle(L + W - 6, T + H - 6, L + W - 1, T + H - 1);
            canvas.brush.colour = platform::kWhite;
        }
    }
    const std::int32_t lineHeight = m_context.TextHeight("AAA");
    for (std::size_t i = 0; i < freeText.Lines.size(); ++i)
        m_context.TextOut(L + 2, T + static_cast<std::int32_t>(i) * lineHeight + 1, freeText.Lines[i]);
}

void tgraph_freetext::SetPos(std::int32_t x, std::int32_t y)
{
    tgraph_base::SetPos(x, y);
    if (submodelItem)
        submodelItem->Position = {x, y};
}

} // namespace veltrix::designer
