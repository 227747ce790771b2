#pragma once

#include "core/stream.h"
#include "designer/graphcontext2.h"

#include <string>

namespace veltrix::core {
class TSchranka;
class TSubmodel;
class Tsubmod_item;
} // namespace veltrix::core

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

    // Placing new objects at a point of the diagram.
    tgraph_base &PlaceEntity(std::int32_t x, std::int32_t y);
    tgraph_base &PlaceStamp(std::int32_t x, std::int32_t y);
    tgraph_base &PlaceFreeText(std::int32_t x, std::int32_t y);

    // Deletes the selection, asking first; answers whether the model changed.
    bool DeleteSelection();
    // Deletes one diagram object with its model object; false when refused or not confirmed.
    bool DeleteObject(tgraph_base *object, bool confirm);
    void SelectAll();
    // The entities and free texts of the selection into the clipboard.
    void CopySelection(core::TSchranka &clipboard);
    // Places a fragment (the clipboard, or a gallery item's content) in this model.
    void PasteContent(core::TSchranka &content, bool fromClipboard);

    // The item of a member in the shown submodel; none on the main model.
    core::Tsubmod_item *ShownItem(std::int32_t member, std::uint8_t kind) const;

private:
    core::TSubmodel *ShownSubmodel();
    void AddEntityBoxes();
    void InvalidatePanel();
};

} // namespace veltrix::designer
