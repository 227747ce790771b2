/*
 * Drives the model through Invoke, the late-bound entrance that takes a member id or name, a call
 * kind and a list of variant arguments. The fixture builds a small project whose counts, OIDs and
 * texts the tests then expect, so a change to it shifts many numbers below. Objects returned by
 * one call are cast back to model classes and invoked in turn. Bad calls must end in
 * AutomationError, and saving or closing is passed on to a design object that the project points
 * to.
 */
#include "core/projekt.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>

using namespace veltrix::core;
using veltrix::test::ModelFixture;

namespace {

// The key is added before the relation so that the relation has something to migrate: one
// attribute is created here, and its copy in the order entity makes the second. OIDs count from 1,
// so Customer is 1 and the order entity 2.
class Automation : public testing::Test, public ModelFixture
{
protected:
    Automation()
    {
        TEntita *customer = project->AddEntity();
        customer->SetName("Customer");
        TEntita *order = project->AddEntity();
        auto id = project->attributes.NewItem();
        id->SetName("id");
        id->oidEnt = customer->OID;
        id->AtrPK = true;
        id->oidType = kChar;
        id->AtrLength = 12;
        project->attributes.Add(std::move(id));
        project->AddRelation(customer, order, kNonIdentifying);
        project->AddDictItem("Money", kNumeric, 10, 2);
        project->errors = {"first problem", "second problem"};
    }

    AutoValue call(const char *name, std::initializer_list<AutoValue> args = {})
    {
        return project->Invoke(name, CallKind::Method, args);
    }
    // The cast is unchecked, so pass only values that are known to hold a model object.
    TBase *object(const AutoValue &value) { return static_cast<TBase *>(ToObject(value)); }

    // This initializer runs after the ModelFixture base is built and before the constructor body,
    // which already uses the project.
    std::unique_ptr<tprojekt> project = NewProject();
};

struct DesignProxy : TProxyDesign
{
    int saves = 0, closes = 0;
    void SaveModel() override { ++saves; }
    void CloseModel() override { ++closes; }
};

} // namespace

TEST_F(Automation, CountsAndMembersByIndexAndByOID)
{
    EXPECT_EQ(std::get<std::int32_t>(call("EntCount")), 2);
    EXPECT_EQ(std::get<std::int32_t>(call("AtribCount")), 2);
    EXPECT_EQ(std::get<std::int32_t>(call("RelCount")), 1);
    EXPECT_EQ(std::get<std::int32_t>(call("DictCount")), 1);
    // Five types mean indexes 0 to 4, which makes DATE below the last one.
    EXPECT_EQ(std::get<std::int32_t>(call("TypeCount")), 5);
    EXPECT_EQ(std::get<std::int32_t>(call("Indexcount")), 0);
    EXPECT_EQ(object(call("Ent", {0}))->Name, "Customer");
    EXPECT_EQ(object(call("DictIt", {0}))->Name, "Money");
    EXPECT_EQ(object(call("TypeIt", {4}))->Name, "DATE");
    // Looked up by OID, 2 is the second entity, while as an index it would lie past the end.
    EXPECT_EQ(object(call("FindEntOID", {2}))->OID, 2);
    EXPECT_EQ(object(call("FindTypeItOID", {kNumeric}))->Name, "NUMERIC");
    EXPECT_EQ(std::get<std::string>(call("DatType", {1})), "CHAR(12)");
    EXPECT_EQ(std::get<std::int32_t>(call("ErrorsCount")), 2);
    EXPECT_EQ(std::get<std::string>(call("Error", {1})), "second problem");
}

TEST_F(Automation, MembersAreFoundByIdAndByNameInAnyCase)
{
    EXPECT_EQ(std::get<std::int32_t>(project->Invoke(2, CallKind::Method)), 2);
    EXPECT_EQ(std::get<std::int32_t>(project->Invoke("entcount", CallKind::Method)), 2);
    EXPECT_TRUE(std::get<bool>(project->Invoke(23, CallKind::Method)));
}

TEST_F(Automation, ModelObjectsAnswerThroughTheirOwnFace)
{
    TBase *entity = object(call("Ent", {0}));
    EXPECT_EQ(std::get<std::string>(entity->Invoke("name", CallKind::Get)), "Customer");
    // Id 6 reaches the OID, and the put changes the object itself, not a copy.
    entity->Invoke(6, CallKind::Put, {AutoValue(std::int32_t{9})});
    EXPECT_EQ(entity->OID, 9);
    EXPECT_EQ(std::get<std::string>(entity->Invoke("EntTableName", CallKind::Get)), "Entity1");
    TBase *relation = object(call("Rel", {0}));
    // 0x102 is 258; its low byte is 2, which is what the field holds afterwards.
    relation->Invoke("SetRelType", CallKind::Method, {AutoValue(std::int32_t{0x102})});
    EXPECT_EQ(static_cast<TRelace *>(relation)->RelType, 2) << "byte fields keep the low 8 bits";
    TBase *attribute = object(call("Atrib", {0}));
    // A number put into a boolean member counts as true when it is not zero, here 5.
    attribute->Invoke("AtrNotNull", CallKind::Put, {AutoValue(std::int32_t{5})});
    EXPECT_TRUE(static_cast<TAtribut *>(attribute)->AtrNotNull);
    // Attribute 1 is the copy that the relation migrated, hence a foreign key.
    EXPECT_TRUE(std::get<bool>(object(call("Atrib", {1}))->Invoke("AtrFK", CallKind::Method)));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct FailingCall
{
    const char *name;
    std::function<void(tprojekt &)> call;
};

// Deriving from the fixture gives each case its own new project, so one failing call can't affect
// the next.
class AutomationFailure : public Automation, public testing::WithParamInterface<FailingCall>
{
};

TEST_P(AutomationFailure, RaisesAnAutomationError)
{
    EXPECT_THROW(GetParam().call(*project), AutomationError);
}

// The index cases sit right at the borders: with two entities and two error lines, 2 is the first
// index out of range, and -1 lies just below the first. Save fails because the fixture sets no
// design object.
INSTANTIATE_TEST_SUITE_P(
    Automation, AutomationFailure,
    testing::Values(
        FailingCall{"UnknownId", [](tprojekt &p) { p.Invoke(99, CallKind::Method); }},
        FailingCall{"UnknownName", [](tprojekt &p) { p.Invoke("NoSuchMember", CallKind::Method); }},
        FailingCall{"IndexPastTheEnd",
                    [](tprojekt &p) { p.Invoke("Ent", CallKind::Method, {AutoValue(2)}); }},
        FailingCall{"NegativeIndex", [](tprojekt &p) { p.Invoke("Rel", CallKind::Method, {AutoValue(-1)}); }},
        FailingCall{"OIDOfNoObject",
                    [](tprojekt &p) { p.Invoke("FindAtrOID", CallKind::Method, {AutoValue(77)}); }},
        FailingCall{"ErrorLineOutOfRange",
                    [](tprojekt &p) { p.Invoke("Error", CallKind::Method, {AutoValue(2)}); }},
        FailingCall{"MissingArgument", [](tprojekt &p) { p.Invoke("Ent", CallKind::Method); }},
        FailingCall{"WrongArgumentKind",
                    [](tprojekt &p) { p.Invoke("Ent", CallKind::Method, {AutoValue(std::string("x"))}); }},
        FailingCall{"SaveWithoutDesignWindow", [](tprojekt &p) { p.Invoke("Save", CallKind::Method); }},
        FailingCall{
            "WritingAReadOnlyProperty",
            [](tprojekt &p) { p.entities.Items(0)->Invoke("OIDClass", CallKind::Put, {AutoValue(1)}); }}),
    [](const auto &test) { return std::string(test.param.name); });

TEST_F(Automation, AddAtrMakesAnUnmigratedAttributeOfAnExistingEntityOrOfNone)
{
    // Building the fixture may have set the flag, so it is cleared to show that AddAtr leaves it
    // alone. Entity 42 does not exist, which gives owner 0, not an error.
    project->changed = false;
    auto *attached = static_cast<TAtribut *>(object(call("AddAtr", {1, std::string("code")})));
    EXPECT_EQ(attached->oidEnt, 1);
    EXPECT_EQ(attached->Name, "code");
    auto *loose = static_cast<TAtribut *>(object(call("AddAtr", {42, std::string("orphan")})));
    EXPECT_EQ(loose->oidEnt, 0);
    EXPECT_EQ(project->attributes.Count(), 4) << "no key migration ran";
    EXPECT_FALSE(project->changed);
}

TEST_F(Automation, AddEntMakesAnEntityAsTheProjectDoes)
{
    auto *entity = static_cast<TEntita *>(object(call("AddEnt")));
    EXPECT_EQ(entity->OID, 3);
    EXPECT_EQ(project->entities.Count(), 3);
}

TEST_F(Automation, SaveAndCloseGoToTheDesignWindow)
{
    DesignProxy design;
    // The project is given the address of a local object, so that object has to live through both
    // calls.
    project->design = &design;
    call("Save");
    call("ModelClose");
    EXPECT_EQ(design.saves, 1);
    EXPECT_EQ(design.closes, 1);
}
