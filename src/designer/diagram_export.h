#pragma once

#include "designer/diagram_view.h"

#include <string>
#include <vector>

namespace veltrix::designer {

// Lays the relation lines out and measures the boxes again until box sizes and line ends agree,
// as drawing a whole diagram or a page for print needs.
void SettleLayout(tgraphcontext &context);

// The pages of the print range: the cells from the page of the diagram's top-left corner to
// the page of its bottom-right corner, numbered row by row.
std::vector<Point> PrintRangeCells(tgraphcontext &context);

// The whole diagram as the design window shows it, from the origin to a margin beyond the last
// box or line, into a PNG, SVG or PDF file chosen by the file's extension.
void ExportDiagram(DiagramView &view, const std::string &path);
// One page (column and row from 1) as the print window saves it: on white, drawn as for print,
// scaled by the view's zoom.
void ExportPage(DiagramView &view, const std::string &path, Point cell);
// One page drawn as for print onto a canvas of width x height pixels (at least 1 each), the page
// scaled to fill it; the context's mapping, page and printing flag are put back afterwards. The
// caller settles the layout first.
void PaintPage(DiagramView &view, platform::Canvas &canvas, Point cell, std::int32_t width,
               std::int32_t height);
// Every page of the print range into files numbered from 1 in range order: "out.png" gives
// "out1.png", "out2.png" and so on. Answers the names written.
std::vector<std::string> ExportAllPages(DiagramView &view, const std::string &path);

} // namespace veltrix::designer
