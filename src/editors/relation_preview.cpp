/*
 * Draws two named boxes and the line between them on a canvas of the given size. The boxes come
 * first, then the line, then the marks at its ends, so later strokes lie over earlier ones. The
 * type selects the child box's shape and the line style, and the two end values choose between a
 * bar and a circle.
 */
#include "editors/relation_preview.h"

#include "platform/canvas.h"

namespace veltrix::editors {

using platform::PenMode;
using platform::PenStyle;

void PaintRelationPreview(platform::Canvas &canvas, int w, int h, const RelationPreview &preview)
{
    canvas.pen = {platform::kBlack, PenStyle::Solid, PenMode::Copy, 1};
    canvas.brush = {platform::kWhite, platform::BrushStyle::Solid};
    canvas.Rectangle(15, 15, 115, h - 15);
    if (preview.type == 0)
        canvas.RoundRect(w - 115, 15, w - 15, h - 15, 15, 15);
    else
        canvas.Rectangle(w - 115, 15, w - 15, h - 15);
    canvas.TextOut(20, 18, preview.parentName);
    canvas.TextOut(w - 110, 18, preview.childName);

    const int middle = h / 2;
    // The line joins the inner box edges and p3x is the tip of the fork, 15 units before the child
    // box: a width of 400 gives 115, 285 and 270.
    const int p1x = 115, p2x = w - 115, p3x = w - 130;
    const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::DashDot};
    // A type outside 0..2 falls back to a solid line instead of reading past the array.
    canvas.pen.style = styles[preview.type >= 0 && preview.type <= 2 ? preview.type : 0];
    canvas.pen.mode = PenMode::Mask;
    canvas.MoveTo(p1x, middle);
    canvas.LineTo(p2x, middle);
    // Type 2 gets the bare line, with neither fork nor end marks.
    if (preview.type != 2) {
        canvas.pen.style = PenStyle::Solid;
        canvas.MoveTo(p3x, middle);
        canvas.LineTo(p2x, middle + 5);
        canvas.MoveTo(p3x, middle);
        canvas.LineTo(p2x, middle - 5);
        const auto circle = [&](int left, int right) {
            // The white fill covers the stretch of line that runs through the circle.
            canvas.brush = {platform::kWhite, platform::BrushStyle::Solid};
            canvas.pen.mode = PenMode::Copy;
            canvas.Ellipse(left, middle - 4, right, middle + 4);
        };
        if (preview.parentEnd == 0) {
            canvas.MoveTo(p1x + 5, middle + 5);
            canvas.LineTo(p1x + 5, middle - 5);
        } else {
            circle(p1x + 4, p1x + 12);
        }
        if (preview.childEnd == 0) {
            canvas.MoveTo(p3x, middle + 5);
            canvas.LineTo(p3x, middle - 5);
        } else {
            circle(p3x, p3x - 8);
        }
    }
    canvas.pen.mode = PenMode::Copy;
}

} // namespace veltrix::editors
