#pragma once

#include "core/stream.h"
#include "designer/graph_base.h"
#include "platform/colour.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace veltrix::core {
class TAtribut;
class TEntita;
class TIndex;
class Tsubmod_item;
} // namespace veltrix::core

namespace veltrix::designer {

class tgraphcontext2;
class tgraph_relace;

// The kind an attribute line is drawn as.
enum AttributeLineKind : std::uint8_t
{
    kPrimaryKeyLine = 0,
    kForeignKeyLine = 1,
    kPrimaryForeignKeyLine = 2,
    kOtherLine = 3
};

struct AttributeLine
{
    std::string text;
    std::uint8_t kind = kOtherLine;
    bool operator==(const AttributeLine &) const = default;
};

// The sides of a box a relation line can meet.
enum Side : std::uint8_t
{
    kLeftSide = 0,
    kTopSide = 1,
    kRightSide = 2,
    kBottomSide = 3
};

// The text content of an entity box.
class tgraph_entita_abs : public tgraph_base
{
public:
    using tgraph_base::tgraph_base;

    std::vector<AttributeLine> attributeLines;
    core::StringList indexLines;
    std::string title;
    std::int32_t rowHeight = 0;
};

// The box of an entity, with the relation lines meeting each of its sides.
class tgraph_entita : public tgraph_entita_abs
{
public:
    // item is the entity's place on the shown submodel, or none on the main model.
    tgraph_entita(tgraphcontext2 &owner, core::TEntita &shown, core::Tsubmod_item *item);
    ~tgraph_entita() override;

    // Relation lines by side (Side), in attachment order; not owned.
    std::array<std::vector<tgraph_relace *>, 4> sides;
    core::TEntita &entity;
    core::Tsubmod_item *submodelItem;

    void Paint() override;
    void SetPos(std::int32_t x, std::int32_t y) override;
    void Measure() override;

    // Composes title, attribute and index lines from the project's lists.
    void ComposeText();
    // The same from the entity's own attributes and indexes, in project list order.
    void ComposeText(std::span<const core::TAtribut *const> attributes,
                     std::span<const core::TIndex *const> indexes);

    platform::Colour FillColour() const;

private:
    tgraphcontext2 &m_context;
};

} // namespace veltrix::designer
