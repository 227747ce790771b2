/*
 * Ties a diagram to the panel that shows it. Invalidations in device coordinates become update
 * requests to the panel, and Paint later answers them by lending the context a canvas on that
 * panel. The context is shared with measuring, so its canvas and clip are borrowed for one paint
 * and must be given back on every way out, including an exception.
 */
#include "designer/ui/design_surface.h"

#include "designer/rubber.h"
#include "platform/ui/mvpanel.h"

#include <QPolygon>

using namespace veltrix;

// The view takes the measuring canvas, so that member has to be declared, and thus built, before
// it.
DesignSurface::DesignSurface(core::tprojekt &project, TMvpanel &drawingPanel)
    : measuring(1, 1, platform::kWhite), view(project, measuring), panel(drawingPanel)
{
    view.context.window = this;
}

void DesignSurface::InvalidateRect(const platform::Rect &device)
{
    panel.update(QRect(QPoint(device.left, device.top), QPoint(device.right, device.bottom))
                     .normalized()
                     .adjusted(-2, -2, 2, 2));
}

void DesignSurface::InvalidatePolygon(const std::array<platform::Point, 5> &device)
{
    QPolygon polygon;
    for (const platform::Point &p : device)
        polygon << QPoint(p.x, p.y);
    panel.update(polygon.boundingRect().adjusted(-2, -2, 2, 2));
}

void DesignSurface::InvalidateAll()
{
    panel.update();
}

void DesignSurface::Paint(const QRect &visible)
{
    designer::tgraphcontext2 &context = view.context;
    if (context.printing)
        return;
    // QRect's right and bottom are the last pixels inside; adding one makes the edges exclusive,
    // so 0 with width 100 gives 0 to 100.
    context.visibleRect = {visible.left(), visible.top(), visible.right() + 1, visible.bottom() + 1};
    platform::QPainterCanvas screen(panel);
    // Shadows and selection marks reach a little beyond a box.
    const QRect painting = panel.PaintingRect().adjusted(-12, -12, 12, 12);
    context.paintClip =
        veltrix::platform::Rect{context.ToLogicalX(painting.left()), context.ToLogicalY(painting.top()),
                                context.ToLogicalX(painting.right()), context.ToLogicalY(painting.bottom())};
    platform::Canvas *const idle = context.canvas;
    context.canvas = &screen;
    try {
        context.ApplyMapping();
        context.PaintAll(true);
        // One not-xor pass over the fresh picture shows the figure; the next paint removes it.
        if (context.dragging && context.rubberFrame->visible)
            context.rubberFrame->Draw();
        if (context.drawingLine && context.rubberLine->visible)
            context.rubberLine->Draw();
    } catch (...) {
        context.canvas = idle;
        context.paintClip.reset();
        throw;
    }
    context.canvas = idle;
    context.paintClip.reset();
    // The mapping above was applied with the panel's canvas in place, so it is applied again for
    // the idle one.
    context.ApplyMapping();
}
