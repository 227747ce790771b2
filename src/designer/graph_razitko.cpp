/*
 * Draws the project's stamp as a rounded box of eight ruled rows. Lines composes the texts afresh
 * from the project at each call; Measure sizes the box by them and Paint draws them, so a longer
 * stamp text needs a new Measure before it fits. The row spacing is worked out in both methods and
 * has to be changed in both.
 */
#include "designer/graph_razitko.h"

#include "designer/graphcontext2.h"

#include "core/projekt.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace veltrix::designer {

std::string FormatShortDate(double date)
{
    // Out-of-range and non-finite values give an empty text, which keeps the cast to int defined
    // and the year short enough for the 16-character buffer.
    if (!std::isfinite(date) || std::abs(date) > 3e6)
        return {};
    using namespace std::chrono;
    // Rounding down drops the time of day: 2.75 counts as day 2 and gives 1900-01-01.
    const sys_days day = sys_days(year{1899} / December / 30) + days{static_cast<int>(std::floor(date))};
    const year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

tgraph_razitko::tgraph_razitko(tgraphcontext2 &owner, core::TRazitko_item &shown, core::Tsubmod_item *item)
    : tgraph_razitko_abs(owner), stampItem(shown), submodelItem(item), m_context(owner)
{
}

std::array<std::string, 8> tgraph_razitko::Lines() const
{
    const core::tprojekt &project = m_context.project;
    const core::TRazitko &stamp = project.stamp;
    // A placement on a submodel names that submodel, otherwise the project's current one is used;
    // when none is found the caption stands with no value.
    const core::TSubmodel *submodel =
        submodelItem ? project.submodels.ByOID(submodelItem->Submodel) : project.CurrentSubmodel();
    return {"Project: " + stamp.ProjectName,
            "Model: " + stamp.ModelName,
            "Submodel: " + (submodel ? submodel->Name : std::string()),
            "Author: " + stamp.Author,
            "Company: " + stamp.Company,
            "Version: " + stamp.Version,
            "Created: " + FormatShortDate(stamp.Created),
            "Modified: " + FormatShortDate(stamp.Modified)};
}

void tgraph_razitko::Measure()
{
    tgraph_base::Measure();
    const std::array<std::string, 8> lines = Lines();
    std::int32_t widest = 100;
    for (const std::string &line : lines)
        widest = std::max(widest, m_context.TextWidth(line));
    width = widest + 10;
    // Paint gives each row its text height plus 3, so eight rows take 24 beyond the text and 3 are
    // left below: at 16 a row the box is 155 high and the rows end at 152.
    height = 8 * m_context.TextHeight(lines[0]) + 27;
}

void tgraph_razitko::Paint()
{
    tgraph_base::Paint();
    platform::Canvas &canvas = *context.canvas;
    const std::int32_t L = left, T = top, W = width, H = height;
    const std::array<std::string, 8> lines = Lines();

    if (context.shadowsOn) {
        canvas.brush = {platform::kBlack, platform::BrushStyle::Solid};
        m_context.RoundRect(L + 4, T + 4, L + W + 4, T + H + 4, 15, 15);
    }
    canvas.brush = {platform::kWhite, platform::BrushStyle::Solid};
    m_context.RoundRect(L, T, L + W, T + H, 15, 15);

    if (context.IsSelected(this) && !context.printing) {
        canvas.font.colour = platform::kWhite;
        canvas.brush.colour = platform::kBlack;
    } else {
        canvas.font.colour = platform::kBlack;
    }
    m_context.TextOut(L + 5, T + 2, lines[0]);
    canvas.font.colour = platform::kBlack;
    canvas.brush = {platform::kWhite, platform::BrushStyle::Solid};

    std::int32_t y = m_context.TextHeight(lines[0]) + 3;
    m_context.MoveTo(L, T + y);
    m_context.LineTo(L + W, T + y);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        m_context.TextOut(L + 5, T + y + 2, lines[i]);
        y += m_context.TextHeight(lines[i]) + 3;
        // The last row needs no rule, as the frame closes it.
        if (i == lines.size() - 1)
            break;
        const std::int32_t indent = i == 1 ? 0 : 2;
        m_context.MoveTo(L + indent, T + y);
        m_context.LineTo(L + W, T + y);
    }
}

void tgraph_razitko::SetPos(std::int32_t x, std::int32_t y)
{
    tgraph_base::SetPos(x, y);
    if (submodelItem)
        submodelItem->Position = {x, y};
}

} // namespace veltrix::designer
