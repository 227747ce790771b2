// veltrix-cli generate: the script file, the overrides of the stored choices, and the failures.
#include "core/model_file.h"
#include "support/run_cli.h"
#include "support/saved_sample_model.h"

#include <gtest/gtest.h>

namespace veltrix::test {
namespace {

class GenerateCommand : public SavedSampleModel
{
protected:
    GenerateCommand()
    {
        typeSet().StringDelimiter = "'";
        typeSet().Triggers = 0;
        setCreateDatabase({"@MACRO2(SHOWMESSAGE('tables'))", "{LTABLEGENER}",
                           "@FORTABLE('','','CREATE TABLE %TABLENAME%;',CR,'')", "{TRUE}", "\t-- 'end'"});
        core::tprojekt project;
        EXPECT_TRUE(core::LoadFromFile(project, model));
        project.SetFileLock(false);
        project.options[core::kTables] = true;
        project.scriptFile = "stored.sql";
        core::SaveToFile(project, model);
        modelBytes = readWhole(model);
        script = (dir.path() / "out.sql").string();
    }

    void setCreateDatabase(core::StringList lines)
    {
        typeSet().Templates.Clear();
        auto created = std::make_unique<core::TTemplate>();
        created->Name = "createdatabase";
        created->Lines = std::move(lines);
        typeSet().Templates.Add(std::move(created));
        core::StreamWriter definitions;
        settings.sady.SaveRaw(definitions);
        dir.write("trivane.dfa", definitions.bytes());
    }

    CliResult generate(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--typesets", dfa, "generate", model});
        return runCli(args);
    }

    std::string modelBytes, script;
};

TEST_F(GenerateCommand, WritesTheScriptWithTheStoredChoicesAndLeavesTheModelAlone)
{
    const CliResult result = generate({"-o", script});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readWhole(script), "\r\nCREATE TABLE Entity1;\r\nCREATE TABLE Entity2;\r\n\t-- 'end'\r\n\r\n");
    EXPECT_EQ(result.err, "tables\n");
    EXPECT_EQ(readWhole(model), modelBytes);
}

TEST_F(GenerateCommand, OptionsOverrideChoicesCaseAndTabs)
{
    ASSERT_EQ(generate({"-o", script, "--set", "ltablegener=0", "--case", "upper", "--tabs"}).status, 0);
    EXPECT_EQ(readWhole(script), "\r\n   -- 'END'\r\n\r\n");
}

TEST_F(GenerateCommand, TheScriptGoesBesideTheModelUnderItsStoredName)
{
    ASSERT_EQ(generate({}).status, 0);
    EXPECT_NE(readWhole(dir.path() / "stored.sql").find("CREATE TABLE Entity2;"), std::string::npos);
}

TEST_F(GenerateCommand, RefusesWhatItCannotDo)
{
    struct Case
    {
        std::vector<std::string> args;
        int status;
        const char *message;
    };
    const Case cases[] = {
        {{"--set", "LNOSUCH=1"}, 2, "LNOSUCH"},
        {{"--set", "LTABLEGENER=yes"}, 2, "NAME=0 or NAME=1"},
        {{"--set", "LTRIGGERSGENER=1"}, 2, "has no triggers"},
        {{"--case", "title"}, 2, "keep, upper or lower"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"-o", script};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult result = generate(args);
        EXPECT_EQ(result.status, c.status) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(script));
}

TEST_F(GenerateCommand, TemplateErrorsFailWithTheirMessageAndWriteNothing)
{
    setCreateDatabase({"ok", "@TEMPLATE(nowhere)"});
    const CliResult result = generate({"-o", script});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("nowhere"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("\nTemplate: createdatabase"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(script));
}

TEST_F(GenerateCommand, CheckFindingsStopTheRunWithStatusThree)
{
    core::tprojekt project;
    ASSERT_TRUE(core::LoadFromFile(project, model));
    project.SetFileLock(false);
    project.AddEntity()->SetName("Empty");
    core::SaveToFile(project, model);
    const CliResult result = generate({"-o", script, "--check"});
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.out.find("'Empty' has no attributes"), std::string::npos) << result.out;
    EXPECT_FALSE(std::filesystem::exists(script));
    EXPECT_EQ(generate({"-o", script}).status, 0) << "without --check the model is generated as it is";
}

} // namespace
} // namespace veltrix::test
