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
        // TABLENAME has no value outside a table walk, so the first line keeps just the two blanks
        // around it. The second line is the walk that prints the names.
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
    // The text ends with a carriage return, hence the empty last entry. A removed tab becomes
    // three blanks, and the letter case applies to quoted text and table names alike.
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
    // The empty line and the last one get their line end too.
    gen::WriteScript({"a", "", "b"}, file.string());
    EXPECT_EQ(readWhole(file), "a\r\n\r\nb\r\n");
    EXPECT_THROW(gen::WriteScript({"a"}, (dir.path() / "missing" / "x.sql").string()), core::FileWriteError);
}

TEST_F(GenerationRun, StoredChoicesAreLimitedByWhatTheTypeSetOffers)
{
    // The model asks for everything, so a switch that comes back off was turned off by the type
    // set.
    project->options.fill(true);
    project->scriptFile = "out.sql";
    typeSet().Triggers = 0;
    typeSet().ReferentialIntegrity = 1;
    typeSet().lDomains = false;
    typeSet().lConstraintPK = true;
    typeSet().lConstraintFK = false;
    const GenerationChoices choices = gen::StoredChoices(*project);
    // Lacking triggers also rules out dropping them, and the same holds for domains, so both
    // switches of a pair go off.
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
    // The two arrays are emptied first so that the fixture's values cannot decide the outcome: one
    // declaration is then open to choice, and another is fixed to on by its default.
    typeSet().DeclaredChoices = {};
    typeSet().DeclaredChoices[core::kParUpdRestrict] = 1;
    typeSet().DeclaredDefaults = {};
    typeSet().DeclaredDefaults[core::kParDelCascade] = 1;
    // An empty answer means that the value is accepted. A fixed switch accepts the value it
    // already has, so turning off absent triggers is allowed.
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

TEST_F(GenerationRun, ATableWalkReportsEachTableAndItsEnd)
{
    addTable("Lines");
    gen::Tgenerator generator(*project);
    std::vector<std::pair<std::size_t, std::size_t>> reported;
    // The first number counts the finished tables: 0 and 1 belong to the two tables and 2 to the
    // end of the walk, so a progress display can reach its total.
    generator.OnTable = [&](std::size_t done, std::size_t total) { reported.emplace_back(done, total); };
    const core::StringList lines = gen::GenerateScript(generator, {});
    EXPECT_EQ(reported, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(lines.at(1), "OrdersLines");
}

TEST_F(GenerationRun, StoredChoicesComeBackAsTheyWereStored)
{
    GenerationChoices chosen;
    // A mixed pattern shows switches that are lost or shifted by one place, which equal values
    // would hide.
    for (std::size_t i = 0; i < gen::kSwitchCount; ++i)
        chosen.switches[i] = i % 3 == 0;
    chosen.dictAsDomain = true;
    chosen.removeTabs = true;
    chosen.scriptFile = "stored.sql";
    // The type set must offer everything here, or StoredChoices would turn switches off and the
    // comparison would fail.
    typeSet().Triggers = typeSet().ReferentialIntegrity = 1;
    typeSet().lDomains = typeSet().lConstraintPK = typeSet().lConstraintFK = true;
    // Cleared so that the check below proves that StoreChoices marks the model as changed.
    project->changed = false;
    gen::StoreChoices(*project, chosen);
    EXPECT_TRUE(project->changed);
    const GenerationChoices stored = gen::StoredChoices(*project);
    EXPECT_EQ(stored.switches, chosen.switches);
    EXPECT_TRUE(stored.dictAsDomain);
    EXPECT_FALSE(stored.removeTabs); // the clean-up is not the model's
    EXPECT_EQ(stored.scriptFile, "stored.sql");
}

TEST_F(GenerationRun, ASwitchIsChangeableUnlessTheSetLacksOrFixesIt)
{
    typeSet().Triggers = 0;
    typeSet().DeclaredChoices = {};
    typeSet().DeclaredChoices[core::kParUpdRestrict] = 1;
    EXPECT_FALSE(gen::SwitchChangeable(typeSet(), gen::LTRIGGERSGENER));
    // A switch with just one accepted value is not changeable, even though SwitchRefusal accepts
    // that value.
    EXPECT_FALSE(gen::SwitchChangeable(typeSet(), gen::LPARDELCASCDEKL));
    EXPECT_TRUE(gen::SwitchChangeable(typeSet(), gen::LPARUPDRESTDEKL));
    EXPECT_TRUE(gen::SwitchChangeable(typeSet(), gen::LTABLEGENER));
}

} // namespace
} // namespace veltrix::test
