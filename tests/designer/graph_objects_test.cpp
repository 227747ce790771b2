/*
 * Checks what diagram objects share: positions and hit tests, selection and alignment, queued
 * redraw areas, and the rubber frame and line. Boxes get exact coordinates, so expected values
 * follow by arithmetic. Moving or invalidating an object also touches state in the context, such
 * as its change flags and update list. Queued areas reach the canvas when they are applied.
 */
#include "diagram_fixture.h"

#include "designer/update_list.h"

namespace veltrix::test {

using designer::SegmentRect;

TEST_F(DiagramTest, SetPosKeepsObjectsInsideTheAreaAndMarksTheModelChanged)
{
    auto &box = SizedBox("A", 10, 10, 100, 50);
    // Building the box may have set these flags already, so they are cleared before SetPos is
    // tried.
    project->changed = false;
    context->layoutDirty = false;
    box.SetPos(-20, 0);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 1);
    EXPECT_TRUE(project->changed);
    EXPECT_TRUE(context->layoutDirty);
    box.SetPos(100000, 100000);
    EXPECT_EQ(box.left, context->areaWidth - 100);
    EXPECT_EQ(box.top, context->areaHeight - 50);
    // The stored position is the one asked for, not the clamped one.
    EXPECT_EQ(box.entity.Position, (core::TPoint{100000, 100000}));
}

TEST_F(DiagramTest, ObjectWiderThanTheAreaEndsLeftOfOne)
{
    context->areaWidth = 80;
    auto &box = SizedBox("A", 10, 10, 100, 50);
    box.SetPos(5, 5);
    // The right-hand limit is applied after the left-hand one and wins: 80 - 100 = -20, not 1.
    EXPECT_EQ(box.left, -20);
}

TEST_F(DiagramTest, GetRectNormalisesNegativeSizesInTheFields)
{
    auto &box = SizedBox("A", 50, 60, 0, 0);
    box.width = -20;
    box.height = -30;
    // GetRect writes to the object: a width of -20 at 50 becomes left 30 and width 20, which later
    // readers of the fields then see.
    EXPECT_EQ(box.GetRect(), (Rect{30, 30, 50, 60}));
    EXPECT_EQ(box.left, 30);
    EXPECT_EQ(box.width, 20);
    EXPECT_EQ(box.top, 30);
    EXPECT_EQ(box.height, 30);
}

TEST_F(DiagramTest, InsideRectIsStrict)
{
    auto &box = SizedBox("A", 10, 10, 20, 20);
    EXPECT_TRUE(box.InsideRect({9, 9, 31, 31}));
    EXPECT_FALSE(box.InsideRect({10, 9, 31, 31}));
    EXPECT_FALSE(box.InsideRect({9, 9, 30, 31}));
}

TEST_F(DiagramTest, HitTestIncludesTheEdges)
{
    auto &box = SizedBox("A", 10, 20, 30, 40);
    EXPECT_TRUE(box.HitTest(10, 20));
    EXPECT_TRUE(box.HitTest(40, 60));
    EXPECT_FALSE(box.HitTest(41, 60));
    EXPECT_FALSE(box.HitTest(10, 19));
    EXPECT_EQ(box.GetCenter(), (Point{25, 40}));
}

TEST_F(DiagramTest, AddToSelectionPutsTheFocusedObjectFirst)
{
    auto &a = SizedBox("A", 10, 10, 20, 20);
    auto &b = SizedBox("B", 50, 10, 20, 20);
    auto &selection = context->selection;
    selection.AddToSelection(&a);
    EXPECT_EQ(selection.items, (std::vector<designer::tgraph_base *>{&a}));
    selection.ResetSelection();
    selection.Focus(&a);
    selection.AddToSelection(&b);
    // The focused object entered the list with the first addition; adding b again changes nothing.
    selection.AddToSelection(&b);
    EXPECT_EQ(selection.items, (std::vector<designer::tgraph_base *>{&a, &b}));
    EXPECT_TRUE(selection.IsMulti());
    EXPECT_EQ(selection.CurrentObject(), &a);
    EXPECT_EQ(selection.SelectionRect(), (Rect{10, 10, 70, 30}));
}

TEST_F(DiagramTest, DeselectAllRedrawsTheObjectsUnselected)
{
    auto &a = SizedBox("A", 10, 10, 50, 30);
    context->selection.Focus(&a);
    ASSERT_TRUE(context->IsSelected(&a));
    context->selection.DeselectAll();
    EXPECT_FALSE(context->selection.HasSelection());
    const auto titles = canvas.TextsEqual("A");
    // A single title shows that neither building nor focusing drew the box; the redraw came from
    // DeselectAll.
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->font.colour, platform::kBlack);
}

TEST_F(DiagramTest, AligningMovesOnlyListedObjects)
{
    auto &a = SizedBox("A", 10, 10, 20, 20);
    auto &b = SizedBox("B", 50, 40, 30, 50);
    auto &selection = context->selection;
    selection.Focus(&a);
    selection.AlignLeft();
    selection.AlignBottom();
    EXPECT_EQ(a.left, 10);
    EXPECT_EQ(a.top, 10);

    selection.AddToSelection(&b);
    // b, added last, is the reference and stays put. Its right edge is 80, so a.left becomes 80 -
    // 20 = 60; its bottom edge of 90 later gives a.top = 70.
    selection.AlignRight();
    EXPECT_EQ(a.left, 60);
    EXPECT_EQ(b.left, 50);
    selection.AlignBottom();
    EXPECT_EQ(a.top, 70);
    EXPECT_EQ(b.top, 40);
    selection.AlignTop();
    EXPECT_EQ(a.top, 40);
    selection.AlignLeft();
    EXPECT_EQ(a.left, 50);
    selection.MoveSelection(5, 6);
    EXPECT_EQ(a.left, 55);
    EXPECT_EQ(b.top, 46);
}

TEST_F(DiagramTest, QueuedRectangleCoversTheShadowAndOneUnitMore)
{
    auto &box = SizedBox("A", 10, 20, 30, 40);
    box.Invalidate();
    const auto &areas = context->updates.Areas();
    ASSERT_EQ(areas.size(), 1u);
    const auto *rect = dynamic_cast<const designer::TUpdaterect *>(areas[0].get());
    ASSERT_NE(rect, nullptr);
    // The box ends at 40,60; 4 for the shadow and 1 spare give 45,65. The spare unit also moves
    // the start to 9,19.
    EXPECT_EQ(rect->rect, (Rect{9, 19, 45, 65}));
}

TEST_F(DiagramTest, InvalidateOnceQueuesOnlyTheFirstTime)
{
    auto &box = SizedBox("A", 10, 20, 30, 40);
    box.InvalidateOnce();
    box.InvalidateOnce();
    EXPECT_EQ(context->updates.Areas().size(), 1u);
}

TEST_F(DiagramTest, AppliedAreasReachTheWindowInDeviceUnits)
{
    context->viewportExtX = context->viewportExtY = 200;
    context->updates.AddRect({10, 20, 30, 40});
    context->updates.AddRegion({Point{1, 2}, {3, 4}, {5, 6}, {7, 8}, {1, 2}});
    context->updates.ApplyAll();
    ASSERT_EQ(canvas.ops.size(), 2u);
    // At double scale 10,20 to 30,40 becomes 20,40 to 60,80, and the spare diagram unit adds 2 on
    // each side. The polygon is scaled without a margin.
    EXPECT_EQ(canvas.ops[0].ToString(), "InvalidateRect 18,38 62,82");
    EXPECT_EQ(canvas.ops[1].ToString(), "InvalidatePolygon 2,4 6,8 10,12 14,16 2,4");
}

TEST(SegmentRect, WidensUprightAndFlatSegments)
{
    // A flat segment would give an empty rectangle, so it gets 5 on both sides of the flat axis. A
    // single point grows on both axes, a slanted segment on neither.
    EXPECT_EQ(SegmentRect({10, 50}, {10, 20}), (Rect{5, 20, 15, 50}));
    EXPECT_EQ(SegmentRect({40, 7}, {10, 7}), (Rect{10, 2, 40, 12}));
    EXPECT_EQ(SegmentRect({10, 20}, {30, 40}), (Rect{10, 20, 30, 40}));
    EXPECT_EQ(SegmentRect({3, 3}, {3, 3}), (Rect{-2, -2, 8, 8}));
}

TEST_F(DiagramTest, RubberFrameKeepsItsAnchorAndNeverCrossesTheOrigin)
{
    designer::Tgraph_shadow &frame = *context->rubberFrame;
    frame.areaSelect = true;
    frame.SetBounds(100, 100, 105, 105);
    frame.SetPos(40, 250);
    EXPECT_EQ(frame.left, 100);
    // The anchor stays at 100, so dragging to 40 gives a negative width.
    EXPECT_EQ(frame.width, -60);
    EXPECT_EQ(frame.height, 150);
    frame.SetPos(-50, -50);
    // -50 is raised to 0 first, hence -100 and not -150.
    EXPECT_EQ(frame.width, -100);
    EXPECT_EQ(frame.height, -100);
    // Each move erases and redraws the outline in not-xor.
    for (const RecordedOp *line : Ops(RecordedOp::Kind::Line))
        EXPECT_EQ(line->pen.mode, platform::PenMode::NotXor);
    // Two moves, each erasing four sides and drawing four; a second not-xor pass over the same
    // line restores the pixels.
    EXPECT_EQ(Ops(RecordedOp::Kind::Line).size(), 16u);
}

TEST_F(DiagramTest, MovedRubberFrameSnapsToTheGridAndStaysInTheArea)
{
    designer::Tgraph_shadow &frame = *context->rubberFrame;
    frame.SetBounds(0, 0, 50, 50);
    frame.grabOffsetX = 5;
    frame.grabOffsetY = 5;
    context->snap = true;
    context->gridStepX = context->gridStepY = 20;
    frame.SetPos(36, 27);
    // The grab offset comes off before snapping: 31 goes to 40 and 22 to 20.
    EXPECT_EQ(frame.left, 40);
    EXPECT_EQ(frame.top, 20);
    frame.SetPos(2, 2);
    // -3 snaps to 0 and is then raised to 1, so the area limit takes precedence over the grid.
    EXPECT_EQ(frame.left, 1);
}

TEST_F(DiagramTest, RubberLineMovesItsEndPoint)
{
    designer::tgraph_line &line = *context->rubberLine;
    line.SetBounds(10, 10, 10, 10);
    line.SetPos(30, 50);
    EXPECT_EQ(line.width, 20);
    EXPECT_EQ(line.height, 40);
    const auto lines = Ops(RecordedOp::Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->ToString(), "Line 10,10 10,10");
    EXPECT_EQ(lines[1]->ToString(), "Line 10,10 30,50");
}

} // namespace veltrix::test
