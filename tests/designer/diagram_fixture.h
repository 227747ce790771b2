#pragma once

#include "designer/graph_entita.h"
#include "designer/graph_relace.h"
#include "designer/graphcontext2.h"
#include "platform/recording_canvas.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace veltrix::test {

using designer::Point;
using designer::Rect;
using platform::RecordedOp;

// A project on the test type set, a drawing context on a recording canvas (6 pixels per
// character, 13 per line) and helpers that put entities and relations on it.
class DiagramTest : public ::testing::Test, public ModelFixture
{
protected:
    DiagramTest()
    {
        context = std::make_unique<designer::tgraphcontext2>(canvas, *project);
        context->areaWidth = 7 * context->pageWidth;
        context->areaHeight = 7 * context->pageHeight;
        context->window = &canvas;
    }

    core::TEntita &Entity(const std::string &name, std::int32_t x = 0, std::int32_t y = 0)
    {
        core::TEntita *entity = project->AddEntity();
        entity->SetName(name);
        entity->EntTableName = "T_" + name;
        entity->Position = {x, y};
        return *entity;
    }

    core::TAtribut &Attribute(const core::TEntita &entity, const std::string &name, bool primaryKey = false,
                              std::int32_t type = kInteger)
    {
        auto attribute = project->attributes.NewItem();
        attribute->SetName(name);
        attribute->oidEnt = entity.OID;
        attribute->AtrPK = primaryKey;
        attribute->oidType = type;
        attribute->AtrColName = "C_" + name;
        return *project->attributes.Add(std::move(attribute));
    }

    core::TIndex &Index(const core::TEntita &entity, const std::string &name)
    {
        auto index = project->indexes.NewItem();
        index->SetName(name);
        index->oidEnt = entity.OID;
        return *project->indexes.Add(std::move(index));
    }

    // A box for the entity at (x, y), with its text composed and measured.
    designer::tgraph_entita &Box(core::TEntita &entity, std::int32_t x, std::int32_t y)
    {
        auto &box = designer::NewGraphObject<designer::tgraph_entita>(*context, entity, nullptr);
        box.left = x;
        box.top = y;
        box.ComposeText();
        box.Measure();
        return box;
    }

    // A box of a fixed size titled with the name and no other text.
    designer::tgraph_entita &SizedBox(const std::string &name, std::int32_t x, std::int32_t y, std::int32_t w,
                                      std::int32_t h)
    {
        auto &box = designer::NewGraphObject<designer::tgraph_entita>(*context, Entity(name, x, y), nullptr);
        context->layoutDirty = true;
        box.SetBounds(x, y, x + w, y + h);
        box.title = name;
        return box;
    }

    designer::tgraph_relace &Line(designer::tgraph_entita &parent, designer::tgraph_entita &child,
                                  std::uint8_t type = core::kNonIdentifying)
    {
        core::TRelace *relation = project->AddRelation(&parent.entity, &child.entity, type);
        context->layoutDirty = true;
        return designer::NewGraphObject<designer::tgraph_relace>(*context, *relation);
    }

    std::vector<const RecordedOp *> Ops(RecordedOp::Kind kind) const { return canvas.OpsOfKind(kind); }

    platform::RecordingCanvas canvas;
    std::unique_ptr<core::tprojekt> project = NewProject();
    std::unique_ptr<designer::tgraphcontext2> context;
};

} // namespace veltrix::test
