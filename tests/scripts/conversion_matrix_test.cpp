// Converting the example between every pair of shipped type sets keeps it generatable, and a
// 40-character string and an exact NUMERIC(10,2) keep their meaning through every conversion.
#include "scripts/script_example.h"
#include "support/temp_dir.h"

#include "core/ansi_case.h"
#include "core/model_file.h"
#include "core/projekt.h"
#include "core/text.h"
#include "generation/typeset_loading.h"

#include <algorithm>
#include <memory>

using namespace veltrix::core;
using namespace veltrix::test;

namespace {

// Parametrised by the source set, so that each runs (and is timed) on its own; the targets are
// every set of the definitions.
class ConversionMatrix : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(veltrix::gen::LoadTypeSetFile(kDefinitions, settings.sady),
                  veltrix::gen::TypeSetLoad::Loaded);
        InstallGlobal(&settings);
    }
    void TearDown() override { InstallGlobal(nullptr); }

    std::unique_ptr<tprojekt> load(const std::string &path)
    {
        auto project = std::make_unique<tprojekt>();
        EXPECT_TRUE(LoadFromFile(*project, path)) << path;
        project->SetFileLock(false);
        return project;
    }

    static const TTyp &typeWithKey(const tprojekt &project, const char *key)
    {
        for (const TTyp *t : *project.types)
            if (EqualNoCase(Trim(t->ConversionKey), key))
                return *t;
        throw std::runtime_error(std::string("no type with the key ") + key);
    }

    // The example with one more table: a 40-character string and an amount of ten digits, two
    // of them decimals, typed on the example's own set.
    std::string exampleWithProbe()
    {
        auto project = load(exampleModel("showcase"));
        TEntita *probe = project->AddEntity();
        probe->SetName("Probe");
        probe->EntTableName = project->TableNameFor(*probe);
        const auto add = [&](const char *name, const TTyp &type, std::int32_t length, std::int32_t decimals) {
            auto a = project->attributes.NewItem();
            a->SetName(name);
            a->oidEnt = probe->OID;
            a->oidType = type.OID;
            a->AtrLength = length;
            a->AtrDecimal = decimals;
            a->AtrColName = project->ColumnNameFor(*a);
            return project->attributes.Add(std::move(a));
        };
        TAtribut *key = add("probe id", typeWithKey(*project, "INTEGER"), 0, 0);
        key->AtrPK = key->AtrNotNull = true;
        add("label", typeWithKey(*project, "VARCHAR"), 40, 0);
        add("amount", typeWithKey(*project, "NUMERIC"), 10, 2);
        const std::string path = (dir.path() / "probe.vtx").string();
        SaveToFile(*project, path);
        exampleSet = project->typeSetId;
        return path;
    }

    const TAtribut &attribute(const tprojekt &project, const char *name)
    {
        for (const TAtribut *a : project.attributes)
            if (a->Name == name)
                return *a;
        throw std::runtime_error(std::string("no attribute ") + name);
    }

    // The probe's two columns still mean what they meant on the example's set.
    void expectMeaningKept(const std::string &path)
    {
        auto project = load(path);
        const TAtribut &label = attribute(*project, "label");
        const TTyp *labelType = project->types->ByOID(label.oidType);
        ASSERT_NE(labelType, nullptr);
        EXPECT_TRUE(EqualNoCase(Trim(labelType->ConversionKey), "VARCHAR")) << labelType->Name;
        EXPECT_TRUE(labelType->LengthExist) << labelType->Name;
        EXPECT_EQ(label.AtrLength, 40) << labelType->Name;

        const TAtribut &amount = attribute(*project, "amount");
        const TTyp *amountType = project->types->ByOID(amount.oidType);
        ASSERT_NE(amountType, nullptr);
        const std::string key = Trim(amountType->ConversionKey);
        EXPECT_TRUE(EqualNoCase(key, "NUMERIC") || EqualNoCase(key, "DECIMAL")) << amountType->Name;
        EXPECT_TRUE(amountType->LengthExist && amountType->DecimalExist) << amountType->Name;
        EXPECT_EQ(amount.AtrLength, 10) << amountType->Name;
        EXPECT_EQ(amount.AtrDecimal, 2) << amountType->Name;
    }

    void expectGenerates(const std::string &model, int typeSet)
    {
        const auto script = (dir.path() / "script.sql").string();
        Switches all;
        for (const char *name :
             {"LTABLEGENER", "LPKGENER", "LINDEXGENER", "LREFINTEGGENER", "LTRIGGERSGENER",
              "LTRIGGERSUSERGENER", "LDROPTABLEGENER", "LDROPINDEXGENER", "LDROPTRIGGERGENER"})
            all.emplace_back(name, true);
        const auto result =
            generateScript(model, script, offeredSwitches(all, *settings.sady.TypeSetById(typeSet)));
        EXPECT_EQ(result.status, 0) << model << ": " << result.err;
        EXPECT_FALSE(readWhole(script).empty()) << model;
    }

    tglobal settings;
    TempDir dir;
    std::uint16_t exampleSet = 0;
};

TEST_P(ConversionMatrix, ToEveryOtherSetKeepsMeaningAndGenerates)
{
    const std::vector<int> sets = shippedTypeSets();
    const int source = GetParam();
    ASSERT_NE(std::find(sets.begin(), sets.end(), source), sets.end())
        << "set " << source << " is not shipped";
    const std::string probe = exampleWithProbe();
    const std::string onSource = (dir.path() / "source.vtx").string();
    if (source == exampleSet)
        std::filesystem::copy_file(probe, onSource, std::filesystem::copy_options::overwrite_existing);
    else
        convertModel(probe, source, onSource, true);
    expectMeaningKept(onSource);
    for (const int target : sets) {
        if (target == source)
            continue;
        SCOPED_TRACE("to set " + std::to_string(target));
        const std::string onTarget = (dir.path() / "target.vtx").string();
        convertModel(onSource, target, onTarget, true);
        expectMeaningKept(onTarget);
        expectGenerates(onTarget, target);
    }
}

// Paradox, InterBase 4, Oracle, SQL Server, Firebird, PostgreSQL, MySQL/MariaDB, SQLite.
INSTANTIATE_TEST_SUITE_P(SourceSets, ConversionMatrix, testing::Values(1, 10, 30, 60, 80, 90, 100, 110),
                         [](const auto &test) { return "set" + std::to_string(test.param); });

} // namespace
