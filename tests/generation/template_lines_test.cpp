// Template lines: condition lines, substitutions, calls with their indentation, the silent stops
// and the errors of unfinished markup.
#include "generator_fixture.h"

namespace veltrix::test {
namespace {

using gen::EAbort;
using gen::ECalcError;

TEST(SplitMacroCall, KeepsArgumentsAsWrittenAndSplitsOnlyAtTheOuterLevel)
{
    struct Case
    {
        const char *call;
        const char *name;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"FORCOL('',',' , x(1,2),'a)b','')", "FORCOL", {"''", "',' ", " x(1,2)", "'a)b'", "''"}},
        {"TEMPLATE()", "TEMPLATE", {""}},
        {"SETFLAG(2, 1=1)", "SETFLAG", {"2", " 1=1"}},
        {"MACRO2(a,)", "MACRO2", {"a", ""}},
    };
    for (const Case &c : cases) {
        const gen::MacroCall split = gen::SplitMacroCall(c.call, '\'');
        EXPECT_EQ(split.name, c.name) << c.call;
        EXPECT_EQ(split.args, c.args) << c.call;
    }
}

class TemplateLines : public GeneratorFixture
{
protected:
    TemplateLines()
    {
        core::TEntita *table = addTable("T");
        addColumn(table, "a");
        addTemplate("cols", {"a", "b"});
        addTemplate("current", {"@FORTABLE('','','','','')"});
        expand({"@TEMPLATE(current)"}); // makes T the current table
    }
};

TEST_F(TemplateLines, ExpandRunningTextAsWritten)
{
    struct Case
    {
        const char *line;
        const char *expected;
    };
    const Case cases[] = {
        {"x%TABLENAME%y", "xTy"},
        {"x%tablename%y", "xTy"},
        {"%1+2%", ""},
        {"%INTTOSTR(1+2)%", "3"},
        {"%C1%%C2%%C3%%C4%%TR%", "@%{}'"},
        {"@MACRO2('[%TABLENAME%]')", "[T]"},
        {"@MACRO2('<' + TABLENAME + '>')", "<T>"},
        {"a{TRUE}b", "ab"},
        {"a{ no brace", "a{ no brace"},
        {"%LINDEXEXIST%%RELNAME%", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(line(c.line), c.expected) << c.line;
}

TEST_F(TemplateLines, ConditionLinesSwitchTheFollowingLinesOfTheirTemplate)
{
    EXPECT_EQ(expand({"{FALSE}", "one", "two", "{TRUE}", "three"}), "three\r");
    EXPECT_EQ(expand({"{1}", "hidden"}), "") << "a condition that is not a boolean counts as false";
    EXPECT_EQ(expand({"", "x"}), "\rx\r");
}

TEST_F(TemplateLines, MultiLineCallResultsKeepTheIndentationOfTheCall)
{
    EXPECT_EQ(expand({"    @TEMPLATE(cols)"}), "    a\r    b\r    \r");
}

TEST_F(TemplateLines, UnfinishedMarkupFailsOrStopsSilently)
{
    std::vector<std::string> shown;
    generator().OnProgress = [&](gen::TCalc &, const std::string &text) { shown.push_back(text); };
    try {
        line("50%SHOWMESSAGE('evaluated')");
        FAIL() << "an unterminated substitution must fail";
    } catch (const ECalcError &error) {
        EXPECT_NE(error.Message.find("SHOWMESSAGE('evaluated')"), std::string::npos) << error.Message;
    }
    EXPECT_EQ(shown, std::vector<std::string>{"evaluated"});
    EXPECT_THROW(line("x @TEMPLATE(cols"), ECalcError);
    EXPECT_THROW(line("mail me at ann@example.com"), EAbort);
    EXPECT_THROW(line("@ TEMPLATE(cols)"), EAbort);
    EXPECT_THROW(expand({"{TRUE", "x"}), EAbort);
    EXPECT_THROW(line("%%"), ECalcError) << "an empty substitution has no value";
    EXPECT_THROW(line("%NOSUCHNAME%"), ECalcError);
}

TEST_F(TemplateLines, IndentationBeyond255CharactersIsARangeError)
{
    EXPECT_THROW(line(std::string(256, ' ') + "@TEMPLATE(cols)"), ECalcError);
    EXPECT_EQ(line(std::string(255, ' ') + "@MACRO2('x')"), std::string(255, ' ') + "x");
}

TEST_F(TemplateLines, UnknownTemplatesAreNamedAndErrorsNameTheTemplatesTheyPassed)
{
    addTemplate("outer", {"@TEMPLATE(inner)"});
    addTemplate("inner", {"%1/%"});
    addTemplate("expression", {"1 +"});
    try {
        expand({"@TEMPLATE(missing)"});
        FAIL();
    } catch (const ECalcError &error) {
        EXPECT_NE(error.Message.find("missing"), std::string::npos) << error.Message;
    }
    try {
        expand({"@TEMPLATE(outer)"});
        FAIL();
    } catch (const ECalcError &error) {
        EXPECT_NE(error.Message.find("\rTemplate: inner\rTemplate: outer"), std::string::npos)
            << error.Message;
    }
    try {
        expand({"@MACRO(expression)"});
        FAIL();
    } catch (const ECalcError &error) {
        EXPECT_NE(error.Message.find("\rMakro: expression"), std::string::npos) << error.Message;
    }
}

TEST_F(TemplateLines, SelfExpandingTextFailsNamingTheTemplateInsteadOfRunningTheStackOut)
{
    addTemplate("again", {"x", "@TEMPLATE(again)"});
    try {
        expand({"@TEMPLATE(again)"});
        FAIL();
    } catch (const gen::ENestingError &error) {
        EXPECT_NE(error.Message.find("template 'again'"), std::string::npos) << error.Message;
        EXPECT_EQ(error.Message.find("\rTemplate:"), std::string::npos) << "reported once, not per level";
    }
    // A macro is a template evaluated as an expression; one that calls itself stops the same way.
    addTemplate("loop", {"MACRO(loop)"});
    try {
        expand({"@MACRO(loop)"});
        FAIL();
    } catch (const gen::ENestingError &error) {
        EXPECT_NE(error.Message.find("template 'loop'"), std::string::npos) << error.Message;
    }
    // A model text that expands itself recurses without any template.
    core::TEntita *table = project->entities.Items(0);
    project->attributes.Items(0)->AtrCheck = "%CHECKVALUE%";
    table->EntTableName = "T";
    EXPECT_THROW(line("@FORCOL('','',CHECKVALUE,'','')"), gen::ENestingError);
    // The generator is usable again afterwards.
    EXPECT_EQ(line("%TABLENAME%"), "T");
}

} // namespace
} // namespace veltrix::test
