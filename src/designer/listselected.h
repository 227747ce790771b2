#pragma once

#include "designer/graph_base.h"

#include <vector>

namespace veltrix::designer {

// The selection of a drawing context: a focused object and a list of further selected objects,
// neither owned.
class tlistselected
{
public:
    explicit tlistselected(tgraphcontext &owner) : context(owner) {}

    bool enabled = true; // while false nothing counts as selected
    tgraph_base *focused = nullptr;
    std::int32_t dragOriginX = 0;
    std::int32_t dragOriginY = 0;
    tgraphcontext &context;
    std::vector<tgraph_base *> items;

    bool Contains(const tgraph_base *object) const;
    bool IsSelected(const tgraph_base *object) const;

    void Focus(tgraph_base *object);
    void AddToSelection(tgraph_base *object);
    // Redraws the objects unselected, then empties the selection.
    void DeselectAll();
    // Empties the selection without redrawing.
    void ResetSelection();

    bool IsMulti() const { return items.size() > 1; }
    int SelectedCount() const { return static_cast<int>(items.size()); }
    bool HasSelection() const { return !items.empty() || focused != nullptr; }
    tgraph_base *CurrentObject() const;
    Rect SelectionRect() const;

    void MoveSelection(std::int32_t dx, std::int32_t dy);
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    void SnapSelection();
    void RedrawSelection();
    void InvalidateSelection();

private:
    template <class Action> void ForFocusedAndListed(Action action) const;
};

} // namespace veltrix::designer
