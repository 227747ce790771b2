// The generation run without its window: switches from the model limited by the type set,
// the clean-up of the text and the script file.
#include "generator_fixture.h"

#include "core/atomic_file.h"
#include "generation/generation_run.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace veltrix::test {
namespace {

using gen::GenerationChoices;

class GenerationRun : public GeneratorFixture
{
protected:
    GenerationRun()
    {
        addTable("Orders");
        addTemplate("createdatabase", {"\t-- %TABLENAME% 'Quoted'", "@FORTABLE('','',TABLENAME,'','')"});
    }
};

TEST_F(GenerationRun, CleansTheTextUpAndSplitsItAtCarriageReturns)
{
    struct Case
    {
        bool removeTabs;
        gen::LetterCase letterCase;
        core::StringList expected;
    };
    const Case cases[] = {
        {false, gen::LetterCase::Keep, {"\t--  'Quoted'", "Orders", ""}},
        {true, gen::LetterCase::Upper, {"   --  'QUOTED'", "ORDERS", ""}},
        {false, gen::LetterCase::Lower, {"\t--  'quoted'", "orders", ""}},
    };
    for (const Case &c : cases) {
        GenerationChoices choices;
        choices.removeTabs = c.removeTabs;
        choices.letterCase = c.letterCase;
        EXPECT_EQ(gen::GenerateScript(*project, choices, nullptr), c.expected);
    }
}

TEST_F(GenerationRun, WritesEveryLineWithCarriageReturnAndLineFeed)
{
    TempDir dir;
    const auto file = dir.path() / "script.sql";
    gen::WriteScript({"a", "", "b"}, file.string());
    EXPECT_EQ(readWhole(file), "a\r\n\r\nb\r\n");
    EXPECT_THROW(gen::WriteScript({"a"}, (dir.path() / "missing" / "x.sql").string()), core::FileWriteError);
}

TEST_F(GenerationRun, StoredChoicesAreLimitedByWhatTheTypeSetOffers)
{
    project->options.fill(true);
    project->scriptFile = "out.sql";
    typeSet().Triggers = 0;
    typeSet().ReferentialIntegrity = 1;
    typeSet().lDomains = false;
    typeSet().lConstraintPK = true;
    typeSet().lConstraintFK = false;
    const GenerationChoices choices = gen::StoredChoices(*project);
    for (gen::GenSwitch off : {gen::LTRIGGERSGENER, gen::LDROPTRIGGERGENER, gen::LDOMAINGENER,
                               gen::LDROPDOMAINGENER, gen::LFKASCONSTRAINT})
        EXPECT_FALSE(choices.switches[off]) << gen::kSwitchNames[off];
    for (gen::GenSwitch on :
         {gen::LREFINTEGGENER, gen::LPKASCONSTRAINT, gen::LTABLEGENER, gen::LPARDELCASCDEKL})
        EXPECT_TRUE(choices.switches[on]) << gen::kSwitchNames[on];
    EXPECT_FALSE(choices.dictAsDomain);
    EXPECT_EQ(choices.scriptFile, "out.sql");
}

TEST_F(GenerationRun, SwitchesTheTypeSetFixesCannotBeOverridden)
{
    typeSet().Triggers = 0;
    typeSet().DeclaredChoices = {};
    typeSet().DeclaredChoices[core::kParUpdRestrict] = 1;
    typeSet().DeclaredDefaults = {};
    typeSet().DeclaredDefaults[core::kParDelCascade] = 1;
    EXPECT_NE(gen::SwitchRefusal(typeSet(), gen::LTRIGGERSGENER, true), "");
    EXPECT_EQ(gen::SwitchRefusal(typeSet(), gen::LTRIGGERSGENER, false), "");
    EXPECT_EQ(gen::SwitchRefusal(typeSet(), gen::LPARUPDRESTDEKL, false), "");
    EXPECT_NE(gen::SwitchRefusal(typeSet(), gen::LPARDELCASCDEKL, false), "");
    EXPECT_EQ(gen::SwitchRefusal(typeSet(), gen::LPARDELCASCDEKL, true), "");
    EXPECT_EQ(gen::SwitchRefusal(typeSet(), gen::LTABLEGENER, true), "");
}

TEST_F(GenerationRun, ASetWithoutStringDelimiterCannotGenerate)
{
    typeSet().StringDelimiter.clear();
    EXPECT_THROW(gen::GenerateScript(*project, {}, nullptr), gen::ECalcError);
}

} // namespace
} // namespace veltrix::test
