/*
 * Holds a selection in two parts, a focused object and a list, and applies moves, alignment,
 * snapping and redraws to it. Focus alone leaves the list empty; AddToSelection first takes the
 * focused object into the list, so a non-empty list holds it too. Redrawing and the bounding
 * rectangle visit both parts, while alignment and snapping work on the list alone.
 */
#include "designer/listselected.h"

#include <algorithm>
#include <limits>

namespace veltrix::designer {

// An object that is both focused and listed is visited twice, so the action must give the same
// result when repeated.
template <class Action> void tlistselected::ForFocusedAndListed(Action action) const
{
    if (focused)
        action(*focused);
    for (tgraph_base *object : items)
        action(*object);
}

bool tlistselected::Contains(const tgraph_base *object) const
{
    return std::find(items.begin(), items.end(), object) != items.end();
}

bool tlistselected::IsSelected(const tgraph_base *object) const
{
    return enabled && object && (object == focused || Contains(object));
}

void tlistselected::Focus(tgraph_base *object)
{
    // A listed object takes the focus without breaking up the group; an unlisted one ends the old
    // selection first.
    if (!Contains(object))
        DeselectAll();
    focused = object;
}

void tlistselected::AddToSelection(tgraph_base *object)
{
    // With A focused and the list empty, adding B gives A, B; without this step alignment would
    // leave A out.
    if (items.empty() && focused)
        items.push_back(focused);
    if (!Contains(object))
        items.push_back(object);
}

void tlistselected::DeselectAll()
{
    // IsSelected must answer false while the objects draw, and the pointers may be cleared only
    // after the loop has used them.
    enabled = false;
    ForFocusedAndListed([](tgraph_base &object) { object.Draw(); });
    focused = nullptr;
    items.clear();
    enabled = true;
}

void tlistselected::ResetSelection()
{
    enabled = false;
    focused = nullptr;
    items.clear();
    enabled = true;
}

tgraph_base *tlistselected::CurrentObject() const
{
    if (focused)
        return focused;
    return items.empty() ? nullptr : items.back();
}

Rect tlistselected::SelectionRect() const
{
    bool first = true;
    Rect united;
    ForFocusedAndListed([&](tgraph_base &object) {
        const Rect r = object.GetRect();
        // Taking the first rectangle as it is keeps the default one out of the union; an empty
        // selection returns that default.
        if (first) {
            united = r;
            first = false;
            return;
        }
        united = {std::min(united.left, r.left), std::min(united.top, r.top), std::max(united.right, r.right),
                  std::max(united.bottom, r.bottom)};
    });
    return united;
}

void tlistselected::MoveSelection(std::int32_t dx, std::int32_t dy)
{
    // Moving both parts would shift a focused and listed object by 20 for a dx of 10.
    if (items.empty()) {
        if (focused)
            focused->MoveBy(dx, dy);
        return;
    }
    for (tgraph_base *object : items)
        object->MoveBy(dx, dy);
}

void tlistselected::AlignLeft()
{
    if (items.empty())
        return;
    std::int32_t x = std::numeric_limits<std::int32_t>::max();
    for (const tgraph_base *object : items)
        x = std::min(x, object->left);
    for (tgraph_base *object : items)
        object->SetPos(x, object->top);
}

void tlistselected::AlignRight()
{
    if (items.empty())
        return;
    std::int32_t r = std::numeric_limits<std::int32_t>::min();
    for (const tgraph_base *object : items)
        r = std::max(r, object->left + object->width);
    // With right edges at 150 and 120, an object 40 wide in second place moves to left 110.
    for (tgraph_base *object : items)
        object->SetPos(r - object->width, object->top);
}

void tlistselected::AlignTop()
{
    if (items.empty())
        return;
    std::int32_t y = std::numeric_limits<std::int32_t>::max();
    for (const tgraph_base *object : items)
        y = std::min(y, object->top);
    for (tgraph_base *object : items)
        object->SetPos(object->left, y);
}

void tlistselected::AlignBottom()
{
    if (items.empty())
        return;
    std::int32_t b = std::numeric_limits<std::int32_t>::min();
    for (const tgraph_base *object : items)
        b = std::max(b, object->top + object->height);
    for (tgraph_base *object : items)
        object->SetPos(object->left, b - object->height);
}

void tlistselected::SnapSelection()
{
    for (tgraph_base *object : items)
        object->SnapToGrid();
}

void tlistselected::RedrawSelection()
{
    ForFocusedAndListed([](tgraph_base &object) { object.Draw(); });
}

void tlistselected::InvalidateSelection()
{
    ForFocusedAndListed([](tgraph_base &object) { object.Invalidate(); });
}

} // namespace veltrix::designer
