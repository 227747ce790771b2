#pragma once

#include "example_models.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>

namespace veltrix::engines {

// The showcase model built on the fixture's type set, given the types it asks for by conversion
// key and the referential integrity and domains of the platform it is made for.
class ShowcaseFixture : public ::testing::Test
{
protected:
    ShowcaseFixture()
    {
        core::TTyp_sady &set = fixture.typeSet();
        set.ReferentialIntegrity = 1;
        set.lDomains = true;
        set.DeclaredChoices.fill(1);
        std::int32_t next = 100;
        for (const char *key : {"SMALLINT", "BIGINT", "DOUBLE", "TIME", "TIMESTAMP", "BOOLEAN"})
            fixture.addType(set, next++, key, false, false).ConversionKey = key;
        fixture.addType(set, next++, "VARCHAR", true, false, 1, 32000, 50).ConversionKey = "VARCHAR";
        fixture.addType(set, next++, "DECIMAL", true, true, 1, 18, 10, 0, 18, 2).ConversionKey = "DECIMAL";
        for (auto [oid, key] : {std::pair{test::ModelFixture::kInteger, "INTEGER"},
                                {test::ModelFixture::kChar, "CHAR"},
                                {test::ModelFixture::kNumeric, "NUMERIC"},
                                {test::ModelFixture::kDate, "DATE"}})
            set.Types.ByOID(oid)->ConversionKey = key;
        project = fixture.NewProject();
        examples::BuildShowcase(*project);
    }

    test::ModelFixture fixture;
    std::unique_ptr<core::tprojekt> project;
};

} // namespace veltrix::engines
