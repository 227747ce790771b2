#pragma once

#include "designer/graphcontext.h"

#include <functional>
#include <string>

namespace veltrix::core {
class tprojekt;
class TRelace;
} // namespace veltrix::core

namespace veltrix::designer {

class tgraph_entita;

// The drawing context of a project's diagram: the link to the project, the display options the
// boxes and lines are drawn with, the relation layout and the busy state.
class tgraphcontext2 : public tgraphcontext
{
public:
    tgraphcontext2(platform::Canvas &surface, core::tprojekt &shown);

    core::tprojekt &project;
    bool physicalView = false;
    bool showIndexes = false;
    bool showRelationNames = false;
    bool busy = false;
    bool fullRoleNames = false;
    bool straightLines = false;
    bool colourAttributes = true;
    // 0 names only, 1 primary keys, 2 all keys, 3 all attributes; set by the view that shows
    // the diagram.
    std::uint8_t displayDepth = 1;

    // Stores the flag and makes it the project's changed flag.
    void SetModified(bool flag) override;
    void Layout() override;
    // Setting the state it already has does nothing; the window shows it through onBusy.
    void SetBusy(bool flag);

    // The design window's tool (0 pointer, 1 entity, 2..5 relations, 6 stamp, 7 free text).
    std::uint8_t tool = 0;
    // Mouse state, in logical units.
    bool buttonDown = false;
    bool dragging = false;
    bool drawingLine = false;
    std::int32_t lastX = 0;
    std::int32_t lastY = 0;
    tgraph_base *pressedObject = nullptr;
    tgraph_entita *relationStart = nullptr;
    tgraph_entita *relationEnd = nullptr;

    // What the window supplies: the editor of an object, the display of the busy state, and the
    // name of every model change a gesture made (for undo).
    std::function<void(tgraph_base *object)> onEdit;
    std::function<void(bool busy)> onBusy;
    std::function<void(const std::string &change)> onChange;

    enum class Button
    {
        Left,
        Right,
        Middle
    };
    void MouseDown(Button button, bool shift, std::int32_t x, std::int32_t y);
    void MouseMove(bool leftHeld, std::int32_t x, std::int32_t y);
    void MouseUp(Button button, std::int32_t x, std::int32_t y);
    void DblClick();
    void StartDrag(std::int32_t x, std::int32_t y);
    void FinishDrag();
    void EndDrag();
    // Draws a relation of the kind the tool gives (a self relation with no relation tool is
    // non-identifying); refused while busy.
    void CreateRelation(tgraph_entita &start, tgraph_entita &end);
    // A relation line for a relation just added to the model.
    void AddRelationLine(core::TRelace &relation);

    // Composes the text of every entity box again.
    void ComposeAllTexts();
    std::vector<tgraph_entita *> EntityBoxes() const;
};

} // namespace veltrix::designer
