/*
 * Turns the project's model into a diagram of one submodel, filling the drawing context with boxes
 * and lines and copying the submodel's stored settings into it. BuildDiagram does the main work:
 * it picks the submodel, refreshes the model's caches, empties the context, loads the settings,
 * places the objects, and then composes and measures them. ShowSubmodel reaches it only on a
 * change of submodel, and LoadViewSettings goes through ShowSubmodel before applying settings
 * again. The submodel with OID 0 is the main model, whose entities come straight from the project,
 * while others show those named by their items. Rebuild keeps the existing objects and refreshes
 * just their texts and sizes.
 */
#include "designer/diagram_view.h"

#include "designer/graph_entita.h"
#include "designer/graph_freetext.h"
#include "designer/graph_razitko.h"
#include "designer/graph_relace.h"

#include "core/projekt.h"

#include <unordered_set>

namespace veltrix::designer {

namespace {

// A box for the member a submodel item shows, at the item's position; nothing when the member
// is missing from the model.
template <class Box, class List>
void placeItemBox(tgraphcontext2 &context, const List &members, core::Tsubmod_item &item)
{
    auto *member = members.ByOID(item.Member);
    if (!member)
        return;
    // The pointer is set anew on each build, since the item itself identifies its member by OID.
    item.member = member;
    Box &box = NewGraphObject<Box>(context, *member, &item);
    box.left = PlaceablePosition(item.Position.x);
    box.top = PlaceablePosition(item.Position.y);
}

} // namespace

DiagramView::DiagramView(core::tprojekt &shown, platform::Canvas &canvas)
    : project(shown), context(canvas, shown)
{
    // The drawing area is seven pages wide and seven high.
    context.areaWidth = 7 * context.pageWidth;
    context.areaHeight = 7 * context.pageHeight;
}

// Changes the view alone: the submodel's stored Zoom stays as it was, unlike the colour in
// SetBackgroundColour. A percent of 150 sets both extents to 150, and 0 or -20 falls back to 100.
void DiagramView::ApplyZoom(std::int32_t percent)
{
    zoom = percent > 0 ? percent : 100;
    context.viewportExtX = zoom;
    context.viewportExtY = zoom;
}

// The colour is held by the context for drawing, by the submodel for the next build and by the
// view. Before a submodel is shown, the middle one is skipped.
void DiagramView::SetBackgroundColour(platform::Colour colour)
{
    context.backgroundColour = colour;
    if (submodel)
        submodel->Colour = colour;
    backgroundColour = colour;
}

// The font belongs to the project, so it applies to all submodels. Boxes are measured again
// because their sizes depend on it.
void DiagramView::SetDisplayFont(const core::TFont &displayFont)
{
    font = displayFont;
    project.font = displayFont;
    context.SetDiagramFont(displayFont);
    context.Recalc();
}

void DiagramView::InvalidatePanel()
{
    if (context.window)
        context.window->InvalidateAll();
}

void DiagramView::Rebuild()
{
    context.ComposeAllTexts();
    context.Recalc();
    InvalidatePanel();
    // Sizes may have changed, so the relation lines need laying out again at the next paint.
    context.layoutDirty = true;
}

void DiagramView::ShowSubmodel(core::TSubmodel *shown)
{
    if (!shown || shown == submodel)
        return;
    submodel = shown;
    // This must be set before BuildDiagram, which reads the submodel back from the project and
    // would otherwise build the previous one again.
    project.currentSubmodel = shown->OID;
    BuildDiagram();
}

core::TSubmodel *DiagramView::ShownSubmodel()
{
    // A current identifier naming no submodel shows the main model rather than nothing.
    if (core::TSubmodel *current = project.CurrentSubmodel())
        return current;
    // Guarantees a non-empty list for the Items(0) fallback below. The choice is written back to
    // the project, so the next lookup finds it directly.
    project.EnsureDefaultSubmodel();
    core::TSubmodel *main = project.submodels.ByOID(0);
    core::TSubmodel *shown = main ? main : project.submodels.Items(0);
    project.currentSubmodel = shown->OID;
    return shown;
}

void DiagramView::LoadViewSettings()
{
    project.EnsureDefaultSubmodel();
    // Builds the diagram on first use. If the submodel is already shown this returns early, which
    // is why settings are applied again below; depth, role names and physical view alter the
    // texts, hence the Rebuild at the end.
    ShowSubmodel(ShownSubmodel());
    ApplyZoom(submodel->Zoom);
    context.SetShadow(submodel->Shadowed);
    context.displayDepth = submodel->DisplayDepth;
    context.fullRoleNames = submodel->FullRoleNames;
    context.physicalView = submodel->PhysicalView;
    SetDisplayFont(project.font);
    Rebuild();
}

void DiagramView::AddEntityBoxes()
{
    const auto placeBox = [this](core::TEntita &entity, core::Tsubmod_item *item, core::TPoint at) {
        tgraph_entita &box = NewGraphObject<tgraph_entita>(context, entity, item);
        box.left = PlaceablePosition(at.x);
        box.top = PlaceablePosition(at.y);
        box.title = entity.Name;
    };
    // On the main model all entities and relations are drawn, without consulting the items.
    if (submodel->OID == 0) {
        for (core::TEntita *entity : project.entities)
            placeBox(*entity, nullptr, entity->Position);
        for (core::TRelace *relation : project.relations)
            NewGraphObject<tgraph_relace>(context, *relation);
        return;
    }
    // Collected in full before any box is placed, so that a relation is recognised even when its
    // child's item comes later in the list.
    std::unordered_set<std::int32_t> members;
    for (const core::Tsubmod_item *item : project.submodelItems)
        if (item->Submodel == submodel->OID && item->Kind == core::kItemEntity)
            members.insert(item->Member);
    for (core::Tsubmod_item *item : project.submodelItems) {
        if (item->Submodel != submodel->OID || item->Kind != core::kItemEntity)
            continue;
        core::TEntita *entity = project.entities.ByOID(item->Member);
        if (!entity)
            continue;
        item->member = entity;
        placeBox(*entity, item, item->Position);
        // A relation is reached from its parent and drawn only if its child is shown too. With
        // entities 3 and 8 shown, a relation from 3 to 8 gets a line and one from 3 to 5 does not.
        for (core::TRelace *relation : entity->parentRelations)
            if (members.contains(relation->OidEntChild))
                NewGraphObject<tgraph_relace>(context, *relation);
    }
}

void DiagramView::BuildDiagram()
{
    submodel = ShownSubmodel();
    project.RebuildCaches();
    // The old objects are removed before new ones are made, or the previous submodel would stay on
    // the diagram.
    context.ClearDiagram();

    context.SetShadow(submodel->Shadowed);
    font = project.font;
    context.SetDiagramFont(project.font);
    context.displayDepth = submodel->DisplayDepth;
    context.physicalView = submodel->PhysicalView;
    context.fullRoleNames = submodel->FullRoleNames;
    context.straightLines = submodel->StraightLines;
    context.showRelationNames = submodel->ShowRelationNames;
    context.showIndexes = submodel->ShowIndexes;
    context.colourAttributes = submodel->ColourAttributes;
    ApplyZoom(submodel->Zoom);
    context.layoutDirty = true;

    // Stamps and free texts are found through items on the main model as well.
    for (core::Tsubmod_item *item : project.submodelItems) {
        if (item->Submodel != submodel->OID)
            continue;
        if (item->Kind == core::kItemStamp)
            placeItemBox<tgraph_razitko>(context, project.stampItems, *item);
        else if (item->Kind == core::kItemFreeText)
            placeItemBox<tgraph_freetext>(context, project.freeTexts, *item);
    }
    AddEntityBoxes();
    context.ComposeAllTexts();

    SetBackgroundColour(submodel->Colour);
    context.gridSpacingX = submodel->GridX;
    context.gridSpacingY = submodel->GridY;
    context.snap = submodel->AlignToGrid;
    context.showGrid = submodel->ShowGrid;
    context.alignStepX = submodel->AlignStepX;
    context.alignStepY = submodel->AlignStepY;
    // Needs the spacing values assigned just above. Recalc follows once the font, texts and
    // settings are all in place.
    context.ComputeGridSteps();
    context.Recalc();
    InvalidatePanel();
}

} // namespace veltrix::designer
