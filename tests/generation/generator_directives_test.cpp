// The block directives and the helper directives: what they walk, in which order the five
// arguments are evaluated, and the context each leaves behind.
#include "generator_fixture.h"

namespace veltrix::test {
namespace {

using gen::ECalcError;

class Directives : public GeneratorFixture
{
protected:
    // The value of expression, evaluated while FORTABLE visits table (IF evaluates it for
    // every table, so walks over the others run too and their text is dropped).
    std::string walkIn(const core::TEntita *table, const std::string &expression)
    {
        // The name is pasted into a string literal, so it must not contain the delimiter. Tables
        // that do not match add an empty string.
        return line("@FORTABLE('','',IF(TABLENAME='" + table->EntTableName + "'," + expression +
                    ",''),'','')");
    }
};

TEST_F(Directives, BlockArgumentsGoToFirstOtherEveryNotLastAndLastItems)
{
    core::TEntita *table = addTable("T");
    for (const char *name : {"a", "b", "c"})
        addColumn(table, name);
    core::TEntita *single = addTable("S");
    addColumn(single, "only");
    project->RebuildCaches();
    // The arguments are first, other, every, not last and last. For a, b, c this gives F a +, then
    // N b +, then N c L; a single item is both first and last and gets no +.
    const std::string call = "FORCOL('F','N',COLNAME,'+','L')";
    EXPECT_EQ(walkIn(table, call), "Fa+Nb+NcL");
    EXPECT_EQ(walkIn(single, call), "FonlyL");
    EXPECT_EQ(walkIn(table, "FORCOL('',',','c','','')"), "c,c,c");
    EXPECT_EQ(walkIn(single, "FORCOL('',',','c','','')"), "c");
}

TEST_F(Directives, WalksWithoutItemsEvaluateNoArgument)
{
    // T has no columns, indexes or relations, so the inner walks are empty. FORTABLE itself has
    // one item, which is why the same empty arguments fail in the last check.
    addTable("T");
    // The arguments would fail if evaluated: an empty one has no value.
    EXPECT_EQ(line("@FORDICT(,,,,)"), "");
    EXPECT_EQ(line("@FORTABLE('','',FORINDEX(,,,,)+FORPARENT(,,,,)+FORCOL(,,,,),'','')"), "");
    EXPECT_THROW(line("@FORTABLE(,,,,)"), ECalcError);
}

TEST_F(Directives, ColumnWalksPassKeysForeignKeysAndRelationKeys)
{
    core::TEntita *parent = addTable("P");
    addColumn(parent, "p1", true);
    addColumn(parent, "p2", true);
    addColumn(parent, "note");
    core::TEntita *child = addTable("C");
    addColumn(child, "c1", true);
    // The relation adds the parent's keys to the child as p1 and p2, so it has to come before tail
    // for the order c1 p1 p2 tail. Being non-identifying, it leaves them out of the child's
    // primary key, and FORPKCOL gives c1 alone.
    core::TRelace *relation = project->AddRelation(parent, child, core::kNonIdentifying);
    relation->SetName("R");
    addColumn(child, "tail");
    project->RebuildCaches();
    const auto names = [&](const char *directive) {
        return walkIn(child, std::string(directive) + "('',' ',COLNAME,'','')");
    };
    EXPECT_EQ(names("FORCOL"), "c1 p1 p2 tail");
    EXPECT_EQ(names("FORPKCOL"), "c1");
    EXPECT_EQ(names("FORPFKCOL"), "c1 p1 p2");
    EXPECT_EQ(walkIn(child, "FORPARENT('','',RELNAME+':'+PARENTKEYS+'>'+CHILDKEYS+':'+"
                            "FORRELPK('',' ',PKCHILDNAME+'='+PKPARENTNAME,'',''),'','')"),
              "R:p1,p2>p1,p2:p1=p1 p2=p2");
    EXPECT_EQ(walkIn(parent, "FORCHILD('','',CHILDTABLENAME+IF(ISCHILD,'!','?'),'','')"), "C!");
}

TEST_F(Directives, ColumnValuesComeFromTheDomainAndItsNameOnlyWhenAskedFor)
{
    core::TEntita *table = addTable("ORDERS");
    core::TDict_item *money = project->AddDictItem("Money", kNumeric, 12, 2);
    money->PhysicalName = "D_MONEY";
    money->DictDefault = "0";
    money->DictCheck = "%value% >= 0";
    // The 0 gives the column no type of its own, so TYPSQL comes from the domain. The domain's
    // default 0 also wins over the column's own 7.
    core::TAtribut *total = addColumn(table, "ID", false, 0);
    total->oidDict = money->OID;
    total->AtrDefault = "7";
    total->AtrConstraint = "CK_%TABLENAME%_%ColName%";
    project->RebuildCaches();
    const std::string call = "FORCOL('','',TYPSQL+'|'+DEFAULT+'|'+DICTNAME+'|'+IF(ATRISDICT,'d','-')+"
                             "'|'+CONSTRAINT+'|'+EVALCHECK+'|'+EVALCHECK2('x'),'','')";
    EXPECT_EQ(walkIn(table, call), "NUMERIC(12,2)|0||-|CK_ORDERS_ID|ID >= 0|x >= 0");
    // From here on DICTNAME and ATRISDICT are filled. The name length set next cuts the constraint
    // to 8 characters, from CK_ORDERS_ID to CK_ORDER.
    generator().DictAsDomain = true;
    typeSet().ColumnNameLength = 8;
    EXPECT_EQ(walkIn(table, call), "NUMERIC(12,2)|0|D_MONEY|d|CK_ORDER|ID >= 0|x >= 0");
    EXPECT_EQ(line("@FORDICT('','',DICTNAME+' '+TYPSQL+' '+CHECK,'','')"),
              "D_MONEY NUMERIC(12,2) %value% >= 0");
}

TEST_F(Directives, AttributesWithoutTypeAreReportedOnEveryColumnWalk)
{
    core::TEntita *table = addTable("T");
    addColumn(table, "typed");
    // With type 0 and no domain this column counts as having no type.
    addColumn(addTable("U"), "loose", false, 0);
    project->RebuildCaches();
    EXPECT_EQ(walkIn(table, "FORCOL('','',COLNAME,'','')"), "typed");
    // FORTABLE visits both tables and the column walk runs for each.
    EXPECT_EQ(reporter.count(core::MessageKind::Error), 2u);
}

TEST_F(Directives, IndexWalksSetIndexAndItemValues)
{
    core::TEntita *table = addTable("T");
    core::TAtribut *a = addColumn(table, "a");
    auto index = project->indexes.NewItem();
    index->SetName("IX_T");
    index->oidEnt = table->OID;
    index->IndexUnique = true;
    index->Storage = {"IN %tablename%_%indexname%"};
    // Add takes over the index, so its OID is read from the pointer that Add returns.
    const std::int32_t indexOID = project->indexes.Add(std::move(index))->OID;
    for (bool descending : {false, true}) {
        auto item = project->indexItems.NewItem();
        // Both items point to column a, yet the walk prints a,b DESC: COLNAME takes the item's own
        // name there.
        item->SetName(descending ? "b" : "a");
        item->oidInd = indexOID;
        item->oidAtr = a->OID;
        item->IndItDescend = descending;
        project->indexItems.Add(std::move(item));
    }
    project->RebuildCaches();
    EXPECT_EQ(walkIn(table, "FORINDEX('','',IF(UNIQUE,'U ','')+INDEXNAME+'('+FORINDEXCOL('',','"
                            ",COLNAME+IF(INDEXCOLDESC,' DESC',''),'','')+') '+INDEXSTORAGE,'','')"),
              "U IX_T(a,b DESC) IN T_IX_T\r");
}

TEST_F(Directives, ReferentialFlagsOfTablesAndRelationsFollowTheDeclaredChoices)
{
    core::TEntita *parent = addTable("P");
    addColumn(parent, "id", true);
    core::TEntita *child = addTable("C");
    core::TRelace *relation = project->AddRelation(parent, child, core::kNonIdentifying);
    relation->RelRefParentDelete = core::kCascade;
    project->RebuildCaches();
    EXPECT_EQ(line("%IF(LDELDEKL,'y','n')%"), "n") << "false before any relation was visited";
    // A cascade that is not declared has to be done by a trigger; with the switch on, the
    // declaration takes over and the trigger flag goes off.
    generator().Switches[gen::LPARDELCASCDEKL] = false;
    EXPECT_EQ(walkIn(parent, "IF(LENTPARDEL AND LENTPARDELTRIG,'both','no')"), "both");
    generator().Switches[gen::LPARDELCASCDEKL] = true;
    EXPECT_EQ(walkIn(parent, "IF(LENTPARDELTRIG,'trigger','declared')"), "declared");
    // Run for its side effect: the visit sets the relation flags that the following lines read.
    walkIn(child, "FORPARENT('','','','','')");
    EXPECT_EQ(line("%IF(LDELDEKL,'y','n')%"), "y") << "the last relation's value stays";
    EXPECT_EQ(line("%IF(LRELANYDEKL AND PARDELCASCADE AND (NOT LRELDELTRIG),'y','n')%"), "y");
}

TEST_F(Directives, SetFlagTakesNumbersOneToTen)
{
    EXPECT_EQ(line("@SETFLAG(2, 1=1)%IF(FLAG2,'on','off')%"), "on");
    // Flags are numbered from 1 in templates and from 0 in UserFlags, so 2 is entry 1 and 10 is
    // entry 9.
    EXPECT_TRUE(generator().UserFlags[1]);
    line("@SETFLAG(10, TRUE)");
    EXPECT_TRUE(generator().UserFlags[9]);
    EXPECT_THROW(line("@SETFLAG(11, TRUE)"), ECalcError);
    EXPECT_THROW(line("@SETFLAG(x, TRUE)"), ECalcError);
}

TEST_F(Directives, ModelTextsAndScriptsAreReadAtTheTimeOfTheDirective)
{
    project->stamp.ProjectName = "Shop";
    project->beforeScript = {"a", "b"};
    // This check has to come first: the directive in the next one fills the model texts, and later
    // lines then find them set.
    EXPECT_EQ(line("[%PROJECTNAME%]"), "[]") << "no directive has run yet";
    EXPECT_EQ(line("@MACRO2(PROJECTNAME+'/'+DATABASETYPE)"), "Shop/Test SQL");
    EXPECT_EQ(line("%BEFORESCRIPT%"), "a\rb\r");
    // The argument gives a text with the name between per cent signs, which is then expanded in
    // turn.
    EXPECT_EQ(line("@VARIABLE(C2 + 'PROJECTNAME' + C2)"), "Shop");
}

TEST_F(Directives, AStopRequestIsConfirmedAtTheNextDirective)
{
    generator().RequestStop(true);
    // The answer is set up before the directive asks. No clears the request, so the second MACRO2
    // asks nothing, and the two questions counted at the end are one per request.
    reporter.Reply(core::Answer::No);
    EXPECT_EQ(line("@MACRO2('x')@MACRO2('y')"), "xy");
    EXPECT_FALSE(generator().StopRequested);
    generator().RequestStop(true);
    reporter.Reply(core::Answer::Yes);
    EXPECT_THROW(line("@MACRO2('x')"), gen::EAbort);
    EXPECT_EQ(reporter.questions(), 2u);
}

TEST_F(Directives, NameFunctionsFollowTheTypeSetsQuotesFoldingAndVariables)
{
    // An entry holds a name, a type letter and a value. ORDER is reserved, compared without case,
    // so Order is quoted and keeps its spelling, while lines stays bare and folds to LINES. A
    // blank also forces quotes. PK_ with 40 blanks has 43 characters and is cut to 31.
    typeSet().Variables = {"IdentifierQuote S []", "UnquotedNames S UPPER", "ReservedWords S ORDER",
                           "SqlDialect N 3", "Terminator S ^"};
    const struct
    {
        const char *line;
        const char *expected;
    } cases[] = {
        {"%QUOTENAME('Order')% %QUOTENAME('lines')% %QUOTENAME('a b')%", "[Order] lines [a b]"},
        {"%CATALOGNAME('Order')% %CATALOGNAME('lines')%", "Order LINES"},
        {"%SHORTNAME('PK_LINES', 31)% %INTTOSTR(LENGTH(SHORTNAME('PK_' + SP(40), 31)))%", "PK_LINES 31"},
        {"%TYPESETVAR('SqlDialect')%%TYPESETVAR('terminator')%", "3^"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(line(c.line), c.expected) << c.line;
    EXPECT_THROW(line("%TYPESETVAR('Missing')%"), ECalcError);
    EXPECT_THROW(line("%SHORTNAME('PK', 0)%"), ECalcError);
}

TEST_F(Directives, ASetThatQuotesEveryNameQuotesPlainNamesAndDoublesTheClosingQuote)
{
    typeSet().Variables = {"IdentifierQuote S []", "QuoteAllNames B 1", "UnquotedNames S UPPER"};
    // The limit applies to the bare name, as SHORTNAME runs inside QUOTENAME; doubling and quotes
    // come on top, so TI_x] becomes [TI_x]]]. A quoted name is not folded, so CATALOGNAME keeps
    // lines.
    EXPECT_EQ(line("%QUOTENAME('lines')% %QUOTENAME('a]b')% %QUOTENAME(SHORTNAME('TI_' + 'x]', 31))%"),
              "[lines] [a]]b] [TI_x]]]");
    EXPECT_EQ(line("%CATALOGNAME('lines')%"), "lines");
}

TEST_F(Directives, StringLiteralFormsDoubleTheApostropheAndForMessagesThePerCentSign)
{
    // Quoting comes first and doubling second: it's becomes [it's] and then [it''s]. SQLTEXT
    // leaves 5% alone, while SQLMESSAGE makes it 5%%.
    typeSet().Variables = {"IdentifierQuote S []", "QuoteAllNames B 1"};
    const struct
    {
        const char *line;
        const char *expected;
    } cases[] = {
        {"N'%SQLTEXT(QUOTENAME('it' + TR + 's'))%'", "N'[it''s]'"},
        {"'%SQLTEXT('5' + C2 + ' ' + TR + TR)%'", "'5% '''''"},
        {"N'%SQLMESSAGE('it' + TR + 's 5' + C2)%'", "N'it''s 5%%'"},
        {"'%SQLTEXT('plain')%%SQLMESSAGE('')%'", "'plain'"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(line(c.line), c.expected) << c.line;
}

TEST_F(Directives, DropOrderPutsEveryTableBeforeTheTablesItRefersTo)
{
    // Model order: parents first; B refers to A, C to B and to itself, D to nothing.
    core::TEntita *a = addTable("A");
    core::TEntita *b = addTable("B");
    core::TEntita *d = addTable("D");
    core::TEntita *c = addTable("C");
    for (core::TEntita *table : {a, b, c, d})
        addColumn(table, "id", true);
    project->AddRelation(a, b, core::kNonIdentifying)->SetName("ab");
    project->AddRelation(b, c, core::kNonIdentifying)->SetName("bc");
    // A table's relation to itself must not count, or C would never be free to drop.
    project->AddRelation(c, c, core::kNonIdentifying)->SetName("cc");
    project->RebuildCaches();
    EXPECT_EQ(line("@FORTABLE('','',TABLENAME,' ','')"), "A B D C");
    // The order is that of taking, step by step, the first table in model order that no remaining
    // table refers to: A waits for B and B for C, so D goes first, then C, B and A. Plain reversal
    // would give C D B A.
    EXPECT_EQ(line("@FORTABLEDROP('','',TABLENAME,' ','')"), "D C B A");

    // On a cycle A B C (A refers to C) the first table in model order breaks it.
    project->AddRelation(c, a, core::kNonIdentifying)->SetName("ca");
    project->RebuildCaches();
    // After D no table is free, so A is taken; that frees C, and B follows.
    EXPECT_EQ(line("@FORTABLEDROP('','',TABLENAME,' ','')"), "D A C B");
}

} // namespace
} // namespace veltrix::test
