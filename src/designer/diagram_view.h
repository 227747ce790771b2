#pragma once

#include "core/stream.h"
#include "designer/graphcontext2.h"

namespace veltrix::core {
class TSubmodel;
}

namespace veltrix::designer {

// The part of a design window that needs no window: the project, its drawing context, the
// submodel shown and its view settings, and the building of the diagram from the model.
class DiagramView
{
public:
    DiagramView(core::tprojekt &shown, platform::Canvas &canvas);

    core::tprojekt &project;
    tgraphcontext2 context;
    core::TSubmodel *submodel = nullptr;
    std::int32_t zoom = 100;
    platform::Colour backgroundColour = platform::kWhite;
    core::TFont font;

    // Shows the project's current submodel with its settings and the project's font.
    void LoadViewSettings();
    void ShowSubmodel(core::TSubmodel *shown);
    // Replaces the diagram with one built from the model for the shown submodel.
    void BuildDiagram();
    // Composes every entity box's text again and measures everything.
    void Rebuild();
    void SetBackgroundColour(platform::Colour colour);
    void SetDisplayFont(const core::TFont &displayFont);
    // Draws one unit as zoom/100 pixels; a zoom below 1 counts as 100.
    void ApplyZoom(std::int32_t percent);

private:
    core::TSubmodel *ShownSubmodel();
    void AddEntityBoxes();
    void InvalidatePanel();
};

} // namespace veltrix::designer
