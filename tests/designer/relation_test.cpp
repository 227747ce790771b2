/*
 * Checks how relation lines attach to boxes, run between them, get drawn, are hit and are
 * invalidated, by building small diagrams from boxes of known size and comparing exact
 * coordinates. The layout picks a side for each end and orders the ends that share a side;
 * painting then derives a five-point route, P0 on the parent to P4 on the child, and the canvas
 * records the drawing calls. Tests that read a route or recorded operations therefore paint first
 * or call UpdateRoute themselves, while those about sides need only the layout.
 */
#include "diagram_fixture.h"

#include "designer/update_list.h"

namespace veltrix::test {

using designer::kBottomSide;
using designer::kLeftSide;
using designer::kRightSide;
using designer::kTopSide;

class RelationTest : public DiagramTest
{
protected:
    // Names-only boxes draw no title rule, so every line drawn belongs to a relation.
    RelationTest()
    {
        settings.pagevisible = false;
        context->displayDepth = 0;
    }

    // The recorder is emptied first, so Ops() afterwards returns only what this paint drew.
    // Otherwise the counts in tests that paint repeatedly would add up.
    void Paint()
    {
        canvas.ops.clear();
        context->PaintAll(false);
    }
};

// The axis with the larger distance decides: (900,520) against (500,500) is 400 across and 20
// down, so the line leaves on the right and enters on the left. A tie, 400 by 400, goes to top and
// bottom. The boxes are equal in size, so distances between corners equal those between centres.
TEST_F(RelationTest, SidesFollowTheLongerDistanceBetweenCentres)
{
    auto &centre = SizedBox("C", 500, 500, 50, 50);
    const struct
    {
        std::int32_t x, y;
        std::uint8_t start, end;
    } cases[] = {
        {900, 520, kRightSide, kLeftSide}, {100, 480, kLeftSide, kRightSide},
        {510, 100, kTopSide, kBottomSide}, {490, 900, kBottomSide, kTopSide},
        {900, 900, kBottomSide, kTopSide}, // exactly diagonal
        {100, 100, kTopSide, kBottomSide},
    };
    for (const auto &c : cases) {
        auto &other = SizedBox("O", c.x, c.y, 50, 50);
        auto &line = Line(centre, other);
        context->Layout();
        EXPECT_EQ(line.startSide, c.start) << c.x << "," << c.y;
        EXPECT_EQ(line.endSide, c.end) << c.x << "," << c.y;
        // The pair is removed before the next case, so the centre box has one relation at a time.
        context->lines.Delete(&line);
        context->boxes.Delete(&other);
    }
}

TEST_F(RelationTest, EndsShareASideTenUnitsApartAndCentred)
{
    auto &parent = SizedBox("P", 100, 100, 50, 50);
    auto &a = SizedBox("A", 400, 0, 50, 50);
    auto &b = SizedBox("B", 400, 100, 50, 50);
    auto &c = SizedBox("C", 400, 200, 50, 50);
    // Created in the order C, A, B, so the sorted list expected below cannot come from insertion
    // order.
    auto &lc = Line(parent, c);
    auto &la = Line(parent, a);
    auto &lb = Line(parent, b);
    context->Layout();
    // Right side, ascending key: the partner higher up attaches higher up.
    EXPECT_EQ(parent.sides[kRightSide], (std::vector<designer::tgraph_relace *>{&la, &lb, &lc}));
    // The middle of the parent's right side is y 100 + 25 = 125, and three ends 10 apart spread
    // around it to 115, 125 and 135. A lone end, as on box A, sits in the middle itself: 0 + 25 =
    // 25.
    EXPECT_EQ(la.AttachmentPoint(parent, kRightSide), (Point{150, 115}));
    EXPECT_EQ(lb.AttachmentPoint(parent, kRightSide), (Point{150, 125}));
    EXPECT_EQ(lc.AttachmentPoint(parent, kRightSide), (Point{150, 135}));
    EXPECT_EQ(la.AttachmentPoint(a, kLeftSide), (Point{400, 25}));
    // Measuring after the layout stretches the box for its three ends: 10 x 3 + 20.
    context->Recalc();
    EXPECT_EQ(parent.height, 50);
    // One end needs 10 x 1 + 20 = 30, so this box shrinks from 50, while the parent's result
    // happens to equal its starting height.
    EXPECT_EQ(a.height, 30);
}

// The left side lists its ends from the larger key to the smaller, and the partner higher up still
// comes first, as on the right side. The lower line is created first, so insertion order would
// give the opposite result.
TEST_F(RelationTest, LeftSideOrdersDescending)
{
    auto &child = SizedBox("K", 500, 100, 50, 100);
    auto &up = SizedBox("U", 100, 0, 50, 50);
    auto &down = SizedBox("D", 100, 250, 50, 50);
    auto &lDown = Line(down, child);
    auto &lUp = Line(up, child);
    context->Layout();
    ASSERT_EQ(child.sides[kLeftSide].size(), 2u);
    EXPECT_EQ(child.sides[kLeftSide][0], &lUp);
    EXPECT_EQ(child.sides[kLeftSide][1], &lDown);
    EXPECT_GT(lUp.orderKey, lDown.orderKey);
}

TEST_F(RelationTest, RightAngledRouteBendsHalfwayBetweenTheEnds)
{
    auto &parent = SizedBox("P", 100, 100, 50, 50);
    auto &child = SizedBox("C", 301, 200, 50, 50);
    auto &line = Line(parent, child);
    Paint();
    // Halfway between the edges is (150 + 301) / 2 = 225.5, taken down to 225. P2 and P3 coincide,
    // yet the route keeps its five points.
    EXPECT_EQ(line.route, (designer::Route{Point{150, 125}, {225, 125}, {225, 225}, {225, 225}, {301, 225}}));
    auto &below = SizedBox("B", 100, 400, 50, 50);
    auto &down = Line(parent, below);
    Paint();
    // From the bottom edge at 150 to the top edge at 400, halfway is y 275. Both ends lie at x
    // 125, so all three bends fall on one point.
    EXPECT_EQ(down.route, (designer::Route{Point{125, 150}, {125, 275}, {125, 275}, {125, 275}, {125, 400}}));
}

// P0 to P1 and P3 to P4 are the stubs, P1 to P2 is the free line between them, and P3 repeats P2.
// The stubs here measure 20 units, except where the line starts on a bottom side. The third case
// ends on a bottom side and still has 20, from -250 to -230.
TEST_F(RelationTest, StraightLinesLeaveEachBoxByAStub)
{
    context->straightLines = true;
    auto &parent = SizedBox("P", 100, 100, 50, 50);
    const struct
    {
        std::int32_t x, y;
        designer::Route route;
    } cases[] = {
        {400, 100, {Point{150, 125}, {170, 125}, {380, 125}, {380, 125}, {400, 125}}},
        {-200, 100, {Point{100, 125}, {80, 125}, {-130, 125}, {-130, 125}, {-150, 125}}},
        {100, -300, {Point{125, 100}, {125, 80}, {125, -230}, {125, -230}, {125, -250}}},
        {100, 400, {Point{125, 150}, {125, 160}, {125, 380}, {125, 380}, {125, 400}}}, // bottom stub is 10
    };
    for (const auto &c : cases) {
        auto &other = SizedBox("O", c.x, c.y, 50, 50);
        auto &line = Line(parent, other);
        Paint();
        EXPECT_EQ(line.route, c.route) << c.x << "," << c.y;
        context->lines.Delete(&line);
        context->boxes.Delete(&other);
    }
}

TEST_F(RelationTest, SelfRelationLoopsFromTheRightSideToTheBottom)
{
    auto &box = SizedBox("S", 100, 100, 60, 40);
    auto &line = Line(box, box);
    Paint();
    EXPECT_EQ(line.startSide, kRightSide);
    EXPECT_EQ(line.endSide, kBottomSide);
    // The loop stays 50 units clear of the box: from the right edge 160 out to 210, down to 140 +
    // 50 = 190, back to the middle at x 130 and up to the bottom edge.
    EXPECT_EQ(line.route, (designer::Route{Point{160, 120}, {210, 120}, {210, 190}, {130, 190}, {130, 140}}));
    // Both ends carry their symbol: bars 10 units out, and the crow's foot at the bottom.
    bool parentBar = false, childBar = false;
    for (const RecordedOp *op : Ops(RecordedOp::Kind::Line)) {
        // A bar reaches 4 units to either side of its line, here from y 120 - 4 to 120 + 4. All
        // recorded lines are searched, so the drawing order does not matter.
        parentBar |= op->points == std::vector<Point>{{170, 116}, {170, 124}};
        childBar |= op->points == std::vector<Point>{{126, 150}, {134, 150}};
    }
    EXPECT_TRUE(parentBar);
    EXPECT_TRUE(childBar);
}

TEST_F(RelationTest, EndSymbolsShowOptionalityAndTheCrowsFoot)
{
    auto &parent = SizedBox("P", 100, 100, 50, 50);
    auto &child = SizedBox("C", 400, 100, 50, 50);
    auto &line = Line(parent, child);
    // A 1 puts a circle at its end and a 0 puts a bar there. The ends differ so that swapping
    // parent and child would show.
    line.relation.RelParcParent = 1;
    line.relation.RelParcChild = 0;
    Paint();
    const auto ellipses = Ops(RecordedOp::Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    // The circle begins 10 units out from the edge at 150, is 10 wide, and spans 4 units above and
    // below y 125.
    EXPECT_EQ(ellipses[0]->ToString(), "Ellipse 160,121 170,129");
    EXPECT_EQ(ellipses[0]->brush, (platform::Brush{platform::kWhite, platform::BrushStyle::Solid}));
    EXPECT_EQ(ellipses[0]->pen.mode, platform::PenMode::Copy);
    std::vector<std::string> lines;
    for (const RecordedOp *op : Ops(RecordedOp::Kind::Line))
        lines.push_back(op->ToString());
    // The four route segments come first. Both ends lie at y 125, so the two middle segments have
    // no length but are still drawn.
    const std::vector<std::string> expected = {
        "Line 150,125 275,125", "Line 275,125 275,125", "Line 275,125 275,125", "Line 275,125 400,125",
        "Line 390,129 390,121",                         // the mandatory bar at the child
        "Line 390,125 400,129", "Line 390,125 400,121", // the crow's foot, lower toe first
    };
    ASSERT_GE(lines.size(), expected.size());
    // Only the first seven lines are compared; the size check before this keeps begin() + 7 within
    // the list.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), expected);
    EXPECT_EQ(Ops(RecordedOp::Kind::Line)[0]->pen.style, platform::PenStyle::Dash);
    EXPECT_EQ(Ops(RecordedOp::Kind::Line)[0]->pen.mode, platform::PenMode::Mask);
    EXPECT_EQ(Ops(RecordedOp::Kind::Line)[4]->pen.style, platform::PenStyle::Solid);
}

// Eight lines are four route segments, a bar at each end and two toes of the crow's foot.
// Informative relations keep just the four segments. No circles appear because the ends keep their
// default setting, which draws bars.
TEST_F(RelationTest, PenStyleFollowsTheTypeAndInformativeLinesHaveNoSymbols)
{
    auto &parent = SizedBox("P", 100, 100, 50, 50);
    auto &child = SizedBox("C", 400, 100, 50, 50);
    const struct
    {
        std::uint8_t type;
        platform::PenStyle style;
        std::size_t lines;
    } cases[] = {{core::kIdentifying, platform::PenStyle::Solid, 8},
                 {core::kNonIdentifying, platform::PenStyle::Dash, 8},
                 {core::kInformative, platform::PenStyle::DashDot, 4}};
    for (const auto &c : cases) {
        auto &line = Line(parent, child, c.type);
        Paint();
        const auto drawn = Ops(RecordedOp::Kind::Line);
        ASSERT_EQ(drawn.size(), c.lines) << int(c.type);
        EXPECT_EQ(drawn[0]->pen.style, c.style);
        EXPECT_TRUE(Ops(RecordedOp::Kind::Ellipse).empty());
        // Without this the next type's count would include the lines of this relation.
        context->lines.Delete(&line);
    }
}

TEST_F(RelationTest, BendHandlesAreBlackOnlyWhenSelectedAndNotPrinted)
{
    context->backgroundColour = 0x00EEEEEE;
    auto &parent = SizedBox("P", 100, 100, 50, 50);
    auto &child = SizedBox("C", 400, 100, 50, 50);
    auto &line = Line(parent, child);
    Paint();
    auto handles = Ops(RecordedOp::Kind::FillRect);
    // One handle sits on each bend, P1 to P3, and reaches 3 units around it: (275,125) gives
    // 272,122 to 278,128.
    ASSERT_EQ(handles.size(), 3u);
    EXPECT_EQ(handles[0]->ToString(), "FillRect 272,122 278,128");
    // An unselected handle is still painted, but in the background colour.
    EXPECT_EQ(handles[0]->brush.colour, 0x00EEEEEE);
    context->selection.Focus(&line);
    Paint();
    EXPECT_EQ(Ops(RecordedOp::Kind::FillRect)[0]->brush.colour, platform::kBlack);
    // The line stays selected, so it is printing alone that takes the handles away.
    context->printing = true;
    Paint();
    EXPECT_EQ(Ops(RecordedOp::Kind::FillRect).size(), 2u); // only the print margins
}

// Half of the 24 units is 12, so the text starts at x 275 - 12 = 263. The y is the midpoint of 125
// and 325, with no offset.
TEST_F(RelationTest, NameSitsHalfItsWidthLeftOfTheMidpointBetweenTheFirstBends)
{
    context->showRelationNames = true;
    auto &parent = SizedBox("P", 100, 100, 50, 50);
    auto &child = SizedBox("C", 400, 300, 50, 50);
    auto &line = Line(parent, child);
    line.relation.Name = "owns";
    Paint();
    // P1 (275,125), P2 (275,325): midpoint (275,225); "owns" is 24 wide.
    EXPECT_EQ(canvas.TextsEqual("owns").at(0)->ToString(), "Text 263,225 \"owns\"");
}

TEST_F(RelationTest, HitTestAllowsFourUnitsBesideUprightAndFlatSegments)
{
    auto &parent = SizedBox("P", 100, 100, 50, 50);
    auto &child = SizedBox("C", 400, 300, 50, 50);
    auto &line = Line(parent, child);
    EXPECT_FALSE(line.HitTest(200, 125)); // not painted yet: no route
    Paint();
    EXPECT_TRUE(line.HitTest(200, 121));
    EXPECT_TRUE(line.HitTest(200, 129));
    // A distance of exactly 4 still counts as a hit on flat and upright segments; 5 is the first
    // miss.
    EXPECT_FALSE(line.HitTest(200, 130));
    EXPECT_TRUE(line.HitTest(271, 200));
    EXPECT_TRUE(line.HitTest(279, 200));
    EXPECT_FALSE(line.HitTest(280, 200));
    // The x is that of the upright segment, but that segment ends at y 325.
    EXPECT_FALSE(line.HitTest(275, 400));
}

// Here 4 units beside the line is already a miss, unlike on flat and upright segments. P1 to P2
// runs 200 across for 320 down, so y 320, halfway, gives x 125 + 100 = 225, and 222 to 228 hit.
TEST_F(RelationTest, SlantedSegmentsAreHitWithinLessThanFourUnits)
{
    context->straightLines = true;
    auto &parent = SizedBox("P", 100, 100, 50, 50);
    auto &child = SizedBox("C", 300, 500, 50, 50);
    auto &line = Line(parent, child);
    Paint();
    // P1 (125,160) to P2 (325,480): at y 320 the line is at x 225.
    ASSERT_EQ(line.route[1], (Point{125, 160}));
    ASSERT_EQ(line.route[2], (Point{325, 480}));
    EXPECT_TRUE(line.HitTest(225, 320));
    EXPECT_TRUE(line.HitTest(222, 320));
    EXPECT_TRUE(line.HitTest(228, 320));
    EXPECT_FALSE(line.HitTest(229, 320)); // 4 units beside, measured horizontally
    EXPECT_FALSE(line.HitTest(221, 320));
    EXPECT_FALSE(line.HitTest(100, 320)); // outside the segment's box
}

TEST_F(RelationTest, ChangedRouteInvalidatesTheOldAndTheNew)
{
    auto &parent = SizedBox("P", 100, 100, 50, 50);
    auto &child = SizedBox("C", 400, 100, 50, 50);
    Line(parent, child);
    Paint();
    // Emptied so that the next check sees only what the second paint adds.
    context->updates.Clear();
    Paint();
    EXPECT_TRUE(context->updates.Areas().empty()); // unchanged route
    child.SetPos(400, 130);
    Paint();
    // Four segments of the old route and four of the new one; segments without length or left in
    // place count too.
    EXPECT_EQ(context->updates.Areas().size(), 8u);
    const auto *first = dynamic_cast<const designer::TUpdaterect *>(context->updates.Areas()[0].get());
    ASSERT_NE(first, nullptr);
    // The 5 goes across the segment only, turning y 125 into 120 to 130 while x stays 150 to 275.
    // The 1 is then added on all four sides.
    EXPECT_EQ(first->rect, (Rect{149, 119, 276, 131})); // old P0P1 widened by 5, then by 1
}

TEST_F(RelationTest, SlantedSegmentsInvalidateABandAlongThem)
{
    context->straightLines = true;
    auto &parent = SizedBox("P", 100, 100, 50, 50);
    auto &flat = SizedBox("F", 400, 300, 50, 50);
    auto &steep = SizedBox("S", 160, 600, 50, 50);
    auto &gentle = Line(parent, flat);
    auto &upright = Line(parent, steep);
    context->Layout();
    context->updates.Clear();
    // The call order fixes the indexes below: bands[0] belongs to the gentle line and bands[1] to
    // the steep one.
    gentle.UpdateRoute();
    upright.UpdateRoute();
    std::vector<std::array<Point, 5>> bands;
    // Each line contributes one band, for its slanted P1 to P2; areas of other kinds, such as
    // those for the stubs, are passed over.
    for (const auto &area : context->updates.Areas())
        if (const auto *band = dynamic_cast<const designer::TUpdatergn *>(area.get()))
            bands.push_back(band->points);
    ASSERT_EQ(bands.size(), 2u);
    // Slope below 1: the band runs 5 units above and below.
    EXPECT_EQ(bands[0][0], (Point{gentle.route[1].x - 1, gentle.route[1].y - 5}));
    // Corners 0 and 2 lie opposite each other, one at each end of the segment, and the band runs 1
    // unit past both ends.
    EXPECT_EQ(bands[0][2], (Point{gentle.route[2].x + 1, gentle.route[2].y + 5}));
    // Steeper: 5 units left and right.
    EXPECT_EQ(bands[1][0], (Point{upright.route[1].x - 5, upright.route[1].y - 1}));
    EXPECT_EQ(bands[1][2], (Point{upright.route[2].x + 5, upright.route[2].y + 1}));
}

TEST_F(RelationTest, LineWithoutBothBoxesIsNeitherDrawnNorHit)
{
    auto &parent = SizedBox("P", 100, 100, 50, 50);
    core::TEntita &absent = Entity("ABSENT");
    // The relation is added to the project directly because ABSENT has no box to hand to Line().
    core::TRelace *relation = project->AddRelation(&parent.entity, &absent, core::kInformative);
    auto &line = designer::NewGraphObject<designer::tgraph_relace>(*context, *relation);
    Paint();
    EXPECT_TRUE(Ops(RecordedOp::Kind::Line).empty());
    // P does have a box, so one missing end leaves the line unattached at the other as well.
    EXPECT_EQ(line.parentBox, nullptr);
    // (0,0) is the point that a route of zeros would pass through.
    EXPECT_FALSE(line.HitTest(0, 0));
}

TEST_F(RelationTest, FreeingABoxOrALineLeavesNoDanglingReferences)
{
    auto &parent = SizedBox("P", 100, 100, 50, 50);
    auto &child = SizedBox("C", 400, 100, 50, 50);
    auto &line = Line(parent, child);
    auto &other = Line(parent, child);
    context->Layout();
    context->lines.Delete(&other);
    // No layout runs in between, so deleting the line is itself what takes it off the box's side
    // list.
    EXPECT_EQ(parent.sides[kRightSide], (std::vector<designer::tgraph_relace *>{&line}));
    context->boxes.Delete(&child);
    // The line outlives its box and has its pointer cleared; the paint that follows must then skip
    // it.
    EXPECT_EQ(line.childBox, nullptr);
    Paint();
    EXPECT_TRUE(Ops(RecordedOp::Kind::Line).empty());
}

} // namespace veltrix::test
