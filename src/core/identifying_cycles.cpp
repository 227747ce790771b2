// Checks that keep chains of identifying relations free of cycles, so that key migration ends.
#include "core/projekt.h"

#include <unordered_map>
#include <unordered_set>

namespace veltrix::core {

namespace {

using Graph = std::unordered_map<std::int32_t, std::vector<std::int32_t>>;

// Parent OID to child OIDs over identifying relations, leaving one relation out.
Graph identifyingGraph(const TList_relace &relations, const TRelace *leftOut)
{
    // Entities without identifying children get no entry, so lookups must allow for a missing key.
    Graph graph;
    for (const TRelace *relation : relations)
        if (relation != leftOut && relation->RelType == kIdentifying)
            graph[relation->OidEntParent].push_back(relation->OidEntChild);
    return graph;
}

bool reaches(const Graph &graph, std::int32_t from, std::int32_t to)
{
    std::vector<std::int32_t> pending{from};
    // Marking entities as they are queued makes the walk end even if the graph already holds a
    // cycle.
    std::unordered_set<std::int32_t> seen{from};
    while (!pending.empty()) {
        const std::int32_t current = pending.back();
        pending.pop_back();
        // Tested before any edge is followed, so an entity reaches itself.
        if (current == to)
            return true;
        auto edges = graph.find(current);
        if (edges == graph.end())
            continue;
        for (std::int32_t next : edges->second)
            if (seen.insert(next).second)
                pending.push_back(next);
    }
    return false;
}

// Inheritance links: from a parent-side link of the current entity, over each child-side link
// that starts where it ends.
bool inheritanceReaches(const TList_relace_inherit &links, std::int32_t from, std::int32_t to)
{
    std::vector<std::int32_t> pending{from};
    std::unordered_set<std::int32_t> seen{from};
    while (!pending.empty()) {
        const std::int32_t current = pending.back();
        pending.pop_back();
        // One step takes two links: a parent-side link 1 to 10 and a child-side link 10 to 2 lead
        // from 1 to 2. Unlike in `reaches`, the target counts only when a link arrives at it, so
        // equal ends alone give no match.
        for (const TRelace *parentSide : links) {
            if (parentSide->RelType != kInheritParentSide || parentSide->OidEntParent != current)
                continue;
            for (const TRelace *childSide : links) {
                if (childSide->RelType != kInheritChildSide ||
                    childSide->OidEntParent != parentSide->OidEntChild)
                    continue;
                if (childSide->OidEntChild == to)
                    return true;
                if (seen.insert(childSide->OidEntChild).second)
                    pending.push_back(childSide->OidEntChild);
            }
        }
    }
    return false;
}

} // namespace

bool tprojekt::CreatesIdentifyingCycle(const TEntita *child, const TEntita *parent,
                                       const TRelace *relation) const
{
    if (!child || !parent)
        return false;
    // The relation would add an edge from parent to child, which closes a cycle if the child
    // already leads to the parent. With 1 to 2 and 2 to 3 present, parent 3 and child 1 answer
    // true, and so does an entity related to itself. The relation under test is left out so that
    // its present ends do not count.
    if (reaches(identifyingGraph(relations, relation), child->OID, parent->OID))
        return true;
    // This search runs from parent to child, so an inheritance path already leading that way also
    // answers true.
    return inheritanceReaches(inheritedRelations, parent->OID, child->OID);
}

bool tprojekt::HasIdentifyingCycle() const
{
    const Graph graph = identifyingGraph(relations, nullptr);
    enum class Mark
    {
        // Must stay first: `marks[...]` creates missing entries with value zero, which has to mean
        // Unseen.
        Unseen,
        OnPath,
        Done
    };
    std::unordered_map<std::int32_t, Mark> marks;
    for (const TEntita *entity : entities) {
        if (marks[entity->OID] != Mark::Unseen)
            continue;
        // Depth-first walk with an explicit stack of (entity, next edge to follow).
        std::vector<std::pair<std::int32_t, std::size_t>> path{{entity->OID, 0}};
        marks[entity->OID] = Mark::OnPath;
        while (!path.empty()) {
            // These are references into the top of `path`: `next++` advances the stored position,
            // and neither may be used after a push or pop.
            auto &[current, next] = path.back();
            auto edges = graph.find(current);
            if (edges == graph.end() || next >= edges->second.size()) {
                marks[current] = Mark::Done;
                path.pop_back();
                continue;
            }
            const std::int32_t child = edges->second[next++];
            Mark &mark = marks[child];
            // Only an entity on the current path closes a cycle. With 1 to 2, 1 to 3, 2 to 4 and 3
            // to 4, entity 4 is met again as Done, which is no cycle.
            if (mark == Mark::OnPath)
                return true;
            if (mark == Mark::Unseen) {
                mark = Mark::OnPath;
                path.push_back({child, 0});
            }
        }
    }
    return false;
}

} // namespace veltrix::core
