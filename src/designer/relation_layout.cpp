// Which side of each box a relation line uses, and in which order lines share a side.
#include "designer/graph_relace.h"
#include "designer/graphcontext2.h"

#include "core/entita.h"
#include "core/relace.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace veltrix::designer {

namespace {

void chooseSides(tgraph_relace &line)
{
    const Point p = line.parentBox->GetCenter();
    const Point c = line.childBox->GetCenter();
    if (line.relation.OidEntParent == line.relation.OidEntChild) {
        line.startSide = kRightSide;
        line.endSide = kBottomSide;
    } else if (std::abs(c.y - p.y) < std::abs(c.x - p.x)) {
        line.startSide = c.x < p.x ? kLeftSide : kRightSide;
        line.endSide = c.x < p.x ? kRightSide : kLeftSide;
    } else {
        line.startSide = c.y < p.y ? kTopSide : kBottomSide;
        line.endSide = c.y < p.y ? kBottomSide : kTopSide;
    }
}

// Relations towards higher or more leftward partners attach higher up or further left, so that
// lines on one side do not cross.
float orderKey(const tgraph_relace &line, std::uint8_t side)
{
    const Point p = line.parentBox->GetCenter();
    const Point c = line.childBox->GetCenter();
    const bool upright = side == kLeftSide || side == kRightSide;
    const float along = static_cast<float>(upright ? p.y - c.y : p.x - c.x);
    const float across = static_cast<float>(upright ? p.x - c.x : p.y - c.y);
    return across == 0 ? 0.0f : along / across + 1;
}

void orderSide(std::vector<tgraph_relace *> &list, std::uint8_t side)
{
    if (list.size() < 2)
        return;
    for (tgraph_relace *line : list)
        line->orderKey = orderKey(*line, side);
    const bool descending = side == kLeftSide || side == kTopSide;
    // Stable, as a bubble sort that swaps only misordered neighbours is.
    std::stable_sort(list.begin(), list.end(), [descending](const tgraph_relace *a, const tgraph_relace *b) {
        return descending ? a->orderKey > b->orderKey : a->orderKey < b->orderKey;
    });
}

} // namespace

void tgraphcontext2::Layout()
{
    // One box per entity; should a damaged model place an entity twice, its later boxes get no
    // relation ends, so that every line is held by exactly the boxes it names.
    std::unordered_map<std::int32_t, tgraph_entita *> boxOf;
    const std::vector<tgraph_entita *> entityBoxes = EntityBoxes();
    for (tgraph_entita *box : entityBoxes) {
        boxOf.try_emplace(box->entity.OID, box);
        for (auto &side : box->sides)
            side.clear();
    }
    const auto find = [&boxOf](std::int32_t oid) -> tgraph_entita * {
        const auto found = boxOf.find(oid);
        return found == boxOf.end() ? nullptr : found->second;
    };

    for (const auto &object : lines) {
        auto *line = dynamic_cast<tgraph_relace *>(object.get());
        if (!line)
            continue;
        line->parentBox = find(line->relation.OidEntParent);
        line->childBox = find(line->relation.OidEntChild);
        if (!line->parentBox || !line->childBox) {
            line->parentBox = line->childBox = nullptr;
            continue;
        }
        chooseSides(*line);
        line->parentBox->sides[line->startSide].push_back(line);
        line->childBox->sides[line->endSide].push_back(line);
    }

    for (tgraph_entita *box : entityBoxes)
        for (std::uint8_t side = kLeftSide; side <= kBottomSide; ++side)
            orderSide(box->sides[side], side);
}

} // namespace veltrix::designer
