#include "core/text.h"
#include "core/typ_sady.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

using namespace veltrix::core;
using veltrix::test::RecordingReporter;

namespace {

std::unique_ptr<TTyp> makeType(std::uint8_t length, std::uint8_t decimals)
{
    auto type = std::make_unique<TTyp>();
    type->Name = "NUMERIC";
    type->NamePh = "numeric";
    type->LengthExist = length;
    type->DecimalExist = decimals;
    type->LengthMin = 1;
    type->LengthMax = 18;
    type->DecimalMin = 0;
    type->DecimalMax = 4;
    return type;
}

struct TextCase
{
    const char *name;
    std::uint8_t length, decimals; // the type's flags, as bytes of the file
    std::int32_t lengthValue, decimalsValue;
    const char *display;
    const char *physical;
};

class TypeTexts : public testing::TestWithParam<TextCase>
{
};

TEST_P(TypeTexts, ShowTheNumbersTheTypeTakes)
{
    const TextCase &c = GetParam();
    const auto type = makeType(c.length, c.decimals);
    EXPECT_EQ(DisplayType(*type, c.lengthValue, c.decimalsValue), c.display);
    EXPECT_EQ(PhysicalType(*type, c.lengthValue, c.decimalsValue), c.physical);
}

INSTANTIATE_TEST_SUITE_P(
    Types, TypeTexts,
    testing::Values(TextCase{"LengthAndDecimals", 1, 1, 10, 2, "NUMERIC(10,2)", "numeric(10,2)"},
                    TextCase{"LengthOnly", 1, 0, 40, 2, "NUMERIC(40)", "numeric(40)"},
                    TextCase{"NeitherLengthNorDecimals", 0, 0, 10, 2, "NUMERIC", "numeric"},
                    TextCase{"DecimalsWithoutLengthHaveNoParentheses", 0, 1, 10, 2, "NUMERIC,2", "numeric,2"},
                    TextCase{"AnyNonZeroFlagByteCounts", 7, 0x80, 5, 1, "NUMERIC(5,1)", "numeric(5,1)"},
                    TextCase{"NegativeNumbersAreShownAsTheyAre", 1, 1, -1, -2, "NUMERIC(-1,-2)",
                             "numeric(-1,-2)"}),
    [](const auto &test) { return std::string(test.param.name); });

struct RangeCase
{
    const char *name;
    std::uint8_t length, decimals;
    std::int32_t lengthValue, decimalsValue;
    bool valid;
    const char *message; // a part of the one message, or "" for none
};

class Ranges : public testing::TestWithParam<RangeCase>
{
};

TEST_P(Ranges, AreCheckedOnlyForWhatTheTypeTakes)
{
    const RangeCase &c = GetParam();
    RecordingReporter reporter;
    const auto type = makeType(c.length, c.decimals);
    EXPECT_EQ(CheckRange(*type, c.lengthValue, c.decimalsValue), c.valid);
    if (*c.message == '\0') {
        EXPECT_TRUE(reporter.entries.empty());
    } else {
        ASSERT_EQ(reporter.count(MessageKind::Error), 1u);
        EXPECT_NE(reporter.entries[0].text.find(c.message), std::string::npos) << reporter.entries[0].text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, Ranges,
    testing::Values(RangeCase{"BothInRange", 1, 1, 18, 0, true, ""},
                    RangeCase{"LengthBelowMinimum", 1, 1, 0, 2, false,
                              "length 0 is too small for type NUMERIC: the smallest is 1"},
                    RangeCase{"LengthAboveMaximum", 1, 1, 19, 2, false,
                              "length 19 is too large for type NUMERIC: the largest is 18"},
                    RangeCase{"DecimalsAboveMaximum", 1, 1, 10, 5, false, "decimals 5 is too large"},
                    RangeCase{"DecimalsBelowMinimum", 1, 1, 10, -1, false, "the smallest is 0"},
                    RangeCase{"OnlyTheLengthIsReportedWhenBothAreWrong", 1, 1, 99, 99, false, "length 99"},
                    RangeCase{"LengthIgnoredWhenTheTypeTakesNone", 0, 1, 500, 2, true, ""},
                    RangeCase{"DecimalsIgnoredWhenTheTypeTakesNone", 1, 0, 10, 500, true, ""}),
    [](const auto &test) { return std::string(test.param.name); });

struct NameCase
{
    const char *name;
    bool (TTyp_sady::*check)(std::string_view) const;
    const char *value;
    bool valid;
};

class NameValidation : public testing::TestWithParam<NameCase>
{
};

TEST_P(NameValidation, RefusesForbiddenCharactersInsideTheTrimmedName)
{
    const NameCase &c = GetParam();
    RecordingReporter reporter;
    TTyp_sady set;
    set.ForbiddenChars = "-. ";
    EXPECT_EQ((set.*c.check)(c.value), c.valid);
    EXPECT_EQ(reporter.count(MessageKind::Error), c.valid ? 0u : 1u);
    if (!c.valid) {
        EXPECT_NE(reporter.entries[0].text.find(Trim(c.value)), std::string::npos)
            << reporter.entries[0].text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    TypeSets, NameValidation,
    testing::Values(NameCase{"PlainTable", &TTyp_sady::ValidTableName, "Orders", true},
                    NameCase{"TableWithDash", &TTyp_sady::ValidTableName, "Order-Items", false},
                    NameCase{"BlanksAroundDoNotCount", &TTyp_sady::ValidColumnName, "  amount  ", true},
                    NameCase{"BlankInsideCounts", &TTyp_sady::ValidColumnName, " unit price ", false},
                    NameCase{"IndexWithDot", &TTyp_sady::ValidIndexName, "ix.name", false},
                    NameCase{"EmptyIndexName", &TTyp_sady::ValidIndexName, "", true}),
    [](const auto &test) { return std::string(test.param.name); });

TEST(TypeSets, AnswerTheirTypesToAutomationClients)
{
    TTyp_sady set;
    for (std::int32_t oid : {5, 9}) {
        auto type = std::make_unique<TTyp>();
        type->OID = oid;
        type->LengthExist = 2;
        set.Types.Add(std::move(type));
    }
    EXPECT_EQ(std::get<std::int32_t>(set.Invoke("TypeCount", CallKind::Get)), 2);
    AutomationObject *second = ToObject(set.Invoke(9, CallKind::Method, {AutoValue(std::int32_t{1})}));
    EXPECT_EQ(second, set.Types.Items(1));
    EXPECT_EQ(std::get<bool>(second->Invoke("LengthExist", CallKind::Method)), true);
    EXPECT_EQ(std::get<bool>(second->Invoke(10, CallKind::Method)), false);
    EXPECT_THROW(set.Invoke("TypeIt", CallKind::Method, {AutoValue(std::int32_t{2})}), AutomationError);
    EXPECT_THROW(set.Invoke("TypeIt", CallKind::Method, {AutoValue(std::int32_t{-1})}), AutomationError);
}

TEST(TypeSets, AreFoundByTheirIdOrReported)
{
    RecordingReporter reporter;
    tlist_sady sets;
    auto set = std::make_unique<TTyp_sady>();
    set->OID = 90;
    TTyp_sady *added = sets.Add(std::move(set));
    EXPECT_EQ(sets.TypeSetById(90), added);
    EXPECT_TRUE(reporter.entries.empty());
    EXPECT_EQ(sets.TypeSetById(91), nullptr);
    ASSERT_EQ(reporter.count(MessageKind::Error), 1u);
    EXPECT_NE(reporter.entries[0].text.find("91"), std::string::npos);
}

TEST(Types, WithABlankNameAreNotValid)
{
    TTyp type;
    type.Name = "   ";
    EXPECT_FALSE(type.IsValid());
    type.Name = "INTEGER";
    EXPECT_TRUE(type.IsValid());
}

} // namespace
