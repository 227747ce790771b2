// The mouse on a project's diagram: selecting, moving, selecting an area and drawing relations.
#include "designer/graph_entita.h"
#include "designer/graph_freetext.h"
#include "designer/graph_razitko.h"
#include "designer/graph_relace.h"
#include "designer/graphcontext2.h"

#include "core/projekt.h"
#include "core/reporting.h"

#include <algorithm>

namespace veltrix::designer {

namespace {

constexpr std::uint8_t kToolPointer = 0;
constexpr std::uint8_t kToolIdentifying = 2;
constexpr std::uint8_t kToolInformative = 4;
constexpr std::uint8_t kToolManyToMany = 5;

bool isRelationLine(const tgraph_base *object)
{
    return dynamic_cast<const tgraph_relace *>(object) != nullptr;
}

bool isMovableBox(const tgraph_base *object)
{
    return dynamic_cast<const tgraph_entita *>(object) || dynamic_cast<const tgraph_razitko *>(object) ||
           dynamic_cast<const tgraph_freetext *>(object);
}

// The range also takes in tool 3, which has no constant here and gets relation type 1 in
// CreateRelation.
bool isRelationTool(std::uint8_t tool)
{
    return tool >= kToolIdentifying && tool <= kToolManyToMany;
}

} // namespace

void tgraphcontext2::SetBusy(bool flag)
{
    if (busy == flag)
        return;
    // The state is stored before the callback runs, so a window that reads busy from inside onBusy
    // sees the new value.
    busy = flag;
    if (onBusy)
        onBusy(flag);
}

// Records the press and chooses what the following moves will do. The pointer tool updates the
// selection; a relation tool pressed with the left button on an entity box starts the rubber line.
// currentObject becomes the object hit, or null, and StartDrag later uses it to choose between
// moving and selecting an area.
void tgraphcontext2::MouseDown(Button button, bool shift, std::int32_t x, std::int32_t y)
{
    buttonDown = true;
    lastX = x;
    lastY = y;
    tgraph_base *const previous = currentObject;
    tgraph_base *const object = ObjectAt(x, y);
    currentObject = object;
    if (!object) {
        if (tool == kToolPointer) {
            selection.RedrawSelection();
            selection.DeselectAll();
        }
        return;
    }
    if (tool == kToolPointer) {
        BringToFront(object);
        // Shift extends the selection only among boxes. If the object hit or the selection's
        // current object is a relation line, the new object replaces the selection, so a line is
        // not combined with others this way.
        if (!shift || isRelationLine(object) || isRelationLine(selection.CurrentObject())) {
            selection.RedrawSelection();
            selection.Focus(object);
        } else {
            selection.AddToSelection(object);
        }
        if (previous)
            previous->Draw();
        object->Draw();
        return;
    }
    auto *box = dynamic_cast<tgraph_entita *>(object);
    if (isRelationTool(tool) && box && button == Button::Left) {
        relationStart = box;
        drawingLine = true;
        rubberLine->left = x;
        rubberLine->top = y;
        rubberLine->width = 0;
        rubberLine->height = 0;
        rubberLine->visible = true;
        rubberLine->Draw();
    }
}

void tgraphcontext2::MouseMove(bool leftHeld, std::int32_t x, std::int32_t y)
{
    if (!buttonDown)
        return;
    // A stored position of 0,0 is taken as not yet set and replaced by the present one.
    if (lastX == 0 && lastY == 0) {
        lastX = x;
        lastY = y;
    }
    if (tool == kToolPointer) {
        if (leftHeld && !dragging) {
            // Tests the previous position, which on the first move is where the button went down,
            // so a quick movement cannot pick up a different object. Nothing there starts an area
            // selection, a movable box starts a move, and a relation line starts neither.
            tgraph_base *const under = ObjectAt(lastX, lastY);
            if (!under || isMovableBox(under)) {
                pressedObject = under;
                StartDrag(lastX, lastY);
            }
        }
        if (dragging)
            rubberFrame->SetPos(x, y);
    } else if (isRelationTool(tool) && drawingLine && leftHeld) {
        rubberLine->SetPos(x, y);
    }
    lastX = x;
    lastY = y;
}

// Sets up the rubber frame in one of two modes. With a current object the frame surrounds the
// whole selection and has a target; without one it starts as a 5 by 5 square that selects an area.
// FinishDrag tells the modes apart by whether target is null.
void tgraphcontext2::StartDrag(std::int32_t x, std::int32_t y)
{
    Tgraph_shadow &frame = *rubberFrame;
    if (currentObject) {
        const Rect r = selection.SelectionRect();
        currentObject->Invalidate();
        // The starting corner is kept so that FinishDrag can work out the distance moved from the
        // frame's final place.
        selection.dragOriginX = r.left;
        selection.dragOriginY = r.top;
        frame.SetBounds(r.left, r.top, r.right, r.bottom);
        // Stores where inside the frame the mouse took hold: a press at x = 130 on a selection
        // whose left edge is 100 gives 30.
        frame.grabOffsetX = x - r.left;
        frame.grabOffsetY = y - r.top;
        frame.target = currentObject;
        frame.visible = true;
        frame.areaSelect = false;
        frame.Draw();
        dragging = true;
        return;
    }
    frame.SetBounds(x, y, x + 5, y + 5);
    frame.grabOffsetX = 0;
    frame.grabOffsetY = 0;
    frame.areaSelect = true;
    frame.target = nullptr;
    frame.visible = true;
    dragging = true;
    frame.Draw();
}

void tgraphcontext2::FinishDrag()
{
    Tgraph_shadow &frame = *rubberFrame;
    if (frame.target) {
        // Only the difference between the frame's corner and the stored origin counts: from 100 to
        // 140 is a move of 40. A drag that ends where it began changes nothing and reports no
        // change.
        const std::int32_t dx = frame.left - selection.dragOriginX;
        const std::int32_t dy = frame.top - selection.dragOriginY;
        if (dx != 0 || dy != 0) {
            selection.MoveSelection(dx, dy);
            layoutDirty = true;
            if (onChange)
                onChange("Move");
        }
    } else {
        const Rect area = frame.GetRect();
        // Strictly inside: a box that only touches the frame is not taken.
        const auto inside = [&area](tgraph_base &object) {
            const Rect r = object.GetRect();
            return r.left > area.left && r.top > area.top && r.right < area.right && r.bottom < area.bottom;
        };
        for (const auto &object : boxes)
            if (inside(*object))
                selection.AddToSelection(object.get());
        // The lines list also holds objects that are not relation lines, and those can be selected
        // by area like boxes.
        for (const auto &object : lines)
            if (!isRelationLine(object.get()) && inside(*object))
                selection.AddToSelection(object.get());
    }
    EndDrag();
}

void tgraphcontext2::EndDrag()
{
    dragging = false;
    rubberFrame->visible = false;
    rubberFrame->Erase();
}

void tgraphcontext2::MouseUp(Button, std::int32_t x, std::int32_t y)
{
    buttonDown = false;
    if (dragging) {
        // Invalidated before and after the drag is finished, so that both the old and the new
        // place of the selection are covered when the queued updates are applied.
        selection.InvalidateSelection();
        FinishDrag();
        selection.InvalidateSelection();
        updates.ApplyAll();
        updates.Clear();
    }
    if (drawingLine) {
        // The line must end on an entity box other than the one it started from. Any other release
        // just drops the rubber line, and the diagram is repainted in either case.
        auto *end = dynamic_cast<tgraph_entita *>(ObjectAt(x, y));
        drawingLine = false;
        rubberLine->Erase();
        rubberLine->visible = false;
        if (end && end != relationStart && relationStart) {
            relationEnd = end;
            CreateRelation(*relationStart, *end);
        }
        layoutDirty = true;
        PaintAll(true);
    }
}

void tgraphcontext2::DblClick()
{
    if (tool == kToolPointer && currentObject && onEdit)
        onEdit(currentObject);
}

void tgraphcontext2::AddRelationLine(core::TRelace &relation)
{
    NewGraphObject<tgraph_relace>(*this, relation);
    layoutDirty = true;
}

void tgraphcontext2::CreateRelation(tgraph_entita &start, tgraph_entita &end)
{
    if (busy) {
        core::ShowWarning("Im busy");
        return;
    }
    SetBusy(true);
    // Its destructor clears the busy state on every way out, including the early returns and an
    // exception.
    struct Idle
    {
        tgraphcontext2 &context;
        ~Idle() { context.SetBusy(false); }
    } idle{*this};

    // The relation goes into the project first, because the line object is built from the model's
    // relation.
    const auto relate = [this](tgraph_entita &parent, tgraph_entita &child, std::uint8_t type) {
        core::TRelace *relation = project.AddRelation(&parent.entity, &child.entity, type);
        AddRelationLine(*relation);
        child.Invalidate();
    };

    if (tool == kToolManyToMany) {
        const std::string question = "Make a many-to-many relation between \"" + start.entity.Name +
                                     "\" and \"" + end.entity.Name + "\" through a new entity?";
        if (core::reporter().Ask(core::MessageKind::Information, question, core::Buttons::YesNo) !=
            core::Answer::Yes)
            return;
        core::TEntita *link = project.AddEntity();
        core::Tsubmod_item *item = nullptr;
        // The new entity has an item to position only when a submodel is current and lists it as a
        // member; otherwise item stays null and only the entity's own position is set.
        for (core::Tsubmod_item *candidate : project.submodelItems)
            if (project.currentSubmodel != 0 && candidate->Submodel == project.currentSubmodel &&
                candidate->Kind == core::kItemEntity && candidate->Member == link->OID)
                item = candidate;
        auto &box = NewGraphObject<tgraph_entita>(*this, *link, item);
        // The new box goes halfway between the two: left edges at 100 and 300 put it at 200. The
        // same position is written to the model so that it agrees with the box.
        box.left = (start.left + end.left) / 2;
        box.top = (start.top + end.top) / 2;
        box.title = link->Name;
        link->Position = {box.left, box.top};
        if (item)
            item->Position = {box.left, box.top};
        // The new entity is the child in both relations, and both are identifying (type 0), which
        // replaces the many-to-many link by two ordinary ones.
        relate(start, box, 0);
        relate(end, box, 0);
        ComposeAllTexts();
        Recalc();
        box.Invalidate();
        if (onChange)
            onChange("Many-to-many relation");
        return;
    }
    // Type 1 is the fallback for the remaining tools, including the pointer.
    std::uint8_t type = 1;
    if (tool == kToolIdentifying)
        type = 0;
    else if (tool == kToolInformative)
        type = 2;
    // Checked before anything is added, so a refusal leaves the project as it was. Only
    // identifying relations can be refused here.
    if (type == 0 && project.CreatesIdentifyingCycle(&end.entity, &start.entity, nullptr)) {
        core::ShowError("An identifying relation from \"" + start.entity.Name + "\" to \"" + end.entity.Name +
                        "\" would close a cycle of identifying relations.");
        return;
    }
    relate(start, end, type);
    // Keys may have migrated further than the child: every box is composed and measured again.
    ComposeAllTexts();
    Recalc();
    if (onChange)
        onChange("Relation");
}

} // namespace veltrix::designer
