/*
 * Ties the drawing context to its project by passing on the changed flag and by giving each entity
 * box the attributes and indexes from which it composes its text.
 */
#include "designer/graphcontext2.h"

#include "designer/graph_entita.h"

#include "core/projekt.h"

#include <unordered_map>

namespace veltrix::designer {

tgraphcontext2::tgraphcontext2(platform::Canvas &surface, core::tprojekt &shown)
    : tgraphcontext(surface), project(shown)
{
}

void tgraphcontext2::SetModified(bool flag)
{
    modified = flag;
    project.changed = flag;
}

// Returns borrowed pointers in drawing order, skipping boxes of other types; they stay valid only
// while the boxes list keeps those objects.
std::vector<tgraph_entita *> tgraphcontext2::EntityBoxes() const
{
    std::vector<tgraph_entita *> found;
    for (const auto &object : boxes)
        if (auto *box = dynamic_cast<tgraph_entita *>(object.get()))
            found.push_back(box);
    return found;
}

void tgraphcontext2::ComposeAllTexts()
{
    // One pass over the project's lists, grouped by entity, keeps this linear in the model size.
    std::unordered_map<std::int32_t, std::vector<const core::TAtribut *>> attributes;
    for (const core::TAtribut *attribute : project.attributes)
        attributes[attribute->oidEnt].push_back(attribute);
    std::unordered_map<std::int32_t, std::vector<const core::TIndex *>> indexes;
    for (const core::TIndex *index : project.indexes)
        indexes[index->oidEnt].push_back(index);
    // Subscripting the maps creates an empty list for an entity without attributes or indexes, so
    // its box is still composed.
    for (tgraph_entita *box : EntityBoxes())
        box->ComposeText(attributes[box->entity.OID], indexes[box->entity.OID]);
}

} // namespace veltrix::designer
