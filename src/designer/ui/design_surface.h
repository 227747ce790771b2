#pragma once

#include "designer/diagram_view.h"
#include "platform/invalidation.h"
#include "platform/painter_canvas.h"

#include <memory>

class TMvpanel;

// The diagram of a design window on its drawing panel. Outside painting the context measures on
// an image of the panel's resolution; a paint event lends it a canvas on the panel itself.
class DesignSurface : public veltrix::platform::InvalidationTarget
{
public:
    DesignSurface(veltrix::core::tprojekt &project, TMvpanel &panel);

    veltrix::platform::ImageCanvas measuring;
    veltrix::designer::DiagramView view;
    TMvpanel &panel;

    void InvalidateRect(const veltrix::platform::Rect &device) override;
    void InvalidatePolygon(const std::array<veltrix::platform::Point, 5> &device) override;
    void InvalidateAll() override;

    // Paints the diagram, then the rubber frame or line of a running gesture.
    void Paint(const QRect &visible);
};
