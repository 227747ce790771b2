// Each file tests/data/scripts/<example>/<set>/<run>.sql is the script generated, byte for byte,
// from the example model converted to that set, with the run's switches. These platforms have no
// engine here, so each file was read line by line against the platform's syntax before it was
// accepted.
// VELTRIX_UPDATE_GOLDEN=1 rewrites the files.
#include "scripts/script_example.h"
#include "support/temp_dir.h"

#include "core/tglobal.h"
#include "generation/typeset_loading.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace veltrix::test;

namespace {

struct ScriptSet
{
    const char *folder;
    int oid;
};

const char *const kExamples[] = {"shop", "showcase", "names"};
const ScriptSet kSets[] = {{"paradox", 1}, {"oracle", 30}, {"mssql", 60}};

struct ScriptRun
{
    const char *name;
    Switches switches;
    bool onlyWithTriggers;
};

// The creating and dropping switches, and the declared/trigger choices unless they are left as
// the type set gives them to a converted model.
Switches switches(bool create, bool drop, std::optional<bool> declared)
{
    Switches all;
    for (const char *name : kBuildingSwitches)
        all.emplace_back(name, create);
    for (const char *name : kDroppingSwitches)
        all.emplace_back(name, drop);
    if (declared)
        for (const auto &[name, place] : kRuleSwitches)
            all.emplace_back(name, *declared);
    return all;
}

const ScriptRun kRuns[] = {{"declared", switches(true, false, true), false},
                           {"trigger", switches(true, false, false), true},
                           {"drop", switches(false, true, true), false},
                           {"defaults", switches(true, false, std::nullopt), true}};

class GoldenScript : public testing::TestWithParam<std::tuple<const char *, ScriptSet>>
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(veltrix::gen::LoadTypeSetFile(kDefinitions, definitions),
                  veltrix::gen::TypeSetLoad::Loaded);
    }

    veltrix::core::tlist_sady definitions;
};

TEST_P(GoldenScript, EveryRunWritesTheExpectedScript)
{
    const auto &[example, set] = GetParam();
    const std::string source = exampleModel(example);
    TempDir dir;
    const std::string model = (dir.path() / "model.vtx").string();
    convertModel(source, set.oid, model, false);
    const auto folder = std::filesystem::path(VELTRIX_TEST_DATA) / "scripts" / example / set.folder;
    const veltrix::core::TTyp_sady &typeSet = *definitions.TypeSetById(set.oid);
    for (const ScriptRun &run : kRuns) {
        // Without triggers the runs by triggers and with the set's own choices repeat the declared one.
        if (run.onlyWithTriggers && !typeSet.Triggers)
            continue;
        SCOPED_TRACE(run.name);
        const auto written = dir.path() / (std::string(run.name) + ".sql");
        const auto result = generateScript(model, written.string(), offeredSwitches(run.switches, typeSet));
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string actual = readWhole(written);
        const auto expected = folder / (std::string(run.name) + ".sql");
        if (std::getenv("VELTRIX_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(folder);
            std::ofstream(expected, std::ios::binary) << actual;
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(expected)) << expected;
        EXPECT_EQ(actual, readWhole(expected)) << "compare with " << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, GoldenScript,
                         testing::Combine(testing::ValuesIn(kExamples), testing::ValuesIn(kSets)),
                         [](const auto &test) {
                             return std::string(std::get<0>(test.param)) + "_" +
                                    std::get<1>(test.param).folder;
                         });

} // namespace
