// Changes to the model made from the diagram: placing, deleting, copying and pasting objects.
#include "designer/diagram_view.h"

#include "designer/graph_entita.h"
#include "designer/graph_freetext.h"
#include "designer/graph_razitko.h"
#include "designer/graph_relace.h"

#include "core/projekt.h"
#include "core/reporting.h"
#include "core/schranka.h"

#include <algorithm>

namespace veltrix::designer {

namespace {

// Anything but a plain Yes counts as refusal, so callers can return at once on false without
// changing the model.
bool confirmed(const std::string &question)
{
    return core::reporter().Ask(core::MessageKind::Information, question, core::Buttons::YesNo) ==
           core::Answer::Yes;
}

// DeleteObject calls this before removing an entity or a relation. Those two branches hold the
// busy flag until their redraw has ended, so a second such delete arriving meanwhile gets the
// warning and changes nothing.
bool refusedWhileBusy(const tgraphcontext2 &context)
{
    if (!context.busy)
        return false;
    core::ShowWarning("Im busy");
    return true;
}

} // namespace

// The kind is compared along with the OID, so an item of another kind bearing the same number is
// not taken. The first match wins, and callers must expect null, which is the normal answer on the
// main model (OID 0).
core::Tsubmod_item *DiagramView::ShownItem(std::int32_t member, std::uint8_t kind) const
{
    if (!submodel || submodel->OID == 0)
        return nullptr;
    for (core::Tsubmod_item *item : project.submodelItems)
        if (item->Submodel == submodel->OID && item->Kind == kind && item->Member == member)
            return item;
    return nullptr;
}

// The box sits 5 units up and left of the point while the model keeps the point itself: placing at
// (100, 80) gives left 95 and top 75, but Position (100, 80). The text is composed before
// measuring and drawing, so that both find the current lines.
tgraph_base &DiagramView::PlaceEntity(std::int32_t x, std::int32_t y)
{
    core::TEntita *entity = project.AddEntity();
    core::Tsubmod_item *item = ShownItem(entity->OID, core::kItemEntity);
    auto &box = NewGraphObject<tgraph_entita>(context, *entity, item);
    box.left = x - 5;
    box.top = y - 5;
    box.title = context.physicalView ? entity->EntTableName : entity->Name;
    box.ComposeText();
    box.Measure();
    box.Draw();
    box.Invalidate();
    entity->Position = {x, y};
    // On the main model there is no item and the entity's own position is the one used; on a
    // submodel the item carries the position from which the box is built again later.
    if (item)
        item->Position = {x, y};
    context.SetModified(true);
    return box;
}

namespace {

// A box for a stamp item or free text just added to the model (and to the shown submodel) at a
// point: the box 5 units up and left of it, the object and its item at the point.
template <class Box, class Member>
tgraph_base &placeItemMember(tgraphcontext2 &context, core::tprojekt &project, Member &member,
                             std::uint8_t kind, std::int32_t x, std::int32_t y)
{
    // The scan runs to the end instead of stopping, so the last item with this kind and OID is
    // used.
    core::Tsubmod_item *item = nullptr;
    for (core::Tsubmod_item *candidate : project.submodelItems)
        if (candidate->Kind == kind && candidate->Member == member.OID)
            item = candidate;
    auto &box = NewGraphObject<Box>(context, member, item);
    box.left = x - 5;
    box.top = y - 5;
    member.Position = {x, y};
    // The item is tied to its member here in the same way as placeItemBox does when a diagram is
    // built, so a new object and a reloaded one end up in the same state.
    if (item) {
        item->Position = {x, y};
        item->member = &member;
    }
    return box;
}

} // namespace

tgraph_base &DiagramView::PlaceStamp(std::int32_t x, std::int32_t y)
{
    tgraph_base &box =
        placeItemMember<tgraph_razitko>(context, project, *project.AddStampItem(), core::kItemStamp, x, y);
    // A new stamp starts at 100 by 100 units, set before Measure and Draw so that both work from
    // that size.
    box.width = 100;
    box.height = 100;
    box.Measure();
    box.Draw();
    box.Invalidate();
    context.SetModified(true);
    return box;
}

tgraph_base &DiagramView::PlaceFreeText(std::int32_t x, std::int32_t y)
{
    tgraph_base &box =
        placeItemMember<tgraph_freetext>(context, project, *project.AddFreeText(), core::kItemFreeText, x, y);
    box.Measure();
    box.Draw();
    box.Invalidate();
    context.SetModified(true);
    return box;
}

// Confirmation is asked once per command: a single object is asked about by name or kind inside
// DeleteObject, while several are asked about here and then deleted with confirm false. With
// nothing listed, the focused object is the target. The selection is reset on every path, also
// after a No.
bool DiagramView::DeleteSelection()
{
    tlistselected &selection = context.selection;
    bool changed = false;
    if (!selection.IsMulti()) {
        if (selection.items.size() == 1) {
            // The pointer is read out before the reset, and the reset comes before the delete, so
            // the selection does not refer to a destroyed object.
            tgraph_base *only = selection.items.front();
            selection.ResetSelection();
            changed = DeleteObject(only, true);
        } else if (selection.focused) {
            tgraph_base *focused = selection.focused;
            changed = DeleteObject(focused, true);
        }
        selection.focused = nullptr;
    } else {
        // A copy is needed because DeleteObject erases from selection.items while this loop runs.
        const std::vector<tgraph_base *> listed = selection.items;
        selection.ResetSelection();
        // With relation line R and its entity A listed as [R, A], the reverse walk deletes A first
        // and R goes with it; the Contains test then skips R by its pointer alone, before anything
        // reads it. DeleteObject stands left of the || so that it still runs after an earlier
        // success.
        if (confirmed("Delete the " + std::to_string(listed.size()) + " selected objects?")) {
            // Deleting an entity takes its relation lines along; those may be listed too.
            for (auto it = listed.rbegin(); it != listed.rend(); ++it)
                if (context.boxes.Contains(*it) || context.lines.Contains(*it))
                    changed = DeleteObject(*it, false) || changed;
        }
    }
    selection.ResetSelection();
    if (context.window)
        context.window->InvalidateAll();
    return changed;
}

// Each branch follows one pattern: refuse or confirm, save the OID, drop the context's pointers to
// the object, take it out of its list, delete the model object by OID, then mark the project
// modified. False means that nothing was removed.
bool DiagramView::DeleteObject(tgraph_base *object, bool confirm)
{
    // The context keeps plain pointers besides its owning lists. They must be cleared before the
    // object is destroyed, or later mouse or selection handling would follow a dangling pointer.
    const auto forget = [this](tgraph_base *gone) {
        if (context.currentObject == gone)
            context.currentObject = nullptr;
        if (context.pressedObject == gone)
            context.pressedObject = nullptr;
        if (context.selection.focused == gone)
            context.selection.focused = nullptr;
        std::erase(context.selection.items, gone);
    };
    // Texts are composed before Recalc so that boxes are measured with their new lines, and the
    // layout is marked dirty before painting so that PaintAll sees the flag.
    const auto redraw = [this] {
        context.ComposeAllTexts();
        context.Recalc();
        context.layoutDirty = true;
        context.PaintAll(true);
        if (context.window)
            context.window->InvalidateAll();
    };

    if (auto *box = dynamic_cast<tgraph_entita *>(object)) {
        if (refusedWhileBusy(context))
            return false;
        if (confirm && !confirmed("Delete the entity \"" + box->entity.Name + "\"?"))
            return false;
        context.SetBusy(true);
        // The OID is copied now because it is still needed for DeleteEntity after the box has left
        // the context.
        const std::int32_t oid = box->entity.OID;
        // Lines are gathered first and deleted afterwards, since deleting from context.lines
        // inside a loop over it would invalidate the iteration. A relation from the entity to
        // itself matches both ends but is listed once.
        std::vector<tgraph_base *> attached;
        for (const auto &line : context.lines)
            if (auto *relationLine = dynamic_cast<tgraph_relace *>(line.get()))
                if (relationLine->relation.OidEntParent == oid || relationLine->relation.OidEntChild == oid)
                    attached.push_back(line.get());
        // The attached lines go before DeleteEntity, so no line is left on the diagram pointing at
        // an end that no longer exists.
        for (tgraph_base *line : attached) {
            forget(line);
            context.lines.Delete(line);
        }
        forget(box);
        // Extract hands the ownership over, so the box leaves the diagram at once but lives until
        // the reset below.
        std::unique_ptr<tgraph_base> owned = context.boxes.Extract(box);
        project.DeleteEntity(oid);
        owned.reset();
        context.SetModified(true);
        redraw();
        context.SetBusy(false);
        return true;
    }
    if (auto *line = dynamic_cast<tgraph_relace *>(object)) {
        if (refusedWhileBusy(context))
            return false;
        if (confirm && !confirmed("Delete the relation \"" + line->relation.Name + "\"?"))
            return false;
        context.SetBusy(true);
        const std::int32_t oid = line->relation.OID;
        // The line is destroyed before its relation is deleted from the model, which is why the
        // OID was saved above.
        forget(line);
        std::unique_ptr<tgraph_base> owned = context.lines.Extract(line);
        owned.reset();
        project.DeleteRelation(oid);
        context.SetModified(true);
        redraw();
        context.SetBusy(false);
        return true;
    }
    if (auto *text = dynamic_cast<tgraph_freetext *>(object)) {
        if (confirm && !confirmed("Delete the free text?"))
            return false;
        const std::int32_t oid = text->freeText.OID;
        forget(text);
        std::unique_ptr<tgraph_base> owned = context.boxes.Extract(text);
        owned.reset();
        project.DeleteFreeText(oid);
        context.SetModified(true);
        redraw();
        return true;
    }
    if (auto *stamp = dynamic_cast<tgraph_razitko *>(object)) {
        if (confirm && !confirmed("Delete the stamp?"))
            return false;
        const std::int32_t oid = stamp->stampItem.OID;
        forget(stamp);
        // Stamps are kept in context.lines, not in boxes, so extraction must use that list. No
        // entity text or relation route depends on a stamp, so invalidating the window is enough
        // here.
        std::unique_ptr<tgraph_base> owned = context.lines.Extract(stamp);
        owned.reset();
        project.DeleteStampItem(oid);
        context.SetModified(true);
        if (context.window)
            context.window->InvalidateAll();
        return true;
    }
    // Reached for any other object type and for null, on which every cast above gives null.
    return false;
}

// What remains of the line list without relation lines is the stamps; relation lines are left out
// of the selection. Objects are added to what is already selected.
void DiagramView::SelectAll()
{
    for (const auto &object : context.lines)
        if (!dynamic_cast<tgraph_relace *>(object.get()))
            context.selection.AddToSelection(object.get());
    for (const auto &object : context.boxes)
        context.selection.AddToSelection(object.get());
}

// Without a selection the clipboard keeps its earlier content. A selection holding just stamps or
// relation lines still clears it, as neither is added.
void DiagramView::CopySelection(core::TSchranka &clipboard)
{
    const tlistselected &selection = context.selection;
    if (!selection.HasSelection())
        return;
    clipboard.sourceProject = &project;
    clipboard.sourceTypeSet = project.typeSetId;
    clipboard.Clear();
    // As in DeleteSelection, the focused object stands in when the list is empty.
    std::vector<tgraph_base *> chosen = selection.items;
    if (chosen.empty() && selection.focused)
        chosen.push_back(selection.focused);
    for (tgraph_base *object : chosen) {
        if (auto *box = dynamic_cast<tgraph_entita *>(object))
            clipboard.AddObject(box->entity);
        else if (auto *text = dynamic_cast<tgraph_freetext *>(object))
            clipboard.AddObject(text->freeText);
    }
    clipboard.FinishCopy();
}

namespace {

// A copy of every object the clipboard pasted, appended to the project's own list.
template <class Pasted, class Target> auto appendPasted(const Pasted &pasted, Target &target)
{
    using Member = std::remove_pointer_t<decltype(*pasted.begin())>;
    // The pasted objects are copied, not moved, so the content keeps its own. The target list owns
    // the copies, and the returned pointers merely let PasteContent build boxes and lines for
    // them.
    std::vector<Member *> added;
    for (const Member *member : pasted) {
        auto copy = std::make_unique<Member>();
        copy->Assign(*member);
        added.push_back(target.Add(std::move(copy)));
    }
    return added;
}

} // namespace

// Entities come before relations, so the boxes exist when the lines joining them are created. The
// pasted lists are read after content.Paste, and the diagram is composed once at the end.
void DiagramView::PasteContent(core::TSchranka &content, bool fromClipboard)
{
    context.selection.DeselectAll();
    context.currentObject = nullptr;
    content.Paste(project, fromClipboard);
    const bool onSubmodel = submodel && submodel->OID != 0;
    for (core::TEntita *entity : appendPasted(content.pastedEntities, project.entities)) {
        // The main model draws entities straight from the project, so they need an item just on
        // another submodel.
        core::Tsubmod_item *item = onSubmodel ? project.AddSubmodelItem(*entity) : nullptr;
        auto &box = NewGraphObject<tgraph_entita>(context, *entity, item);
        box.left = entity->Position.x - 5;
        box.top = entity->Position.y - 5;
        box.title = entity->Name;
        if (item) {
            item->Position = entity->Position;
            item->member = entity;
        }
    }
    // These have no graphic object of their own; they appear as lines in entity boxes, so they
    // must be in the project before Rebuild composes the texts.
    appendPasted(content.pastedAttributes, project.attributes);
    appendPasted(content.pastedIndexes, project.indexes);
    appendPasted(content.pastedIndexItems, project.indexItems);
    for (core::TRelace *relation : appendPasted(content.pastedRelations, project.relations))
        NewGraphObject<tgraph_relace>(context, *relation);
    for (core::TFreetext *text : appendPasted(content.pastedFreeTexts, project.freeTexts)) {
        // Unlike entities, free texts get an item on the main model too: BuildDiagram finds them
        // through submodel items alone, so without one the text would vanish at the next build.
        core::Tsubmod_item *item = project.AddSubmodelItem(*text);
        auto &box = NewGraphObject<tgraph_freetext>(context, *text, item);
        box.left = text->Position.x - 5;
        box.top = text->Position.y - 5;
        item->Position = text->Position;
        item->member = text;
    }
    // The caches are refreshed once all lists have grown and before Rebuild reads the model.
    project.RebuildCaches();
    Rebuild();
    context.SetModified(true);
}

} // namespace veltrix::designer
