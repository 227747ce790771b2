/*
 * Runs the convert command on a saved sample model and loads the written file to see what became
 * of its types, lengths, triggers, indexes and rules. The fixture prepares a definitions file with
 * two type sets whose types are matched by conversion key, and a model holding something for each
 * --keep option to preserve. The failure cases share that fixture and check exit status, message
 * and the absence of an output file.
 */
#include "core/model_file.h"
#include "core/typeset_file.h"
#include "support/run_cli.h"
#include "support/saved_sample_model.h"

#include <gtest/gtest.h>

using namespace veltrix::core;
using veltrix::test::readWhole;
using veltrix::test::runCli;

namespace {

// Ids of the target set's types, against which the type references of the converted model are
// compared.
constexpr std::int32_t kInt = 210, kVarchar = 220, kDecimal = 230;

// The sample model on the fixture's set (1), with a user trigger and a cascading rule, and
// definitions holding that set and a target (2) whose types carry the same conversion keys.
class ConvertCommand : public veltrix::test::SavedSampleModel
{
protected:
    // The base fixture has already saved a model. Its type set is extended first and written out
    // together with the target, then the model is loaded, changed and saved again.
    ConvertCommand()
    {
        for (auto [oid, key] : {std::pair{kInteger, "INTEGER"}, {kChar, "CHAR"}, {kNumeric, "NUMERIC"}})
            typeSet().Types.ByOID(oid)->ConversionKey = key;
        // The target has no type with the key CHAR, so CHAR columns can be converted only through
        // this alternative. The report marks such a conversion with "(alternative)".
        typeSet().Types.ByOID(kChar)->Alternatives = "VARCHAR";
        typeSet().ColumnIndexes = 1;
        auto target = std::make_unique<TTyp_sady>();
        target->OID = 2;
        target->Name = "Target SQL";
        target->TableNameLength = target->ColumnNameLength = target->IndexNameLength = 30;
        target->DefaultType = kVarchar;
        target->ColumnIndexes = target->ReferentialIntegrity = target->UniqueIndexes = 1;
        target->FkNameRule = "FK_TARGET";
        addType(*target, kInt, "INT", false, false).ConversionKey = "INTEGER";
        // The 30 here becomes the length when CHAR(40) turns into VARCHAR. In the next type the 10
        // limits the digits, so NUMERIC(12,2) turns into DECIMAL(10,2).
        addType(*target, kVarchar, "VARCHAR", true, false, 1, 100, 30).ConversionKey = "VARCHAR";
        addType(*target, kDecimal, "DECIMAL", true, true, 1, 10, 5, 0, 4, 1).ConversionKey = "NUMERIC";
        settings.sady.Add(std::move(target));
        dfa = dir.write("trivane.dfa", WriteTypeSets(settings.sady)).string();

        tprojekt project;
        EXPECT_TRUE(LoadFromFile(project, model));
        project.entities.Items(0)->UserTriggers = {"-- audit"};
        project.relations.Items(0)->RelRefParentDelete = kCascade;
        SaveToFile(project, model);
        // Read after the last save, so that a later comparison shows whether the command touched
        // its input file.
        modelBytes = readWhole(model);
        output = (dir.path() / "converted.vtx").string();
    }

    // Loads the converted file anew on each call. It uses EXPECT because ASSERT can't be used in a
    // function that returns a value.
    std::unique_ptr<tprojekt> loadOutput()
    {
        auto converted = std::make_unique<tprojekt>();
        EXPECT_TRUE(LoadFromFile(*converted, output));
        return converted;
    }

    std::string modelBytes, output;
};

TEST_F(ConvertCommand, SavesAConvertedStrippedCopyAndPrintsTheReport)
{
    const auto result = runCli({"--typesets", dfa, "convert", model, "--to", "2", "-o", output});
    // Stops here on failure, because without an output file the remaining checks would have
    // nothing to examine.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readWhole(model), modelBytes);

    const auto converted = loadOutput();
    EXPECT_EQ(converted->typeSetId, 2);
    EXPECT_EQ(converted->fkNameRule, "FK_TARGET");
    EXPECT_EQ(converted->attributes.Items(0)->oidType, kInt);
    EXPECT_EQ(converted->attributes.Items(1)->oidType, kVarchar);
    EXPECT_EQ(converted->attributes.Items(1)->AtrLength, 30); // the alternative names the key alone
    EXPECT_EQ(converted->dictionary.Items(0)->OidType, kDecimal);
    EXPECT_EQ(converted->dictionary.Items(0)->DictLength, 10);
    EXPECT_EQ(converted->dictionary.Items(0)->DictDecimal, 2);
    // With no --keep option the user triggers, the indexes and the cascading rule are all dropped,
    // while the entities stay.
    EXPECT_TRUE(converted->entities.Items(0)->UserTriggers.empty());
    EXPECT_EQ(converted->indexes.Count(), 0);
    EXPECT_EQ(converted->relations.Items(0)->RelRefParentDelete, kActionNone);
    EXPECT_EQ(converted->entities.Count(), 2);

    EXPECT_NE(result.out.find(
                  "Dictionary items converted to Target SQL:\n  Money: NUMERIC(12,2) -> DECIMAL(10,2)\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("  name: CHAR(40) -> VARCHAR(30) (alternative)\n"), std::string::npos)
        << result.out;
}

TEST_F(ConvertCommand, KeepsWhatTheUserAsksForAndWritesTheReportToAFile)
{
    const std::string report = (dir.path() / "report.txt").string();
    const auto result = runCli({"--typesets", dfa, "convert", model, "--to", "2", "-o", output,
                                "--keep-triggers", "--keep-indexes", "--keep-ri", "--report", report});
    ASSERT_EQ(result.status, 0) << result.err;
    // Once --report names a file, nothing of the report goes to standard output.
    EXPECT_EQ(result.out, "");
    const auto converted = loadOutput();
    EXPECT_EQ(converted->entities.Items(0)->UserTriggers, StringList{"-- audit"});
    EXPECT_EQ(converted->indexes.Count(), 1);
    EXPECT_EQ(converted->indexItems.Count(), 1);
    EXPECT_EQ(converted->relations.Items(0)->RelRefParentDelete, kCascade);
    const std::string text = readWhole(report);
    // The report file has CR LF line ends, whereas the same heading on standard output ends in LF.
    EXPECT_TRUE(text.starts_with("Dictionary items converted to Target SQL:\r\n")) << text;
    EXPECT_TRUE(text.ends_with("Names, defaults, checks and options adjusted to Target SQL.\r\n")) << text;
}

// One rejected command line. Status 2 stands for wrong usage and 1 for a conversion that couldn't
// be done; err needs to be only a part of the error output.
struct FailureCase
{
    const char *name;
    std::vector<std::string> args; // after "--typesets DFA convert"; {model} and {out} are filled in
    int status;
    const char *err;
};

class ConvertFailures : public ConvertCommand, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(ConvertFailures, AreReportedWithTheirStatus)
{
    const FailureCase &c = GetParam();
    std::vector<std::string> args = {"--typesets", dfa, "convert"};
    // The paths depend on the temporary directory of the running test, but the case table is built
    // before that exists. Placeholders are therefore replaced here, in a copy of each argument.
    for (std::string arg : c.args) {
        if (arg == "{model}")
            arg = model;
        else if (arg == "{out}")
            arg = output;
        args.push_back(arg);
    }
    const auto result = runCli(args);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    // No failure may leave an output file behind, whichever step it came from.
    EXPECT_FALSE(std::filesystem::exists(output));
}

// The lambda turns each case's name into part of the test name, so names must be unique and
// consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ConvertCommand, ConvertFailures,
    testing::Values(
        FailureCase{"UnknownTarget", {"{model}", "--to", "7", "-o", "{out}"}, 1, "target database 7"},
        FailureCase{"SameTypeSet", {"{model}", "--to", "1", "-o", "{out}"}, 1, "already uses"},
        FailureCase{"MissingModel", {"none.vtx", "--to", "2", "-o", "{out}"}, 1, "none.vtx"},
        FailureCase{"NoTarget", {"{model}", "-o", "{out}"}, 2, "--to and -o are needed"},
        FailureCase{"TargetNotANumber", {"{model}", "--to", "pg", "-o", "{out}"}, 2, "from 0 to 65535"},
        FailureCase{"NoOutput", {"{model}", "--to", "2"}, 2, "--to and -o are needed"},
        FailureCase{"UnknownOption",
                    {"{model}", "--to", "2", "-o", "{out}", "--keep-all"},
                    2,
                    "unknown option --keep-all"}),
    [](const auto &test) { return std::string(test.param.name); });

} // namespace
