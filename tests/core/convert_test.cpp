/*
 * Converts a project from the fixture's type set to a second one and checks types, names, options,
 * indexes and messages afterwards. A type is found by comparing conversion keys, then through the
 * source type's list of alternatives, and at last by the target's default type; lengths and
 * decimals are fitted to the type found. What the target set does not declare as supported is
 * cleared or removed. Each test prepares both sets and the project first, as ConvertToTypeSet
 * changes the project in place and appends its report to a list.
 */
#include "core/projekt.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>

using namespace veltrix::core;
using veltrix::test::ModelFixture;

namespace {

// Types of the target set.
constexpr std::int32_t kVarchar2 = 100, kNumber = 101, kClob = 102, kDateType = 103, kOdd = 104;

// A model on the fixture's set (OID 1) and a target set (OID 2) with keyed types.
class Conversion : public testing::Test, public ModelFixture
{
protected:
    // The numbers after the two flags are the smallest, largest and default length, then the same
    // three for decimals. VARCHAR2 thus takes 1 to 255 with default 20, and NUMBER takes 1 to 38
    // with default 10 plus 0 to 10 decimals with default 3.
    Conversion()
    {
        auto set = std::make_unique<TTyp_sady>();
        set->OID = 2;
        set->Name = "Target";
        set->TableNameLength = set->ColumnNameLength = set->IndexNameLength = 30;
        set->ReplacementChar = "_";
        set->DefaultType = kVarchar2;
        keyed(addType(*set, kVarchar2, "VARCHAR2", true, false, 1, 255, 20), "VARCHAR");
        keyed(addType(*set, kNumber, "NUMBER", true, true, 1, 38, 10, 0, 10, 3), "NUMERIC");
        keyed(addType(*set, kClob, "CLOB", false, false), "TEXT");
        // The spaces are deliberate: this key must still match an alternative written as "Date".
        keyed(addType(*set, kDateType, "DATE", false, false), " date ");
        // A blank key must never be matched, not even by a source type whose key is blank too.
        keyed(addType(*set, kOdd, "ODD", false, false), "");
        // The settings own the set from here on; target is a borrowed pointer that tests use to
        // change its rules before converting.
        target = settings.sady.Add(std::move(set));
    }

    static void keyed(TTyp &type, const char *key) { type.ConversionKey = key; }

    TTyp_sady *target = nullptr;
    std::unique_ptr<tprojekt> project = NewProject();
};

// One source type with its key, alternatives and values, and the type and values expected after
// conversion. An expected 0 for length or decimals means that the target type does not take them.
struct TypeCase
{
    const char *name;
    const char *key;
    const char *alternatives;
    bool length, decimals; // whether the source type takes them
    std::int32_t lengthValue, decimalsValue;
    std::int32_t expectedType, expectedLength, expectedDecimals;
};

class TypeConversion : public Conversion, public testing::WithParamInterface<TypeCase>
{
};

// Rewrites CHAR to carry the case's rules, then uses it once in a domain and once in a free
// attribute. Both go through the same choice of type, so one set of expected values serves for the
// two.
TEST_P(TypeConversion, GivesDomainsAndAttributesTheSameTargetType)
{
    const TypeCase &c = GetParam();
    TTyp *source = typeSet().Types.ByOID(kChar);
    source->ConversionKey = c.key;
    source->Alternatives = c.alternatives;
    source->LengthExist = c.length;
    source->DecimalExist = c.decimals;

    TDict_item *item = project->AddDictItem("Code", kChar, c.lengthValue, c.decimalsValue);
    auto attribute = project->attributes.NewItem();
    attribute->SetName("code");
    // No oidDict is set, so the attribute is converted by its own type and not left to a domain.
    attribute->oidType = kChar;
    attribute->AtrLength = c.lengthValue;
    attribute->AtrDecimal = c.decimalsValue;
    TAtribut *typed = project->attributes.Add(std::move(attribute));

    StringList messages;
    project->ConvertToTypeSet(*target, messages);

    EXPECT_EQ(item->OidType, c.expectedType);
    EXPECT_EQ(item->DictLength, c.expectedLength);
    EXPECT_EQ(item->DictDecimal, c.expectedDecimals);
    EXPECT_EQ(typed->oidType, c.expectedType);
    EXPECT_EQ(typed->AtrLength, c.expectedLength);
    EXPECT_EQ(typed->AtrDecimal, c.expectedDecimals);
}

// A direct match keeps the source's values within the target's limits: 300 becomes 255, 0 becomes
// 1. An alternative ignores the source's values: "NUMERIC,12" gives length 12 and the default 3
// decimals, although the source had 8 and 6. Among alternatives the first key known to the target
// wins; later entries with that key replace its numbers, until an entry with the key alone stops
// the search. So "NUMERIC,12,4;NUMERIC,14" gives 14 and 3, while a bare "numeric" in between gives
// the defaults 10 and 3.
INSTANTIATE_TEST_SUITE_P(
    Conversion, TypeConversion,
    testing::Values(
        TypeCase{"MatchClampsTheLengthToTheMaximum", "VARCHAR", "", true, false, 300, 0, kVarchar2, 255, 0},
        TypeCase{"MatchRaisesTheLengthToTheMinimum", "VARCHAR", "", true, false, 0, 0, kVarchar2, 1, 0},
        TypeCase{"KeysCompareTrimmedAndWithoutCase", " varchar ", "", true, false, 40, 0, kVarchar2, 40, 0},
        TypeCase{"SourceWithoutLengthTakesTheMatchDefault", "VARCHAR", "", false, false, 40, 0, kVarchar2, 20,
                 0},
        TypeCase{"SourceDecimalsAreClamped", "NUMERIC", "", true, true, 50, 12, kNumber, 38, 10},
        TypeCase{"SourceWithoutDecimalsTakesTheDefaultDecimals", "NUMERIC", "", true, false, 12, 7, kNumber,
                 12, 3},
        TypeCase{"MatchWinsOverAlternatives", "VARCHAR", "NUMERIC,5", true, false, 40, 0, kVarchar2, 40, 0},
        TypeCase{"AlternativeLengthIsTaken", "NCHAR", "VARCHAR,40", true, false, 8, 0, kVarchar2, 40, 0},
        TypeCase{"AlternativeLengthIsClamped", "NCHAR", "VARCHAR,999", true, false, 8, 0, kVarchar2, 255, 0},
        TypeCase{"FirstAlternativeTheTargetHasIsChosen", "NCHAR", "XML;NUMERIC,12,4;VARCHAR,40", true, false,
                 8, 0, kNumber, 12, 4},
        TypeCase{"AlternativeWithoutDecimalsTakesTheDefaultDecimals", "NCHAR", "NUMERIC,12", true, true, 8, 6,
                 kNumber, 12, 3},
        TypeCase{"AlternativeKeyAloneTakesBothDefaults", "NCHAR", "NUMERIC", true, true, 30, 6, kNumber, 10,
                 3},
        TypeCase{"LaterEntriesOfTheKeyReplaceEarlierOnes", "NCHAR", "NUMERIC,12,4;NUMERIC,14", true, true, 8,
                 6, kNumber, 14, 3},
        TypeCase{"KeyAloneEndsTheSearch", "NCHAR", "NUMERIC,12,4;numeric;NUMERIC,16,2", true, true, 8, 6,
                 kNumber, 10, 3},
        TypeCase{"UnreadableNumberCountsAsNotGiven", "NCHAR", "NUMERIC,abc,2", true, true, 8, 6, kNumber, 10,
                 2},
        TypeCase{"EntriesAreTrimmedAndEmptyOnesIgnored", "NCHAR", " ; varchar , 40 ;", true, false, 8, 0,
                 kVarchar2, 40, 0},
        TypeCase{"AlternativeKeysCompareTrimmedAndWithoutCase", "NCHAR", "Date", true, false, 8, 0, kDateType,
                 0, 0},
        TypeCase{"NothingFoundGivesTheDefaultType", "XML", "JSON;BLOB,10", true, false, 8, 0, kVarchar2, 20,
                 0},
        TypeCase{"BlankKeysMatchNothing", "", "", true, false, 8, 0, kVarchar2, 20, 0}),
    [](const auto &test) { return std::string(test.param.name); });

TEST_F(Conversion, LeavesAttributesOfADomainToTheirDomainAndReportsEachConversion)
{
    // No target type has the key CHARACTER, which forces the search on to the alternative with
    // length 40.
    typeSet().Types.ByOID(kChar)->ConversionKey = "CHARACTER";
    typeSet().Types.ByOID(kChar)->Alternatives = "VARCHAR,40";
    TDict_item *item = project->AddDictItem("Code", kChar, 8, 0);
    auto attribute = project->attributes.NewItem();
    attribute->SetName("code");
    attribute->oidDict = item->OID;
    attribute->AtrLength = 7;
    TAtribut *typed = project->attributes.Add(std::move(attribute));
    auto unknown = project->attributes.NewItem();
    unknown->SetName("lost");
    // Type 999 exists in no set, so there is no key to compare, and the default type with its
    // default length 20 is used.
    unknown->oidType = 999;
    TAtribut *untyped = project->attributes.Add(std::move(unknown));

    StringList messages;
    project->ConvertToTypeSet(*target, messages);

    // The attribute's own type stays 0 and its length 7, because the domain it refers to was
    // converted instead. It is not reported either.
    EXPECT_EQ(typed->oidType, 0);
    EXPECT_EQ(typed->AtrLength, 7);
    EXPECT_EQ(untyped->oidType, kVarchar2);
    EXPECT_EQ(untyped->AtrLength, 20);
    // The order is fixed: a heading and its entries for domains, the same for attributes, then the
    // general notes. The line on indexes appears even though this project has none, since it
    // depends on the two sets alone.
    const StringList expected = {"Dictionary items converted to Target:",
                                 "  Code: CHAR(8) -> VARCHAR2(40) (alternative)",
                                 "Attributes converted to Target:",
                                 "  lost: type 999 -> VARCHAR2(20) (default type)",
                                 "Names, defaults, checks and options adjusted to Target.",
                                 "Indexes removed: column indexes are not supported by both type sets."};
    EXPECT_EQ(messages, expected);
}

TEST_F(Conversion, AdjustsNamesAndDropsWhatTheTargetCannotDeclare)
{
    // Forbidden characters are replaced by the set's "_" and the result is cut to the limit.
    // "Order-Items list" becomes "Order_Items list" and its first 10 characters are "Order_Item";
    // "ix-orders-by-date" keeps 6 and ends as "ix_ord".
    target->ForbiddenChars = "-";
    target->TableNameLength = 10;
    target->IndexNameLength = 6;
    TEntita *orders = project->AddEntity();
    orders->EntTableName = "Order-Items list";
    TDict_item *item = project->AddDictItem("Code", kChar, 8, 0);
    item->DictDefault = "'x'";
    item->DictCheck = "value <> ''";
    auto attribute = project->attributes.NewItem();
    attribute->oidEnt = orders->OID;
    attribute->oidType = kInteger;
    // The outer spaces go as well; the remaining 10 characters fit the column limit of 30.
    attribute->AtrColName = " unit-price ";
    attribute->AtrDefault = "0";
    attribute->AtrCheck = "unit_price > 0";
    TAtribut *price = project->attributes.Add(std::move(attribute));
    auto index = project->indexes.NewItem();
    index->oidEnt = orders->OID;
    index->SetName("ix-orders-by-date");
    // Each option starts switched on, so that finding it off later proves that the conversion
    // cleared it.
    index->IndexDescend = index->CaseSensitive = index->IndexUnique = index->IndexClustered = true;
    TIndex *byDate = project->indexes.Add(std::move(index));
    auto indexItem = project->indexItems.NewItem();
    indexItem->oidInd = byDate->OID;
    indexItem->IndItDescend = true;
    TIndex_item *column = project->indexItems.Add(std::move(indexItem));
    // Relating the entity to itself is enough here, as only the six actions are examined.
    TRelace *relation = project->AddRelation(orders, orders, kNonIdentifying);
    relation->RelRefParentInsert = relation->RelRefParentUpdate = relation->RelRefParentDelete = kCascade;
    relation->RelRefChildInsert = relation->RelRefChildUpdate = relation->RelRefChildDelete = kRestrict;
    // Both sets need column indexes, or the conversion would remove the index and its item, and
    // byDate and column would point to deleted objects.
    typeSet().ColumnIndexes = target->ColumnIndexes = 1;

    StringList messages;
    project->ConvertToTypeSet(*target, messages);

    EXPECT_EQ(orders->EntTableName, "Order_Item");
    EXPECT_EQ(price->AtrColName, "unit_price");
    EXPECT_EQ(byDate->Name, "ix_ord");
    EXPECT_EQ(item->DictDefault, "");
    EXPECT_EQ(item->DictCheck, "");
    EXPECT_EQ(price->AtrDefault, "");
    EXPECT_EQ(price->AtrCheck, "");
    EXPECT_FALSE(byDate->IndexDescend || byDate->CaseSensitive || byDate->IndexUnique ||
                 byDate->IndexClustered);
    EXPECT_FALSE(column->IndItDescend);
    for (std::uint8_t action :
         {relation->RelRefParentInsert, relation->RelRefParentUpdate, relation->RelRefParentDelete,
          relation->RelRefChildInsert, relation->RelRefChildUpdate, relation->RelRefChildDelete})
        EXPECT_EQ(action, kActionNone);
}

TEST_F(Conversion, KeepsWhatTheTargetSupports)
{
    // Switches on each target ability this test relies on, as well as the source's column indexes,
    // without which the index would be removed whatever the target allows. It is the counterpart
    // of the test above, where most of these abilities are missing.
    for (std::uint8_t *flag :
         {&target->Defaults, &target->Checks, &target->IndexDescending, &target->IndexCaseSensitive,
          &target->UniqueIndexes, &target->ClusteredIndexes, &target->IndexItemDescending,
          &target->ReferentialIntegrity, &target->ColumnIndexes, &typeSet().ColumnIndexes})
        *flag = 1;
    TEntita *orders = project->AddEntity();
    TDict_item *item = project->AddDictItem("Code", kChar, 8, 0);
    item->DictDefault = "'x'";
    item->DictCheck = "value <> ''";
    auto index = project->indexes.NewItem();
    index->oidEnt = orders->OID;
    index->IndexDescend = index->CaseSensitive = index->IndexUnique = index->IndexClustered = true;
    TIndex *byDate = project->indexes.Add(std::move(index));
    TRelace *relation = project->AddRelation(orders, orders, kNonIdentifying);
    relation->RelRefParentDelete = kCascade;

    StringList messages;
    project->ConvertToTypeSet(*target, messages);

    EXPECT_EQ(item->DictDefault, "'x'");
    EXPECT_EQ(item->DictCheck, "value <> ''");
    EXPECT_TRUE(byDate->IndexDescend && byDate->CaseSensitive && byDate->IndexUnique &&
                byDate->IndexClustered);
    EXPECT_EQ(relation->RelRefParentDelete, kCascade);
    EXPECT_EQ(project->indexes.Count(), 1);
}

// Holds the target's two rules, whether the attribute is a key, and its not-null flag before and
// after the conversion.
struct NotNullCase
{
    const char *name;
    std::uint8_t keyImpliesNotNull, notNull;
    bool primaryKey, before, after;
};

class NotNullConversion : public Conversion, public testing::WithParamInterface<NotNullCase>
{
};

// The target's rules are applied in effect in two steps: a key gains not-null if keys imply it,
// then the flag is dropped if the set has no not-null at all. With rules 1 and 0, a key that
// started as true therefore ends as false.
TEST_P(NotNullConversion, FollowsTheTargetRules)
{
    const NotNullCase &c = GetParam();
    target->KeyImpliesNotNull = c.keyImpliesNotNull;
    target->NotNull = c.notNull;
    // Without a type or an owner the attribute still goes through the conversion, and just its
    // flag matters here.
    auto attribute = project->attributes.NewItem();
    attribute->AtrPK = c.primaryKey;
    attribute->AtrNotNull = c.before;
    TAtribut *added = project->attributes.Add(std::move(attribute));
    StringList messages;
    project->ConvertToTypeSet(*target, messages);
    EXPECT_EQ(added->AtrNotNull, c.after);
}

INSTANTIATE_TEST_SUITE_P(Conversion, NotNullConversion,
                         testing::Values(NotNullCase{"KeyBecomesNotNull", 1, 1, true, false, true},
                                         NotNullCase{"KeyUnchangedWithoutTheRule", 0, 1, true, false, false},
                                         NotNullCase{"NonKeyKeepsItsNotNull", 1, 1, false, true, true},
                                         NotNullCase{"NotNullClearedWithoutSupport", 1, 0, true, true, false},
                                         NotNullCase{"NonKeyClearedWithoutSupport", 0, 0, false, true,
                                                     false}),
                         [](const auto &test) { return std::string(test.param.name); });

// The two numbers are the ColumnIndexes values of the source and the target set.
struct IndexCase
{
    const char *name;
    std::uint8_t source, target;
    bool kept;
};

class IndexConversion : public Conversion, public testing::WithParamInterface<IndexCase>
{
};

// An index and its item must stay or go together; an item left behind would refer to an OID that
// no longer exists.
TEST_P(IndexConversion, KeepsIndexesOnlyBetweenSetsThatBothHaveColumnIndexes)
{
    const IndexCase &c = GetParam();
    typeSet().ColumnIndexes = c.source;
    target->ColumnIndexes = c.target;
    TIndex *index = project->indexes.Add(project->indexes.NewItem());
    auto item = project->indexItems.NewItem();
    item->oidInd = index->OID;
    project->indexItems.Add(std::move(item));
    StringList messages;
    project->ConvertToTypeSet(*target, messages);
    EXPECT_EQ(project->indexes.Count(), c.kept ? 1 : 0);
    EXPECT_EQ(project->indexItems.Count(), c.kept ? 1 : 0);
    // The removal is reported last, so the final message alone tells whether it happened.
    EXPECT_EQ(messages.back().starts_with("Indexes removed"), !c.kept);
}

// The value 2 in the first case shows that support means any value other than zero, not just 1.
INSTANTIATE_TEST_SUITE_P(Conversion, IndexConversion,
                         testing::Values(IndexCase{"BothHaveThem", 1, 2, true},
                                         IndexCase{"SourceLacksThem", 0, 1, false},
                                         IndexCase{"TargetLacksThem", 1, 0, false}),
                         [](const auto &test) { return std::string(test.param.name); });

// These three operations work on the open project without any change of type set.
TEST_F(Conversion, ClearOperationsEmptyTriggersIndexesAndActions)
{
    TEntita *orders = project->AddEntity();
    orders->UserTriggers = {"CREATE TRIGGER t ..."};
    TIndex *index = project->indexes.Add(project->indexes.NewItem());
    auto item = project->indexItems.NewItem();
    item->oidInd = index->OID;
    project->indexItems.Add(std::move(item));
    TRelace *relation = project->AddRelation(orders, orders, kNonIdentifying);
    relation->RelRefParentInsert = relation->RelRefChildDelete = kSetNull;
    // Building the model may already have marked it as changed, so the flag is reset here and the
    // final check can only be met by the clearing calls.
    project->changed = false;

    project->ClearUserTriggers();
    // Clearing indexes must take their items along, which are kept in a separate list and linked
    // only by oidInd.
    project->ClearIndexes();
    project->ClearReferentialActions();

    EXPECT_TRUE(orders->UserTriggers.empty());
    EXPECT_EQ(project->indexes.Count(), 0);
    EXPECT_EQ(project->indexItems.Count(), 0);
    EXPECT_EQ(relation->RelRefParentInsert, kActionNone);
    EXPECT_EQ(relation->RelRefChildDelete, kActionNone);
    EXPECT_TRUE(project->changed);
}

} // namespace
