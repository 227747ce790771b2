/*
 * Checks the context that stands between the diagram and a canvas: unit conversion, pages and
 * grid, object lookup and the full paint. Coordinates pass from diagram units through page offset
 * and mapping mode to the device, and the recorded operations hold the result. Mapping and page
 * size are computed state, so a test that changes their inputs runs the step that computes them
 * before checking. Viewport extents act as percentages, with 100 for normal size.
 */
#include "diagram_fixture.h"

#include "core/tglobal.h"

namespace veltrix::test {

using designer::DiagramError;

TEST_F(DiagramTest, ConversionsRoundHalvesToEvenAndRefuseOverflow)
{
    context->viewportExtX = 50;
    context->viewportExtY = 150;
    EXPECT_EQ(context->ToDeviceX(5), 2); // 2.5
    EXPECT_EQ(context->ToDeviceX(7), 4); // 3.5
    EXPECT_EQ(context->ToDeviceY(1), 2); // 1.5
    EXPECT_EQ(context->ToDeviceY(3), 4); // 4.5
    EXPECT_EQ(context->ToLogicalX(3), 6);
    EXPECT_EQ(context->ToLogicalY(2), 1); // 1.33
    // 2000000000 * 100 / 50 is 4000000000, more than a signed 32-bit value holds. An extent of 0
    // would mean dividing by zero and ends in the same error.
    EXPECT_THROW(context->ToLogicalX(2000000000), DiagramError);
    context->viewportExtX = 0;
    EXPECT_THROW(context->ToLogicalX(1), DiagramError);
}

TEST_F(DiagramTest, DrawingIsOffsetByThePageBeingPrinted)
{
    context->pageColumn = 2;
    context->pageRow = 3;
    // Pages count from 1, so column 2 and row 3 move the origin by 1 * 750 and 2 * 1000, and
    // 800,2100 lands at 50,100. ApplyMapping is what puts the new page into effect.
    context->ApplyMapping();
    context->Rectangle(800, 2100, 900, 2200);
    ASSERT_EQ(canvas.ops.size(), 1u);
    EXPECT_EQ(canvas.ops[0].ToString(), "Rectangle 50,100 150,200");
}

TEST_F(DiagramTest, EnglishMappingCountsTenthsWithYUpwards)
{
    canvas.pixelsPerInch = 1000;
    // A canvas unit is now a thousandth of an inch with y pointing up, so coordinates and the
    // corner size are multiplied by 10 and y is negated. The recording holds device pixels, where
    // y counts downwards again.
    context->mappingMode = platform::kMapHiEnglish;
    context->ApplyMapping();
    context->MoveTo(10, 20);
    context->LineTo(30, 40);
    context->RoundRect(0, 0, 100, 100, 15, 15);
    // A diagram unit is a hundredth of an inch: 10 device pixels at 1000 per inch.
    EXPECT_EQ(canvas.ops[0].ToString(), "Line 100,200 300,400");
    EXPECT_EQ(canvas.ops[1].ToString(), "RoundRect 0,0 1000,1000 150,150");
    // Measured text comes back in diagram units.
    EXPECT_EQ(context->TextWidth("abc"), 1);
    // In the mode above, 18 canvas units were 1.8 diagram units and the fraction was dropped; in
    // this one a diagram unit is one pixel, so the full 18 come back.
    context->mappingMode = platform::kMapAnisotropic;
    context->ApplyMapping();
    EXPECT_EQ(context->TextWidth("abc"), 18);
}

TEST_F(DiagramTest, CoordinatesBelowTheDeviceLimitAreRaisedToIt)
{
    context->mappingMode = platform::kMapHiEnglish;
    context->ApplyMapping();
    canvas.pixelsPerInch = 1000;
    context->MoveTo(0, 5000);
    context->LineTo(-5000, 0);
    // x and the negated y both come to -50000 and are raised to -32768, the lowest 16-bit value.
    // The recorded y is positive because the device axis points down.
    EXPECT_EQ(canvas.ops[0].ToString(), "Line 0,32768 -32768,0");
}

TEST_F(DiagramTest, PageSizeWithoutAPrinterIs750By1000)
{
    context->ComputePageSize();
    EXPECT_EQ(context->pageWidth, 750);
    EXPECT_EQ(context->pageHeight, 1000);
    context->printerPage = [] { return std::optional<designer::PrinterPage>(); };
    context->ComputePageSize();
    EXPECT_EQ(context->pageWidth, 750);
}

TEST_F(DiagramTest, PageSizeFollowsThePrinterAtScreenResolution)
{
    context->printerPage = [] { return designer::PrinterPage{4960, 7016, 600, 600}; };
    context->gridSpacingX = 10;
    context->gridSpacingY = 5;
    context->ComputePageSize();
    EXPECT_EQ(context->pageWidth, 794);   // 4960 / 600 * 96 = 793.6
    EXPECT_EQ(context->pageHeight, 1123); // 1122.56
    // The grid takes 100 units to the inch, not the 96 of the page size: 10 / 25.4 * 100 = 39.37,
    // and 5 mm gives 19.69.
    EXPECT_EQ(context->gridStepX, 39);    // 10 mm
    EXPECT_EQ(context->gridStepY, 20);    // 5 mm
}

TEST_F(DiagramTest, SnappingRoundsToTheGridDividedByTheAlignStep)
{
    context->gridStepX = context->gridStepY = 20;
    // The working step is the grid step divided by the align step, and an align step below 1
    // counts as 1. Unlike in the unit conversions, an exact half goes down: 10 on a step of 20
    // gives 0, and 15 on a step of 10 gives 10.
    const struct
    {
        std::int32_t alignStep, from, to;
    } cases[] = {{1, 10, 0},  {1, 11, 20}, {1, 29, 20}, {1, 31, 40},
                 {2, 15, 10}, {2, 16, 20}, {0, 11, 20}, {-3, 11, 20}};
    context->snap = true;
    for (const auto &c : cases) {
        context->alignStepX = context->alignStepY = c.alignStep;
        std::int32_t x = c.from, y = c.from;
        context->SnapToGrid(x, y);
        EXPECT_EQ(x, c.to) << "align " << c.alignStep << " from " << c.from;
        EXPECT_EQ(y, c.to);
    }
}

TEST_F(DiagramTest, SnappingNeverUsesAStepOfZero)
{
    context->snap = true;
    context->gridStepX = 0;
    context->gridStepY = 20;
    // 20 / 40 is 0 in whole numbers, so y is left alone just like x, whose grid step is 0.
    context->alignStepY = 40;
    std::int32_t x = 13, y = 17;
    context->SnapToGrid(x, y);
    EXPECT_EQ(x, 13);
    EXPECT_EQ(y, 17);
    context->snap = false;
    context->gridStepX = 20;
    context->SnapToGrid(x, y);
    EXPECT_EQ(x, 13);
}

TEST_F(DiagramTest, ObjectAtPrefersBoxesAndLaterBoxes)
{
    auto &a = SizedBox("A", 10, 10, 100, 100);
    auto &b = SizedBox("B", 50, 50, 100, 100);
    auto &c = SizedBox("C", 400, 10, 100, 100);
    auto &line = Line(a, c);
    // Routes are computed by the layout that a paint runs, so this must come before route[1] is
    // read.
    context->PaintAll(false);
    const Point onLine = line.route[1];
    EXPECT_EQ(context->ObjectAt(onLine.x, onLine.y), &line);
    // a and b overlap at 60,60. The later box in the list wins, and BringToFront works by moving a
    // to the end.
    EXPECT_EQ(context->ObjectAt(60, 60), &b);
    context->BringToFront(&a);
    EXPECT_EQ(context->ObjectAt(60, 60), &a);
    EXPECT_EQ(context->boxes.Items(2), &a);
    EXPECT_EQ(context->ObjectAt(300, 300), nullptr);
    // A line running under a box is found as the box.
    auto &d = SizedBox("D", onLine.x - 5, onLine.y - 5, 10, 10);
    EXPECT_EQ(context->ObjectAt(onLine.x, onLine.y), &d);
}

TEST_F(DiagramTest, DiagramRectUnitesBoxesAndStampsButNotRelationLines)
{
    EXPECT_EQ(context->DiagramRect(), (Rect{}));
    auto &a = SizedBox("A", 100, 200, 50, 50);
    auto &b = SizedBox("B", 600, 900, 50, 60);
    Line(a, b);
    EXPECT_EQ(context->DiagramRect(), (Rect{100, 200, 650, 960}));
}

TEST_F(DiagramTest, PageOfPointCountsFromOneAndStopsBelow256)
{
    EXPECT_EQ(context->PageOfPoint({0, 0}), (Point{1, 1}));
    EXPECT_EQ(context->PageOfPoint({749, 1000}), (Point{1, 2}));
    // The column is x / 750 + 1, so 190501 is on page 255, while 191250 would be on page 256 and
    // is refused.
    EXPECT_EQ(context->PageOfPoint({750 * 254 + 1, 0}), (Point{255, 1}));
    EXPECT_THROW(context->PageOfPoint({750 * 255, 0}), DiagramError);
    EXPECT_THROW(context->PageOfPoint({0, 1000 * 255}), DiagramError);
}

TEST_F(DiagramTest, ClearDiagramFreesEveryObjectAndTheSelection)
{
    auto &a = SizedBox("A", 10, 10, 50, 50);
    auto &b = SizedBox("B", 300, 10, 50, 50);
    Line(a, b);
    // The selection and currentObject point to boxes that ClearDiagram frees, so both have to be
    // reset along with the lists.
    context->selection.Focus(&a);
    context->currentObject = &b;
    context->ClearDiagram();
    EXPECT_TRUE(context->boxes.Empty());
    EXPECT_TRUE(context->lines.Empty());
    EXPECT_FALSE(context->selection.HasSelection());
    EXPECT_EQ(context->currentObject, nullptr);
}

TEST_F(DiagramTest, DiagramFontGoesToTheCanvasInLogicalUnits)
{
    context->SetDiagramFont({"Verdana", 12, 1});
    EXPECT_EQ(canvas.font.name, "Verdana");
    // 12 points at 96 pixels per inch: 12 * 96 / 72 = 16.
    EXPECT_EQ(canvas.font.height, 16);
    EXPECT_EQ(canvas.font.style, 1);
    EXPECT_EQ(context->font, canvas.font);
    context->SetDiagramFont({"", 0, 0});
    EXPECT_EQ(canvas.font.name, "Arial");
    EXPECT_EQ(canvas.font.height, 11);
}

class PaintAllTest : public DiagramTest
{
protected:
    PaintAllTest() { settings.pagevisible = true; }
    std::size_t Dots() const { return Ops(RecordedOp::Kind::Pixel).size(); }
};

TEST_F(PaintAllTest, FullPaintDrawsPageLinesAndGridDotsInTheVisibleRectangle)
{
    context->gridSpacingX = context->gridSpacingY = 10; // 39 units
    context->visibleRect = {0, 0, 100, 80};
    context->PaintAll(true);
    const auto lines = Ops(RecordedOp::Kind::Line);
    ASSERT_EQ(lines.size(), 12u); // six inner boundaries each way in a 7 by 7 page area
    // Page lines run the full 7 * 750 by 7 * 1000 although the visible rectangle is far smaller.
    // The grid keeps to that rectangle, so the next dot at 117 is left out.
    EXPECT_EQ(lines[0]->ToString(), "Line 750,0 750,7000");
    EXPECT_EQ(lines[6]->ToString(), "Line 0,1000 5250,1000");
    EXPECT_EQ(lines[0]->pen.style, platform::PenStyle::Dot);
    EXPECT_EQ(lines[0]->pen.mode, platform::PenMode::MaskPenNot);
    const auto dots = Ops(RecordedOp::Kind::Pixel);
    ASSERT_EQ(dots.size(), 4u); // columns 39, 78 and rows 39, 78
    EXPECT_EQ(dots[0]->ToString(), "Pixel 39,39");
    EXPECT_EQ(dots[3]->ToString(), "Pixel 78,78");
}

TEST_F(PaintAllTest, NoGridDotsAtHalfZoomOrBelow)
{
    context->gridSpacingX = context->gridSpacingY = 10;
    context->visibleRect = {0, 0, 100, 100};
    // The limit itself is excluded: 50 shows no dots, 51 does.
    context->viewportExtX = context->viewportExtY = 50;
    context->PaintAll(true);
    EXPECT_EQ(Dots(), 0u);
    canvas.ops.clear();
    context->viewportExtX = context->viewportExtY = 51;
    context->PaintAll(true);
    EXPECT_GT(Dots(), 0u);
    canvas.ops.clear();
    context->showGrid = false;
    context->PaintAll(true);
    EXPECT_EQ(Dots(), 0u);
}

TEST_F(PaintAllTest, PageLabelsReachOnePageBeyondTheArea)
{
    context->PaintAll(false);
    const auto labels = Ops(RecordedOp::Kind::Text);
    ASSERT_EQ(labels.size(), 81u); // nine columns by nine rows
    // Labels go down a column before moving right, 5 units in from the page corner. The last is at
    // 8 * 750 + 5, 8 * 1000 + 5.
    EXPECT_EQ(labels[0]->ToString(), "Text 5,5 \"[1,1]\"");
    EXPECT_EQ(labels[1]->ToString(), "Text 5,1005 \"[1,2]\"");
    EXPECT_EQ(labels.back()->ToString(), "Text 6005,8005 \"[9,9]\"");
    EXPECT_TRUE(Ops(RecordedOp::Kind::Line).empty());
}

TEST_F(PaintAllTest, WithoutVisiblePagesNothingOfThePagesIsDrawnNorRecomputed)
{
    settings.pagevisible = false;
    // This page would be 794 wide at screen resolution, so a width still at 750 shows that the
    // size was not computed again.
    context->printerPage = [] { return designer::PrinterPage{4960, 7016, 600, 600}; };
    context->visibleRect = {0, 0, 500, 500};
    context->PaintAll(true);
    EXPECT_TRUE(canvas.ops.empty());
    EXPECT_EQ(context->pageWidth, 750);
}

TEST_F(PaintAllTest, PrintingBlanksTheMarginsBeyondThePage)
{
    settings.pagevisible = false;
    context->printing = true;
    context->pageColumn = 2;
    context->pageRow = 1;
    context->PaintAll(false);
    const auto fills = Ops(RecordedOp::Kind::FillRect);
    // The strips are 40 units deep and painted white over what reaches past the page. The lower
    // one runs to 790, so it fills the corner too.
    ASSERT_EQ(fills.size(), 2u);
    // Before the page offset: x 1500..1540 beside the page and y 1000..1040 below it.
    EXPECT_EQ(fills[0]->ToString(), "FillRect 750,0 790,1000");
    EXPECT_EQ(fills[1]->ToString(), "FillRect 0,1000 790,1040");
    EXPECT_EQ(fills[0]->brush.colour, platform::kWhite);
}

TEST_F(PaintAllTest, InvisibleObjectsAreNotDrawnAndLayoutRunsOnce)
{
    settings.pagevisible = false;
    auto &a = SizedBox("A", 10, 10, 50, 50);
    a.visible = false;
    SizedBox("B", 200, 10, 50, 50);
    context->PaintAll(false);
    EXPECT_TRUE(canvas.TextsEqual("A").empty());
    EXPECT_EQ(canvas.TextsEqual("B").size(), 1u);
    // The paint carries out the pending layout and clears the flag, so a following paint need not
    // repeat it.
    EXPECT_FALSE(context->layoutDirty);
}

TEST_F(DiagramTest, PaintToDrawsOnAnotherCanvasAndReturnsToItsOwn)
{
    settings.pagevisible = false;
    SizedBox("A", 10, 10, 50, 50);
    platform::RecordingCanvas other;
    context->PaintTo(other, false);
    EXPECT_EQ(other.TextsEqual("A").size(), 1u);
    EXPECT_TRUE(canvas.TextsEqual("A").empty());
    // PaintTo swaps the canvas pointer for the call and must put it back, since other is a local
    // object that ends with the test.
    EXPECT_EQ(context->canvas, &canvas);
}

TEST_F(DiagramTest, ModifiedFlagReachesTheProject)
{
    context->SetModified(true);
    EXPECT_TRUE(project->changed);
    EXPECT_TRUE(context->modified);
    // Clearing is passed on as well as setting, so the context can reset the project's own flag.
    context->SetModified(false);
    EXPECT_FALSE(project->changed);
}

} // namespace veltrix::test
