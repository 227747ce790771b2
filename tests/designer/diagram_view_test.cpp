#include "example_model.h"

#include "designer/diagram_view.h"
#include "designer/graph_freetext.h"
#include "designer/graph_razitko.h"
#include "designer/graph_relace.h"
#include "platform/recording_canvas.h"

#include "core/submodel.h"

#include <gtest/gtest.h>

namespace veltrix::test {

using designer::DiagramView;

class DiagramViewTest : public ::testing::Test, public ModelFixture
{
protected:
    DiagramViewTest() { FillExampleModel(*project); }

    template <class T> std::vector<T *> Objects() const
    {
        std::vector<T *> found;
        for (const designer::tlistbase *list : {&view.context.lines, &view.context.boxes})
            for (const auto &object : *list)
                if (auto *typed = dynamic_cast<T *>(object.get()))
                    found.push_back(typed);
        return found;
    }

    core::TEntita &EntityNamed(const std::string &name) const
    {
        for (core::TEntita *entity : project->entities)
            if (entity->Name == name)
                return *entity;
        throw std::logic_error("no entity " + name);
    }

    platform::RecordingCanvas canvas;
    std::unique_ptr<core::tprojekt> project = NewProject();
    DiagramView view{*project, canvas};
};

TEST_F(DiagramViewTest, MainModelShowsEveryEntityAndRelationWithTheSubmodelSettings)
{
    view.LoadViewSettings();
    const auto boxes = Objects<designer::tgraph_entita>();
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0]->entity.Name, "CUSTOMER");
    EXPECT_EQ(boxes[0]->left, 40);
    EXPECT_EQ(boxes[0]->submodelItem, nullptr);
    EXPECT_EQ(boxes[0]->attributeLines.size(), 3u); // depth 3: every attribute
    EXPECT_EQ(boxes[0]->indexLines, (core::StringList{"IX_CUSTOMER_NAME"}));
    EXPECT_GT(boxes[0]->height, 50);
    EXPECT_EQ(Objects<designer::tgraph_relace>().size(), 5u);
    ASSERT_EQ(Objects<designer::tgraph_razitko>().size(), 1u);
    EXPECT_EQ(Objects<designer::tgraph_razitko>()[0]->left, 620);
    ASSERT_EQ(Objects<designer::tgraph_freetext>().size(), 1u);
    EXPECT_EQ(Objects<designer::tgraph_freetext>()[0]->top, 500);
    // Free texts come first in the box list, stamps first in the line list.
    EXPECT_NE(dynamic_cast<designer::tgraph_freetext *>(view.context.boxes.Items(0)), nullptr);
    EXPECT_NE(dynamic_cast<designer::tgraph_razitko *>(view.context.lines.Items(0)), nullptr);

    const designer::tgraphcontext2 &context = view.context;
    EXPECT_TRUE(context.shadowsOn);
    EXPECT_TRUE(context.showIndexes);
    EXPECT_TRUE(context.showRelationNames);
    EXPECT_EQ(context.displayDepth, 3);
    EXPECT_EQ(context.backgroundColour, 0xFFFFFF);
    EXPECT_EQ(context.gridStepX, 39); // 10 mm
    EXPECT_TRUE(context.layoutDirty);
    EXPECT_EQ(context.areaWidth, 7 * 750);
    EXPECT_FALSE(project->changed);
}

TEST_F(DiagramViewTest, SubmodelShowsOnlyItsMembersAndRelationsBetweenThem)
{
    auto submodel = project->NewSubmodel();
    submodel->DisplayDepth = 1;
    submodel->Zoom = 50;
    submodel->Colour = 0x00C0C0C0;
    submodel->AlignStepX = 0;
    submodel->AlignToGrid = true;
    core::TSubmodel &shown = *project->submodels.Add(std::move(submodel));
    project->currentSubmodel = shown.OID;
    for (const char *name : {"ORDERS", "ORDER_ITEM", "EMPLOYEE"}) {
        core::Tsubmod_item *item = project->AddSubmodelItem(EntityNamed(name));
        item->Position = {1000, 2000};
        item->Colour = 0x00FF00;
    }

    view.LoadViewSettings();
    const auto boxes = Objects<designer::tgraph_entita>();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->left, 1000);
    ASSERT_NE(boxes[0]->submodelItem, nullptr);
    EXPECT_EQ(boxes[0]->submodelItem->member, &boxes[0]->entity);
    EXPECT_EQ(boxes[0]->FillColour(), 0x00FF00);
    EXPECT_EQ(boxes[1]->attributeLines.size(), 2u); // depth 1: LINE (PK) and NO (PFK)
    // ORDERS to ORDER_ITEM and the self relation; CUSTOMER and PRODUCT are not members.
    const auto lines = Objects<designer::tgraph_relace>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->relation.Name, "contains");
    EXPECT_EQ(lines[1]->relation.Name, "manages");
    EXPECT_TRUE(Objects<designer::tgraph_razitko>().empty());
    EXPECT_EQ(view.context.viewportExtX, 50);
    EXPECT_EQ(view.context.backgroundColour, 0x00C0C0C0);

    // An alignment step of 0 from the file does not stop snapping.
    std::int32_t x = 30, y = 30;
    view.context.SnapToGrid(x, y);
    EXPECT_EQ(x, 39);
}

TEST_F(DiagramViewTest, ProjectWithoutSubmodelsGetsItsMainModel)
{
    project->submodels.Clear();
    project->currentSubmodel = 0;
    view.LoadViewSettings();
    ASSERT_EQ(project->submodels.Count(), 1);
    EXPECT_EQ(view.submodel, project->submodels.Items(0));
    EXPECT_EQ(Objects<designer::tgraph_entita>().size(), 5u);
}

TEST_F(DiagramViewTest, UnknownCurrentSubmodelFallsBackToTheMainModel)
{
    project->currentSubmodel = 77;
    view.LoadViewSettings();
    EXPECT_EQ(view.submodel->OID, 0);
    EXPECT_EQ(project->currentSubmodel, 0);
    EXPECT_EQ(Objects<designer::tgraph_entita>().size(), 5u);
}

TEST_F(DiagramViewTest, ZoomFromTheModelSetsTheMappingAndZeroMeansFull)
{
    project->submodels.ByOID(0)->Zoom = 0;
    view.LoadViewSettings();
    EXPECT_EQ(view.zoom, 100);
    EXPECT_EQ(view.context.viewportExtY, 100);
    view.ApplyZoom(140);
    EXPECT_EQ(view.context.ToDeviceX(100), 140);
}

TEST_F(DiagramViewTest, RebuildComposesTextsWithTheCurrentSettings)
{
    view.LoadViewSettings();
    view.context.physicalView = true;
    view.context.displayDepth = 0;
    view.Rebuild();
    const auto boxes = Objects<designer::tgraph_entita>();
    EXPECT_EQ(boxes[0]->title, "T_CUSTOMER");
    EXPECT_TRUE(boxes[0]->attributeLines.empty());
    EXPECT_TRUE(view.context.layoutDirty);
}

TEST_F(DiagramViewTest, DisplayFontBecomesTheProjectsAndTheCanvasFont)
{
    view.LoadViewSettings();
    view.SetDisplayFont({"Times New Roman", 10, 0});
    EXPECT_EQ(project->font.name, "Times New Roman");
    EXPECT_EQ(canvas.font.name, "Times New Roman");
    EXPECT_EQ(canvas.font.height, 13);
}

} // namespace veltrix::test
