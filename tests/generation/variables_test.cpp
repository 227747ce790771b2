#include "generation/compil4_errors.h"
#include "generation/variables.h"

#include <gtest/gtest.h>

#include <optional>

using namespace veltrix::gen;
using veltrix::core::StringList;

namespace {

// What one variable should hold after loading; none when it must not exist.
struct Expected
{
    std::uint8_t kind;
    std::int32_t intValue;
    const char *strValue;
    bool boolValue;
};

struct LineCase
{
    const char *name;
    StringList lines;
    const char *lookup;
    int count;
    std::optional<Expected> expected;
};

class VariableLines : public testing::TestWithParam<LineCase>
{
};

TEST_P(VariableLines, DeclareNamedValues)
{
    const LineCase &c = GetParam();
    TListVars vars;
    vars.LoadVars(c.lines);
    EXPECT_EQ(vars.Count(), c.count);
    const TVariable *found = vars.FindVar(c.lookup);
    ASSERT_EQ(found != nullptr, c.expected.has_value());
    if (!found)
        return;
    EXPECT_EQ(found->VarKind, c.expected->kind);
    EXPECT_EQ(found->IntValue, c.expected->intValue);
    EXPECT_EQ(found->StrValue, c.expected->strValue);
    EXPECT_EQ(found->BoolValue, c.expected->boolValue);
}

INSTANTIATE_TEST_SUITE_P(
    TypeSetVariables, VariableLines,
    testing::Values(
        LineCase{"Boolean", {"lDomains B 1"}, "lDomains", 1, Expected{kVarBoolean, 0, "", true}},
        LineCase{"Integer", {"  width N -42"}, "width", 1, Expected{kVarInteger, -42, "", false}},
        LineCase{"StringKeepsInnerBlanks",
                 {"title S   two  words  "},
                 "title",
                 1,
                 Expected{kVarString, 0, "two  words", false}},
        LineCase{"KindLetterWithoutRegardToCase",
                 {"title s x", "n n 3", "b b 0"},
                 "n",
                 3,
                 Expected{kVarInteger, 3, "", false}},
        LineCase{"ASecondKindKeepsTheFirst", {"x B 1", "x N 5"}, "x", 1, Expected{kVarBoolean, 5, "", true}},
        LineCase{"LaterValueOfTheSameKindReplaces",
                 {"x B 1", "x B 0"},
                 "x",
                 1,
                 Expected{kVarBoolean, 0, "", false}},
        LineCase{"NamesMatchTrimmedAndWithoutCase",
                 {"LDOMAINS B 1", "lDomains B 0"},
                 " ldomains ",
                 1,
                 Expected{kVarBoolean, 0, "", false}},
        LineCase{"NamesFollowTheCodePage",
                 {"\x9Elu\x9D B 1", "\x8ELU\x8D N 2"},
                 "\x8Elu\x9D",
                 1,
                 Expected{kVarBoolean, 2, "", true}},
        LineCase{"TrailingBlankAfterTheValue", {"x B 1 "}, "x", 1, Expected{kVarBoolean, 0, "", true}},
        LineCase{"LineEndingInACarriageReturn", {"x B 1\r"}, "x", 1, Expected{kVarBoolean, 0, "", true}},
        LineCase{"OneWordAddsNothing", {"lDomains"}, "lDomains", 0, std::nullopt},
        LineCase{"NameAndKindWithoutValueAddNothing",
                 {"lDomains B", "lDomains B   "},
                 "lDomains",
                 0,
                 std::nullopt},
        LineCase{"OtherKindLetterAddsNothing", {"x Q 1", "x BB 1"}, "x", 0, std::nullopt},
        LineCase{"BlankAndEmptyLinesAddNothing", {"", "   "}, "x", 0, std::nullopt}),
    [](const auto &test) { return std::string(test.param.name); });

struct BadLineCase
{
    const char *name;
    const char *line;
};

class BadVariableLines : public testing::TestWithParam<BadLineCase>
{
};

TEST_P(BadVariableLines, StopTheLoadKeepingTheLinesBefore)
{
    const BadLineCase &c = GetParam();
    TListVars vars;
    try {
        vars.LoadVars({"before B 1", c.line, "after B 1"});
        FAIL() << "no error";
    } catch (const ECalcError &error) {
        EXPECT_NE(error.Message.find(c.line), std::string::npos) << error.Message;
    }
    EXPECT_TRUE(vars.VarExists("before"));
    EXPECT_FALSE(vars.VarExists("after"));
}

INSTANTIATE_TEST_SUITE_P(TypeSetVariables, BadVariableLines,
                         testing::Values(BadLineCase{"NotANumber", "n N abc"},
                                         BadLineCase{"NumberBeyondThe32BitRange", "n N 2147483648"},
                                         BadLineCase{"NumberWithTrailingText", "n N 12px"},
                                         BadLineCase{"BooleanWord", "b B yes"},
                                         BadLineCase{"BooleanTwo", "b B 2"},
                                         BadLineCase{"BooleanWithText", "b B 1 0"}),
                         [](const auto &test) { return std::string(test.param.name); });

TEST(TypeSetVariables, GetBoolVarAnswersTheDefaultOrFailsOnAnotherKind)
{
    TListVars vars;
    vars.LoadVars({"n N 1", "b B 1"});
    EXPECT_TRUE(vars.GetBoolVar("missing", true));
    EXPECT_FALSE(vars.GetBoolVar("missing", false));
    EXPECT_TRUE(vars.GetBoolVar("B", false));
    try {
        vars.GetBoolVar("n", false);
        FAIL() << "no error";
    } catch (const ECalcError &error) {
        EXPECT_NE(error.Message.find("'n'"), std::string::npos) << error.Message;
    }
}

TEST(TypeSetVariables, SettingOperationsAddOnlyWhatIsMissing)
{
    TListVars vars;
    vars.SetStrVar("s", "text");
    vars.SetIntVar(" S ", 7);
    vars.SetBoolVar("flag", true);
    ASSERT_EQ(vars.Count(), 2);
    EXPECT_EQ(vars.IndexOfVar("FLAG"), 1);
    EXPECT_EQ(vars.IndexOfVar("none"), -1);
    EXPECT_EQ(vars.Items(0)->VarKind, kVarString);
    EXPECT_EQ(vars.Items(0)->IntValue, 7);
    vars.Clear();
    EXPECT_EQ(vars.Count(), 0);
}

} // namespace
