/*
 * Checks how entity, stamp and free-text boxes compose their text, size themselves and draw. Tests
 * fill a project, build a box and compare its lines, size or recorded canvas operations with exact
 * numbers. Composing turns the model and the context's display flags into lines, measuring turns
 * lines into width and height, and drawing uses both, so a change shows once the step that reads
 * it runs again. Expected sizes rest on text 6 units wide per character and 13 high.
 */
#include "diagram_fixture.h"

#include "designer/graph_freetext.h"
#include "designer/graph_razitko.h"

#include "core/submodel.h"

namespace veltrix::test {

using designer::AttributeLine;
using designer::kForeignKeyLine;
using designer::kOtherLine;
using designer::kPrimaryForeignKeyLine;
using designer::kPrimaryKeyLine;

// Parent with key ID; child with its own key, the migrated ID, a role-named migrated key and a
// plain attribute.
class EntityTextTest : public DiagramTest
{
protected:
    // Keys migrate when a relation is added, so parent and other need theirs first, and the
    // child's copy of CODE can get its role name after that. The child ends with NO, NOTE, ID and
    // CODE, in that list order. The entity references are usable here because member initialisers
    // run before the constructor body.
    EntityTextTest()
    {
        Attribute(parent, "ID", true);
        Attribute(other, "CODE", true, kChar).AtrLength = 5;
        Attribute(child, "NO", true);
        Attribute(child, "NOTE", false, kChar).AtrLength = 40;
        project->AddRelation(&parent, &child, core::kIdentifying);
        project->AddRelation(&other, &child, core::kNonIdentifying);
        for (core::TAtribut *attribute : project->attributes)
            if (attribute->oidEnt == child.OID && attribute->Name == "CODE")
                attribute->AtrRoleName = "OWNER";
    }

    // Needs a new box for each depth, as the lines are composed from the context when a box is
    // built. They are copied before the box is deleted, because they are its member and go with
    // it.
    std::vector<AttributeLine> LinesAt(std::uint8_t depth)
    {
        context->displayDepth = depth;
        auto &box = Box(child, 10, 10);
        std::vector<AttributeLine> lines = box.attributeLines;
        context->boxes.Delete(&box);
        return lines;
    }

    core::TEntita &parent = Entity("PARENT");
    core::TEntita &other = Entity("OTHER");
    core::TEntita &child = Entity("CHILD");
};

TEST_F(EntityTextTest, DisplayDepthChoosesTheLinesAndTheirSuffixes)
{
    const std::vector<AttributeLine> pfk = {{"NO (PK)", kPrimaryKeyLine},
                                            {"ID (PFK)", kPrimaryForeignKeyLine}};
    const std::vector<AttributeLine> keys = {
        {"NO (PK)", kPrimaryKeyLine}, {"ID (PFK)", kPrimaryForeignKeyLine}, {"OWNER (FK)", kForeignKeyLine}};
    // Depth 3 follows the attribute list, so NOTE stands between two key lines instead of moving
    // behind the keys.
    std::vector<AttributeLine> all = {{"NO (PK)", kPrimaryKeyLine},
                                      {"NOTE", kOtherLine},
                                      {"ID (PFK)", kPrimaryForeignKeyLine},
                                      {"OWNER (FK)", kForeignKeyLine}};
    EXPECT_EQ(LinesAt(0), std::vector<AttributeLine>{});
    EXPECT_EQ(LinesAt(1), pfk);
    EXPECT_EQ(LinesAt(2), keys);
    EXPECT_EQ(LinesAt(3), all);
}

TEST_F(EntityTextTest, FullRoleNamesJoinRoleAndName)
{
    context->fullRoleNames = true;
    EXPECT_EQ(LinesAt(2).back().text, "OWNER.CODE (FK)");
    for (core::TAtribut *attribute : project->attributes)
        if (!attribute->AtrRoleName.empty())
            attribute->AtrRoleName = std::string(50, 'R');
    EXPECT_EQ(LinesAt(2).back().text, std::string(50, 'R') + ".CODE (FK)");
    for (core::TAtribut *attribute : project->attributes)
        if (!attribute->AtrRoleName.empty()) {
            attribute->SetName(std::string(50, 'N'));
            // A role of blanks counts as no role: the line falls back to the name alone, without a
            // dot.
            attribute->AtrRoleName = "  ";
        }
    EXPECT_EQ(LinesAt(2).back().text, std::string(50, 'N') + " (FK)");
}

TEST_F(EntityTextTest, FullRoleNameIsCutAt101Characters)
{
    context->fullRoleNames = true;
    for (core::TAtribut *attribute : project->attributes)
        if (!attribute->AtrRoleName.empty()) {
            attribute->AtrRoleName = std::string(50, 'R');
            attribute->Name = std::string(60, 'N'); // longer than a stored name can be
        }
    // Role, dot and name come to 50 + 1 + 60 = 111 characters. The limit leaves 50 of the name,
    // and the key suffix is added after the cut, so it survives whole.
    EXPECT_EQ(LinesAt(2).back().text, std::string(50, 'R') + "." + std::string(50, 'N') + " (FK)");
}

TEST_F(EntityTextTest, PhysicalViewShowsColumnsTypesAndNotNull)
{
    context->physicalView = true;
    core::TAtribut &domainTyped = Attribute(child, "D1");
    domainTyped.oidType = 0;
    domainTyped.oidDict = project->AddDictItem("Money", kNumeric, 12, 2)->OID;
    project->dictionary.ByOID(domainTyped.oidDict)->PhysicalName = "D_MONEY";
    // D1 has type 0 and shows the domain's physical name. D2 has both a type and a domain, and
    // then the domain's NUMERIC(12,2) is spelled out, not the attribute's INTEGER.
    core::TAtribut &both = Attribute(child, "D2", false, kInteger);
    both.oidDict = domainTyped.oidDict;
    both.AtrNotNull = true;
    const std::vector<std::string> texts = [&] {
        std::vector<std::string> found;
        for (const AttributeLine &line : LinesAt(3))
            found.push_back(line.text);
        return found;
    }();
    // Migrated attributes come after the child's own, in attribute-list order.
    const std::vector<std::string> expected = {"C_NO INTEGER (PK)",  "C_NOTE CHAR(40)",
                                               "C_ID INTEGER (PFK)", "C_CODE CHAR(5) (FK)",
                                               "C_D1 D_MONEY",       "C_D2 NUMERIC(12,2) NN"};
    // The role OWNER is absent because the physical view shows column names. D1 and D2 are the
    // child's own but close the list, as they were added after the relations had migrated their
    // keys.
    EXPECT_EQ(texts, expected);
    auto &box = Box(child, 10, 10);
    EXPECT_EQ(box.title, "T_CHILD");
}

TEST_F(DiagramTest, IndexesAreListedByNameInProjectOrder)
{
    core::TEntita &a = Entity("A");
    core::TEntita &b = Entity("B");
    Index(a, "IX_2");
    Index(b, "IX_B");
    Index(a, "IX_1");
    // IX_2 stays ahead of IX_1 because the order is that of creation, not the alphabet; IX_B
    // belongs to the other entity.
    EXPECT_EQ(Box(a, 0, 0).indexLines, (core::StringList{"IX_2", "IX_1"}));
}

TEST_F(DiagramTest, EmptyEntityAtDepthZeroIsThirtyHighAndFiftyWide)
{
    context->displayDepth = 0;
    auto &box = Box(Entity("A"), 10, 10);
    EXPECT_EQ(box.width, 50);  // the title is narrower than 40
    EXPECT_EQ(box.height, 30); // max(13 + 8, 30)
    context->displayDepth = 1;
    box.Measure();
    EXPECT_EQ(box.height, 50);
    context->displayDepth = 0;
    // Measure takes the title as it stands and does not compose it again, so this text decides the
    // width: 19 * 6 + 10 = 124.
    box.title = "A_RATHER_LONG_TITLE";
    box.Measure();
    EXPECT_EQ(box.width, 19 * 6 + 10);
}

TEST_F(DiagramTest, IndexesAtDepthZeroHaveNoMinimumHeight)
{
    context->displayDepth = 0;
    context->showIndexes = true;
    core::TEntita &a = Entity("A");
    Index(a, "I1");
    Index(a, "I2");
    auto &box = Box(a, 10, 10);
    EXPECT_EQ(box.rowHeight, 13);
    // No attributes, one empty row and two indexes make 3 rows; the title row and 8 of padding
    // bring the height to 60. Measure reads showIndexes itself, so no new box is needed after the
    // change below.
    EXPECT_EQ(box.height, 3 * 13 + 13 + 8);
    context->showIndexes = false;
    box.Measure();
    EXPECT_EQ(box.height, 30);
}

TEST_F(DiagramTest, RelationEndsOnASideStretchTheBox)
{
    context->displayDepth = 1;
    auto &box = Box(Entity("A"), 10, 10);
    // Ends on the left drive the height and ends on the bottom the width: 6 ends need 80, 7 need
    // 90.
    box.sides[designer::kLeftSide].resize(6);
    box.sides[designer::kBottomSide].resize(7);
    box.Measure();
    EXPECT_EQ(box.height, 80);
    EXPECT_EQ(box.width, 90);
    for (auto &side : box.sides)
        side.clear();
}

class EntityPaintTest : public DiagramTest
{
protected:
    EntityPaintTest()
    {
        context->displayDepth = 3;
        Attribute(entity, "ID", true);
        Attribute(entity, "NAME");
        Index(entity, "IX_NAME");
        entity.Colour = 0x00FFFF;
    }

    // Drops what was recorded while the box was built, so the operations left come from this one
    // Draw. Flags and colours must be set before the call.
    designer::tgraph_entita &Painted()
    {
        auto &box = Box(entity, 100, 200);
        canvas.ops.clear();
        box.Draw();
        return box;
    }

    core::TEntita &entity = Entity("E");
};

TEST_F(EntityPaintTest, BoxIsDrawnWithShadowTitleRuleAndColouredLines)
{
    context->shadowsOn = true;
    auto &box = Painted();
    const std::int32_t W = box.width, H = box.height, R = box.rowHeight;
    const auto rects = Ops(RecordedOp::Kind::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    // The shadow is the same rectangle moved by 4 both ways. It comes first, so the box covers all
    // but a strip at the right and bottom.
    EXPECT_EQ(rects[0]->points, (std::vector<Point>{{104, 204}, {104 + W, 204 + H}}));
    EXPECT_EQ(rects[0]->brush.colour, platform::kBlack);
    EXPECT_EQ(rects[1]->points, (std::vector<Point>{{100, 200}, {100 + W, 200 + H}}));
    EXPECT_EQ(rects[1]->brush.colour, 0x00FFFF);
    const auto lines = Ops(RecordedOp::Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->points, (std::vector<Point>{{100, 200 + R + 3}, {100 + W, 200 + R + 3}}));
    const auto texts = Ops(RecordedOp::Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->ToString(), "Text 105,202 \"E\"");
    EXPECT_EQ(texts[0]->brush.style, platform::BrushStyle::Clear);
    EXPECT_EQ(texts[1]->ToString(), "Text 105,217 \"ID (PK)\"");
    EXPECT_EQ(texts[1]->font.colour, platform::kRed);
    EXPECT_EQ(texts[2]->ToString(), "Text 105,230 \"NAME\"");
    EXPECT_EQ(texts[2]->font.colour, platform::kBlack);
}

TEST_F(EntityPaintTest, IndexesFollowAnEmptyRowUnderASeparator)
{
    context->showIndexes = true;
    auto &box = Painted();
    EXPECT_EQ(box.height, (2 + 1 + 1) * 13 + 13 + 8);
    const auto lines = Ops(RecordedOp::Kind::Line);
    // The first line is the rule under the title, the second the separator, which stops one unit
    // short of both borders. The four rows above it are the title, two attributes and the empty
    // one.
    ASSERT_EQ(lines.size(), 2u);
    // Two attribute lines: the separator and the first index sit four rows down.
    EXPECT_EQ(lines[1]->points, (std::vector<Point>{{101, 200 + 4 * 13 + 4}, {100 + box.width - 1, 256}}));
    EXPECT_EQ(canvas.TextsEqual("IX_NAME").at(0)->ToString(), "Text 105,256 \"IX_NAME\"");
}

TEST_F(EntityPaintTest, DependentEntityHasRoundCorners)
{
    entity.EntDependent = true;
    context->shadowsOn = true;
    Painted();
    const auto rounds = Ops(RecordedOp::Kind::RoundRect);
    ASSERT_EQ(rounds.size(), 2u);
    // The last point recorded for a rounded rectangle is its corner size, not a position. The
    // shadow is rounded too, hence two of them.
    EXPECT_EQ(rounds[1]->points.back(), (Point{15, 15}));
    EXPECT_TRUE(Ops(RecordedOp::Kind::Rectangle).empty());
}

TEST_F(EntityPaintTest, SelectedBoxHasAnInvertedTitleExceptWhenPrinted)
{
    auto &box = Box(entity, 100, 200);
    context->selection.Focus(&box);
    box.Draw();
    // The recording grows over both draws, so back() picks the latest title. The box is still
    // selected in the second draw; printing alone changes the colour.
    const RecordedOp *title = canvas.TextsEqual("E").back();
    EXPECT_EQ(title->font.colour, platform::kWhite);
    EXPECT_EQ(title->brush, (platform::Brush{platform::kBlack, platform::BrushStyle::Solid}));
    context->printing = true;
    box.Draw();
    EXPECT_EQ(canvas.TextsEqual("E").back()->font.colour, platform::kBlack);
}

TEST_F(EntityPaintTest, PrintingWithoutColourGivesWhiteBoxesAndBlackText)
{
    context->printing = true;
    settings.printcolor = false;
    // Without printcolor both the entity's colour and the red of key lines are dropped while
    // printing.
    Painted();
    EXPECT_EQ(Ops(RecordedOp::Kind::Rectangle).back()->brush.colour, platform::kWhite);
    EXPECT_EQ(canvas.TextsEqual("ID (PK)").at(0)->font.colour, platform::kBlack);
    settings.printcolor = true;
    Painted();
    EXPECT_EQ(Ops(RecordedOp::Kind::Rectangle).back()->brush.colour, 0x00FFFF);
    EXPECT_EQ(canvas.TextsEqual("ID (PK)").at(0)->font.colour, platform::kRed);
}

TEST_F(EntityPaintTest, SubmodelItemGivesColourAndTakesThePosition)
{
    core::Tsubmod_item item;
    item.Colour = 0x123456;
    // Made directly in order to pass a submodel item, which leaves composing and measuring to the
    // test; both must precede Draw.
    auto &box = designer::NewGraphObject<designer::tgraph_entita>(*context, entity, &item);
    box.ComposeText();
    box.Measure();
    box.Draw();
    EXPECT_EQ(Ops(RecordedOp::Kind::Rectangle).back()->brush.colour, 0x123456);
    box.SetPos(-5, 40);
    // The item stores the requested -5 while the box itself is clamped to 1, and the entity's own
    // position is left alone.
    EXPECT_EQ(item.Position, (core::TPoint{-5, 40}));
    EXPECT_EQ(entity.Position, (core::TPoint{}));
    EXPECT_EQ(box.left, 1);
}

TEST_F(DiagramTest, StampShowsEightLinesInRoundedBox)
{
    project->stamp.ProjectName = "Shop";
    project->stamp.Author = "Jana";
    project->stamp.Created = 45000.75; // 2023-03-15
    project->EnsureDefaultSubmodel();
    core::TRazitko_item *stamp = project->AddStampItem();
    core::Tsubmod_item *item = project->FindSubmodelItem(stamp->OID, core::kItemStamp);
    auto &box = designer::NewGraphObject<designer::tgraph_razitko>(*context, *stamp, item);
    // A stamp goes into the context's lines list, although it is measured and drawn as a box.
    EXPECT_EQ(context->lines.Count(), 1);
    box.left = 10;
    box.top = 20;
    box.Measure();
    const auto lines = box.Lines();
    EXPECT_EQ(lines[0], "Project: Shop");
    EXPECT_EQ(lines[2], "Submodel: Main diagram");
    EXPECT_EQ(lines[3], "Author: Jana");
    EXPECT_EQ(lines[6], "Created: 2023-03-15");
    EXPECT_EQ(box.width, 22 * 6 + 10); // "Submodel: Main diagram" is the widest
    EXPECT_EQ(box.height, 8 * 13 + 27);

    box.Draw();
    ASSERT_EQ(Ops(RecordedOp::Kind::RoundRect).size(), 1u);
    const auto texts = Ops(RecordedOp::Kind::Text);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[1]->ToString(), "Text 15,38 \"Model: \"");
    // Rows are 16 apart, 13 for the text and 3 around it, so the eighth starts at 20 + 7 * 16 + 2
    // = 134.
    EXPECT_EQ(texts[7]->points[0], (Point{15, 20 + 16 + 7 * 16 + 2 - 16}));
    const auto rules = Ops(RecordedOp::Kind::Line);
    // Seven rules part eight rows. The first two span the full width, 10 to 10 + 142; the third
    // starts 2 further in.
    ASSERT_EQ(rules.size(), 7u);
    EXPECT_EQ(rules[0]->ToString(), "Line 10,36 152,36");
    EXPECT_EQ(rules[1]->ToString(), "Line 10,52 152,52");
    EXPECT_EQ(rules[2]->ToString(), "Line 12,68 152,68");

    box.SetPos(30, 40);
    EXPECT_EQ(item->Position, (core::TPoint{30, 40}));
}

TEST_F(DiagramTest, FreeTextWithoutLinesIs53By50AndShowsHandlesWhenSelected)
{
    core::TFreetext text;
    auto &box = designer::NewGraphObject<designer::tgraph_freetext>(*context, text, nullptr);
    box.left = 10;
    box.top = 10;
    box.Measure();
    EXPECT_EQ(box.width, 53);
    EXPECT_EQ(box.height, 50);
    // The box refers to the text object instead of copying it, so new lines count at the next
    // Measure: 15 * 6 + 3 = 93 wide and 5 * 13 + 2 = 67 high.
    text.Lines = {"first note line", "2", "3", "4", "5"};
    box.Measure();
    EXPECT_EQ(box.width, 15 * 6 + 3);
    EXPECT_EQ(box.height, 5 * 13 + 2);

    context->selection.Focus(&box);
    box.Draw();
    const auto rects = Ops(RecordedOp::Kind::Rectangle);
    // One frame and four handles. The two handles checked are 5 by 5 and lie one unit inside the
    // box, which spans 10,10 to 103,77.
    ASSERT_EQ(rects.size(), 5u);
    EXPECT_EQ(rects[1]->ToString(), "Rectangle 11,11 16,16");
    EXPECT_EQ(rects[4]->ToString(), "Rectangle 97,71 102,76");
    EXPECT_EQ(rects[4]->brush.colour, platform::kBlack);
    EXPECT_EQ(canvas.TextsEqual("2").at(0)->ToString(), "Text 12,24 \"2\"");
    EXPECT_EQ(canvas.TextsEqual("2").at(0)->brush,
              (platform::Brush{platform::kWhite, platform::BrushStyle::Solid}));

    canvas.ops.clear();
    context->printing = true;
    box.Draw();
    EXPECT_TRUE(Ops(RecordedOp::Kind::Rectangle).empty());
}

// Day 0 is 1899-12-30. The count is rounded down, so -1.5 becomes day -2, the 28th, where cutting
// off the fraction would give the 29th. A count far beyond the calendar does not throw.
TEST(ShortDate, DayCountsFromTheEndOf1899)
{
    EXPECT_EQ(designer::FormatShortDate(2.0), "1900-01-01");
    EXPECT_EQ(designer::FormatShortDate(45000.99), "2023-03-15");
    EXPECT_EQ(designer::FormatShortDate(-1.5), "1899-12-28");
    EXPECT_EQ(designer::FormatShortDate(1e300), "");
}

} // namespace veltrix::test
