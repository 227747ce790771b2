#include "core/typeset_file.h"
#include "generation/compil4_errors.h"
#include "generation/template_lines.h"
#include "generation/typeset_loading.h"
#include "support/recording_reporter.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>

using namespace veltrix;
using core::MessageKind;
using core::StringList;
using test::RecordingReporter;
using test::TempDir;

namespace {

std::unique_ptr<core::TTyp_sady> setWithVariables(std::int32_t oid, const StringList &variables)
{
    auto set = std::make_unique<core::TTyp_sady>();
    set->OID = oid;
    set->Name = "Set " + std::to_string(oid);
    set->Variables = variables;
    return set;
}

struct SwitchCase
{
    const char *name;
    StringList variables;
    bool domains, pk, fk, check;
};

class Switches : public testing::TestWithParam<SwitchCase>
{
};

TEST_P(Switches, ComeFromTheVariablesAndAreFalseWhenMissing)
{
    const SwitchCase &c = GetParam();
    auto set = setWithVariables(1, c.variables);
    set->lDomains = set->lConstraintPK = set->lConstraintFK = set->lConstraintCheck = true;
    gen::ReadSwitches(*set);
    EXPECT_EQ(set->lDomains, c.domains);
    EXPECT_EQ(set->lConstraintPK, c.pk);
    EXPECT_EQ(set->lConstraintFK, c.fk);
    EXPECT_EQ(set->lConstraintCheck, c.check);
}

INSTANTIATE_TEST_SUITE_P(TypeSets, Switches,
                         testing::Values(SwitchCase{"None", {}, false, false, false, false},
                                         SwitchCase{"All",
                                                    {"lDomains B 1", "lConstraintPK B 1", "lConstraintFK B 1",
                                                     "lConstraintCheck B 1"},
                                                    true,
                                                    true,
                                                    true,
                                                    true},
                                         SwitchCase{
                                             "AnyCase",
                                             {" LDOMAINS b 1", "lconstraintcheck B 1", "lConstraintFK B 0"},
                                             true,
                                             false,
                                             false,
                                             true},
                                         SwitchCase{"OtherVariablesIgnored",
                                                    {"MaxLength N 30", "Quote S \"", "lConstraintPK B 1"},
                                                    false,
                                                    true,
                                                    false,
                                                    false}),
                         [](const auto &test) { return std::string(test.param.name); });

TEST(TypeSets, SwitchOfAnotherKindFailsNamingTheSetAndTheVariable)
{
    auto set = setWithVariables(60, {"lDomains N 1"});
    try {
        gen::ReadSwitches(*set);
        FAIL() << "no error";
    } catch (const gen::ECalcError &error) {
        EXPECT_NE(error.Message.find("Set 60"), std::string::npos) << error.Message;
        EXPECT_NE(error.Message.find("lDomains"), std::string::npos) << error.Message;
    }
}

std::string definitions(std::initializer_list<StringList> variablesPerSet)
{
    core::tlist_sady sets;
    std::int32_t oid = 0;
    for (const StringList &variables : variablesPerSet)
        sets.Add(setWithVariables(++oid, variables));
    return core::WriteTypeSets(sets);
}

struct LoadCase
{
    const char *name;
    std::optional<std::string> file; // trivane.dfa beside the program, or none
    gen::TypeSetLoad result;
    int sets;
    bool missingFlag;
    const char *message; // a part of the one error message, or "" for none
};

class StartUpLoad : public testing::TestWithParam<LoadCase>
{
};

TEST_P(StartUpLoad, ReadsTheDefinitionsBesideTheProgramOrSaysWhy)
{
    const LoadCase &c = GetParam();
    TempDir dir;
    RecordingReporter reporter;
    const auto programDir = dir.path() / "bin";
    std::filesystem::create_directories(programDir);
    if (c.file)
        dir.write("bin/trivane.dfa", *c.file);
    core::tglobal settings;
    settings.filedef = (dir.path() / "elsewhere.dfa").string();

    EXPECT_EQ(gen::LoadTypeSets(settings, programDir), c.result);
    EXPECT_EQ(settings.sady.Count(), c.sets);
    EXPECT_EQ(settings.typeSetFileMissing, c.missingFlag);
    EXPECT_EQ(settings.filedef, (programDir / "trivane.dfa").string());
    if (*c.message == '\0') {
        EXPECT_TRUE(reporter.entries.empty());
    } else {
        ASSERT_EQ(reporter.count(MessageKind::Error), 1u);
        const std::string &text = reporter.entries[0].text;
        EXPECT_NE(text.find(settings.filedef), std::string::npos) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    TypeSets, StartUpLoad,
    testing::Values(LoadCase{"Readable", definitions({{"lDomains B 1"}, {}}), gen::TypeSetLoad::Loaded, 2,
                             false, ""},
                    LoadCase{"EmptyList", definitions({}), gen::TypeSetLoad::Loaded, 0, false, ""},
                    LoadCase{"Missing", std::nullopt, gen::TypeSetLoad::Missing, 0, true, "was not found"},
                    LoadCase{"Truncated", definitions({{"a B 1"}}).substr(0, 30), gen::TypeSetLoad::Failed, 0,
                             false, "is damaged: unexpected end of data"},
                    LoadCase{"TrailingData", definitions({{}}) + "??", gen::TypeSetLoad::Failed, 0, false,
                             "unexpected data after the last type set"},
                    LoadCase{"BadVariable", definitions({{}, {"lDomains B maybe"}}), gen::TypeSetLoad::Failed,
                             0, false, "Set 2"}),
    [](const auto &test) { return std::string(test.param.name); });

TEST(TypeSets, NamedFileHasNoFallback)
{
    TempDir dir;
    RecordingReporter reporter;
    core::tlist_sady sets;
    const auto missing = dir.path() / "none.dfa";
    EXPECT_EQ(gen::LoadTypeSetFile(missing, sets), gen::TypeSetLoad::Failed);
    ASSERT_EQ(reporter.count(MessageKind::Error), 1u);
    EXPECT_NE(reporter.entries[0].text.find(missing.string()), std::string::npos);
    EXPECT_EQ(gen::LoadTypeSetFile(dir.write("one.dfa", definitions({{"lConstraintFK B 1"}})), sets),
              gen::TypeSetLoad::Loaded);
    ASSERT_EQ(sets.Count(), 1);
    EXPECT_TRUE(sets.Items(0)->lConstraintFK);
}

TEST(Templates, AreFoundByTheirTrimmedNameWithoutRegardToCase)
{
    core::TTemplatelist templates;
    for (auto [name, line] :
         {std::pair{" CreateDatabase ", "first"}, std::pair{"createdatabase", "second"}}) {
        auto found = std::make_unique<core::TTemplate>();
        found->Name = name;
        found->Lines = {line};
        templates.Add(std::move(found));
    }
    EXPECT_EQ(gen::TemplateLines(templates, "createDATABASE  "), StringList{"first"});
    try {
        gen::TemplateLines(templates, "droptable");
        FAIL() << "no error";
    } catch (const gen::ECalcError &error) {
        EXPECT_NE(error.Message.find("droptable"), std::string::npos) << error.Message;
    }
}

} // namespace
