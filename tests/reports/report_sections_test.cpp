/*
 * Checks the lines BuildReport gives for small models and how ChosenSections reads the choice of
 * sections from the settings. The model tests add objects through ReportModel, ask for a section,
 * then look for a whole row or compare the full list. Their expected text fixes the layout: names
 * in summary rows are padded to 20 characters with a space after them, and many detail labels are
 * padded to 16. A change of width or wording in the report therefore shows up here.
 */
#include "reports/report_model.h"
#include "support/temp_dir.h"

using namespace veltrix::core;
using namespace veltrix::reports;
using veltrix::test::ReportModel;

namespace {

using ReportSections = ReportModel;

// The entity is there to show that the empty result comes from the choice and not from an empty
// model.
TEST_F(ReportSections, NoSectionChosenGivesNoLines)
{
    entity("Customer");
    EXPECT_TRUE(BuildReport(*project, SectionChoice{}).empty());
}

TEST_F(ReportSections, ChosenSectionsFollowTheFixedOrder)
{
    // Indexed by ReportSection, so the titles must stand in the order of its values, and there
    // must be as many as kSectionCount or the loop reads past the end.
    const std::vector<std::string> titles = {"Entity summary",     "Attribute summary", "Relation summary",
                                             "Dictionary summary", "Entity details",    "Attribute details",
                                             "Relation details",   "Dictionary details"};
    // Every section alone starts with its title and ends with two empty lines.
    for (std::size_t i = 0; i < kSectionCount; ++i) {
        const StringList lines = report(static_cast<ReportSection>(i));
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines.front(), titles[i]);
        EXPECT_EQ(lines[lines.size() - 1], "");
        EXPECT_EQ(lines[lines.size() - 2], "");
    }
    // Chosen in reverse, written in order.
    SectionChoice some{};
    some[kDictionaryDetail] = some[kRelationSummary] = some[kEntitySummary] = true;
    std::vector<std::string> found;
    // Keeps only the title lines, so the order of the sections can be compared whatever rows lie
    // between them.
    for (const std::string &line : BuildReport(*project, some))
        if (std::find(titles.begin(), titles.end(), line) != titles.end())
            found.push_back(line);
    EXPECT_EQ(found, (std::vector<std::string>{titles[0], titles[2], titles[7]}));
}

TEST_F(ReportSections, ALongNamePushesTheRestOfItsRowAndIsNeverCut)
{
    const std::string longName(25, 'L');
    entity(longName)->EntTableName = "T_LONG";
    entity("Short")->EntTableName = "T_SHORT";
    const StringList lines = report(kEntitySummary);
    // The title and two more lines come before the rows, then two entities and two closing empty
    // lines: 3 + 2 + 2 = 7. The rows therefore start at index 3.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[3].substr(0, 32), longName + " T_LONG");
    // The 25 letters, a space, the 20 wide table column and a space put the word at 47. In the
    // short row it starts at 42, so the long row is shifted by just the 5 letters that do not fit.
    EXPECT_EQ(lines[3].find("independent"), 25u + 1 + 20 + 1);
    EXPECT_EQ(lines[4].substr(0, 28), "Short                T_SHORT");
    EXPECT_EQ(lines[4].find("independent"), 20u + 1 + 20 + 1);
}

struct RelationTypeCase
{
    std::uint8_t type;
    const char *summaryWord;
    const char *detailWord;
};

class RelationTypeWords : public ReportModel, public testing::WithParamInterface<RelationTypeCase>
{
};

TEST_P(RelationTypeWords, NameTheTypeInTheSummaryAndTheDetail)
{
    const RelationTypeCase &c = GetParam();
    TEntita *parent = entity("Parent");
    key(parent, "Id");
    TRelace *r = relation(parent, entity("Child"), kNonIdentifying, "has");
    // Overwrites the type after the relation is made, so a number such as 7 reaches the report
    // without going through AddRelation.
    r->RelType = c.type;
    char row[120];
    std::snprintf(row, sizeof row, "has                  Parent               Child                %-10s Id",
                  c.summaryWord);
    // "Id" and 18 spaces fill the 20 characters of the key column, which contains() needs for a
    // match on the whole line.
    EXPECT_TRUE(contains(report(kRelationSummary), row + std::string(18, ' '))) << c.summaryWord;
    EXPECT_TRUE(contains(report(kRelationDetail), std::string("Type:           ") + c.detailWord));
}

// The last case shows that a number with no word of its own is reported like type 2.
INSTANTIATE_TEST_SUITE_P(Reports, RelationTypeWords,
                         testing::Values(RelationTypeCase{0, "ident.", "identifying"},
                                         RelationTypeCase{1, "non-ident.", "non-identifying"},
                                         RelationTypeCase{2, "info only", "info only"},
                                         RelationTypeCase{7, "info only", "info only"}));

TEST_F(ReportSections, EachRuleOfARelationGetsItsOwnWordAndValuesPastFourAreEmpty)
{
    TRelace *r = relation(entity("Parent"), entity("Child"), kInformative, "has");
    // The six values all differ, so a rule printed under the wrong label would fail the test. 0
    // still has a word, "none", while 5 gives an empty value.
    r->RelRefParentUpdate = 4;
    r->RelRefParentInsert = 5;
    r->RelRefParentDelete = 3;
    r->RelRefChildUpdate = 2;
    r->RelRefChildInsert = 1;
    r->RelRefChildDelete = 0;
    r->RelDescription = "Rules";
    const StringList lines = report(kRelationDetail);
    // The parent has no key attribute, so "Key:" keeps its label and padding with nothing after
    // it. The list ends with one empty line more than the two that close a section.
    const StringList expected = {"Relation details",
                                 "",
                                 "Relation:       has",
                                 "Type:           info only",
                                 "Parent:         Parent",
                                 "Child:          Child",
                                 "Key:            ",
                                 "Parent update:  set default",
                                 "Parent insert:  ",
                                 "Parent delete:  cascade",
                                 "Child update:   restrict",
                                 "Child insert:   set null",
                                 "Child delete:   none",
                                 "Description:    Rules",
                                 "",
                                 "",
                                 ""};
    EXPECT_EQ(lines, expected);
}

TEST_F(ReportSections, AnAttributeWithADomainShowsTheDomainsTypeCheckAndDefault)
{
    // Without these switches the attribute detail would leave out the check and default lines
    // looked for below.
    typeSet().Checks = typeSet().Defaults = true;
    TDict_item *money = project->AddDictItem("Money", kNumeric, 12, 2);
    money->DictCheck = "VALUE >= 0";
    money->DictDefault = "0";
    TEntita *order = entity("Order");
    TAtribut *total = typedBy(order, "Total", money);
    // Values of its own, from before it took the domain, stay hidden.
    total->oidType = 0;
    total->AtrLength = 5;
    total->AtrCheck = "Total > 1";
    total->AtrDefault = "1";

    EXPECT_TRUE(contains(report(kAttributeSummary),
                         "Order                Total                NUMERIC(12,2)   yes   no    no   "));
    // The entity detail shows the same row as the attribute summary, without the leading entity
    // column.
    EXPECT_TRUE(contains(report(kEntityDetail), "Total                NUMERIC(12,2)   yes   no    no   "));
    const StringList detail = report(kAttributeDetail);
    EXPECT_TRUE(contains(detail, "Type:           NUMERIC(12,2)"));
    EXPECT_TRUE(contains(detail, "Check: VALUE >= 0"));
    EXPECT_TRUE(contains(detail, "Default: 0"));
    EXPECT_TRUE(contains(report(kDictionarySummary), "Money                NUMERIC(12,2)       "));
}

struct TypeSetCase
{
    bool checks;
    bool defaults;
};

class CheckAndDefaultLines : public ReportModel, public testing::WithParamInterface<TypeSetCase>
{
};

TEST_P(CheckAndDefaultLines, AppearOnlyWhereTheTypeSetAllowsThem)
{
    typeSet().Checks = GetParam().checks;
    typeSet().Defaults = GetParam().defaults;
    TAtribut *a = attribute(entity("E"), "A", kInteger);
    a->AtrCheck = "A > 0";
    a->AtrDefault = "7";
    a->AtrDescription = "Counts";
    // Holds the lines after the title and the empty line below it. The optional lines are added in
    // between, check before default, because the description follows them.
    StringList expected = {"Attribute:      A",   "Role name:      ",        "Column:         A",
                           "Entity:         E",   "Type:           INTEGER", "In primary key: no",
                           "Foreign key:    no  "};
    if (GetParam().checks)
        expected.push_back("Check: A > 0");
    if (GetParam().defaults)
        expected.push_back("Default: 7");
    expected.insert(expected.end(), {"Description:    Counts", "", "", ""});
    const StringList lines = report(kAttributeDetail);
    // Stops the test before begin() + 2 could go past the end of a short list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(StringList(lines.begin() + 2, lines.end()), expected);
    // The dictionary detail always shows its check and default.
    project->AddDictItem("D", kInteger, 0, 0)->DictCheck = "VALUE > 0";
    // Runs for all four combinations, so it also covers the type set with checks turned off.
    EXPECT_TRUE(contains(report(kDictionaryDetail), "Check:          VALUE > 0"));
}

// With all four combinations, a switch that also affected the other's line would be noticed.
INSTANTIATE_TEST_SUITE_P(Reports, CheckAndDefaultLines,
                         testing::Values(TypeSetCase{false, false}, TypeSetCase{true, false},
                                         TypeSetCase{false, true}, TypeSetCase{true, true}));

TEST_F(ReportSections, MigratedAttributesAreForeignKeysNamingTheirParent)
{
    TEntita *customer = entity("Customer");
    key(customer, "CustomerId");
    TEntita *order = entity("Order");
    // The test never adds CustomerId to Order; the relation brings it over from the parent, whose
    // key was added beforehand.
    relation(customer, order, kIdentifying, "places");
    EXPECT_TRUE(contains(report(kAttributeSummary),
                         "Order                CustomerId           INTEGER         no    yes   yes  "));
    EXPECT_TRUE(contains(report(kAttributeDetail), "Foreign key:    yes Customer"));
    const StringList entities = report(kEntitySummary);
    // Order has no key of its own, so the name in its key column is the migrated one. The
    // identifying relation also makes it "dependent", while Customer stays "independent".
    EXPECT_TRUE(contains(
        entities, "Order                Order                dependent            CustomerId          "));
    EXPECT_TRUE(contains(
        entities, "Customer             Customer             independent          CustomerId          "));
}

TEST_F(ReportSections, KeysJoinThePrimaryKeyNamesInAttributeOrder)
{
    TEntita *line = entity("Line");
    key(line, "OrderNo");
    // Placed between the two keys to show that an attribute outside the primary key is left out of
    // the joined names.
    attribute(line, "Note", kChar, 10);
    key(line, "LineNo");
    relation(line, entity("Part"), kInformative, "lists");
    EXPECT_TRUE(
        contains(report(kEntitySummary),
                 "Line                 Line                 independent          OrderNo,LineNo      "));
    EXPECT_TRUE(contains(report(kRelationDetail), "Key:            OrderNo,LineNo"));
}

TEST_F(ReportSections, TheEntityDetailListsTheRelationsOnEitherSideOnce)
{
    TEntita *a = entity("A"), *b = entity("B"), *c = entity("C");
    relation(a, b, kInformative, "ab");
    relation(c, a, kInformative, "ca");
    // A is both parent and child here, yet the relation must give a single row.
    relation(a, a, kInformative, "aa");
    relation(b, c, kInformative, "bc");
    StringList rows;
    bool inA = false;
    for (const std::string &line : report(kEntityDetail)) {
        // The section describes all three entities, so the flag follows the "Entity:" lines and
        // rows are collected only within the part about A.
        if (line.starts_with("Entity:"))
            inA = line == "Entity:         A";
        if (inA && line.size() > 21 &&
            (line.starts_with("ab ") || line.starts_with("ca ") || line.starts_with("aa ") ||
             line.starts_with("bc ")))
            rows.push_back(line.substr(0, 2));
    }
    // The rows come in the order in which the relations were added; "bc" is missing because A is
    // on neither side.
    EXPECT_EQ(rows, (StringList{"ab", "ca", "aa"}));
}

TEST_F(ReportSections, ValuesWithPercentSignsAreCopiedAsTheyAre)
{
    // Used as a printf format, this name would be read as conversions. It must come out unchanged,
    // with its 6 characters padded to 20 like any other name.
    entity("%s%d%n")->EntTableName = "100%";
    EXPECT_TRUE(
        contains(report(kEntitySummary),
                 "%s%d%n               100%                 independent                              "));
}

TEST(ReportSettings, EachSectionIsChosenByItsKeyOfTheSettingsFile)
{
    veltrix::test::TempDir dir;
    // Sets four of the eight keys, two off and two on, so the result also shows that sections
    // without a key keep their defaults.
    const auto file = dir.write("trivane.ini", "[report]\nent sum=0\ndict sum=0\natr det=1\ndict det=1\n");
    tglobal settings;
    settings.settingsFile = file.string();
    settings.ReadSettings();
    EXPECT_EQ(ChosenSections(settings), (SectionChoice{false, true, true, false, false, true, false, true}));
    // With untouched settings the four summaries are chosen and the four details are not. The file
    // above changes positions 0, 3, 5 and 7 of this list.
    EXPECT_EQ(ChosenSections(tglobal()), (SectionChoice{true, true, true, true, false, false, false, false}));
}

} // namespace
