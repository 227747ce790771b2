#pragma once

#include "designer/graphcontext.h"

namespace veltrix::core {
class tprojekt;
}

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
    void SetBusy(bool flag) { busy = flag; }

    // Composes the text of every entity box again.
    void ComposeAllTexts();
    std::vector<tgraph_entita *> EntityBoxes() const;
};

} // namespace veltrix::designer
