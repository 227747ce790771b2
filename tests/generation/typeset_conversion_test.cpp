#include "generation/typeset_conversion.h"
#include "support/model_fixture.h"
#include "support/sample_model.h"

#include <gtest/gtest.h>

using namespace veltrix;
using core::MessageKind;

namespace {

class ConvertedCopies : public testing::Test, public test::ModelFixture
{
protected:
    ConvertedCopies()
    {
        auto set = std::make_unique<core::TTyp_sady>();
        set->OID = 2;
        set->Name = "No indexes";
        set->DefaultType = 5;
        addType(*set, 5, "TEXT", false, false);
        target = settings.sady.Add(std::move(set));
        test::FillSampleModel(*model);
        model->fileName = "shop.vtx";
        model->changed = false;
        model->DumpTo(before);
    }

    std::unique_ptr<core::tprojekt> model = NewProject();
    core::TTyp_sady *target = nullptr;
    core::StringList before;
};

TEST_F(ConvertedCopies, LeaveTheModelAsItWasAndAreChangedWithoutAFileName)
{
    const auto copy = gen::ConvertedCopy(*model, *target, {});
    ASSERT_NE(copy, nullptr);
    core::StringList after;
    model->DumpTo(after);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(model->changed);
    EXPECT_TRUE(copy->changed);
    EXPECT_EQ(copy->fileName, "");
    EXPECT_EQ(copy->typeSet, target);
    EXPECT_EQ(copy->errors.front(), "Dictionary items converted to No indexes:");
}

TEST_F(ConvertedCopies, LoseIndexesWhenTheTargetHasNoneEvenWhenKept)
{
    typeSet().ColumnIndexes = 1;
    const auto copy = gen::ConvertedCopy(*model, *target, {true, true, true});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->indexes.Count(), 0);
    EXPECT_EQ(copy->indexItems.Count(), 0);
}

TEST_F(ConvertedCopies, AreRefusedForTheModelsOwnSet)
{
    EXPECT_EQ(gen::ConvertedCopy(*model, typeSet(), {}), nullptr);
    EXPECT_EQ(reporter.count(MessageKind::Error), 1u);
}

} // namespace
