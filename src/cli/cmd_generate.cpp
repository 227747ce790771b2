// veltrix-cli generate: the SQL script of a model, made by its type set's templates with the
// choices stored in the model, changed by the options.
#include "cli/cli_environment.h"

#include "core/atomic_file.h"
#include "core/model_check.h"
#include "core/model_file.h"
#include "core/reporting.h"
#include "generation/compil4_errors.h"
#include "generation/generation_run.h"

#include <filesystem>
#include <ostream>

namespace veltrix::cli {

namespace {

struct GenerateArguments
{
    std::string model;
    std::string output;
    bool check = false;
    bool removeTabs = false;
    gen::LetterCase letterCase = gen::LetterCase::Keep;
    // Kept in the order given and applied in that order, so when a switch is named twice the later
    // --set wins.
    std::vector<std::pair<gen::GenSwitch, bool>> overrides;
};

std::pair<gen::GenSwitch, bool> parseOverride(const std::string &text)
{
    // Splits at the first "=": "X=1" gives the name "X" and the value "1". Without "=" the value
    // is empty, and "X=1=0" gives "1=0"; both are refused before the name is looked up.
    const std::size_t equals = text.find('=');
    const std::string value = equals == std::string::npos ? std::string() : text.substr(equals + 1);
    if (value != "0" && value != "1")
        throw UsageError("--set needs NAME=0 or NAME=1, not '" + text + "'");
    const auto which = gen::SwitchNamed(text.substr(0, equals));
    if (!which)
        throw UsageError("--set names no generation switch: '" + text.substr(0, equals) + "'");
    return {*which, value == "1"};
}

GenerateArguments parseGenerateArguments(std::vector<std::string> args)
{
    GenerateArguments parsed;
    parsed.output = TakeOutputOption(args);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Steps i past the option's value, so the loop does not take it for the model. The
        // reference it answers stays good because args is not changed while it is read.
        const auto value = [&]() -> const std::string & {
            if (i + 1 >= args.size())
                throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--check") {
            parsed.check = true;
        } else if (arg == "--tabs") {
            parsed.removeTabs = true;
        } else if (arg == "--case") {
            const std::string &letterCase = value();
            if (letterCase == "keep")
                parsed.letterCase = gen::LetterCase::Keep;
            else if (letterCase == "upper")
                parsed.letterCase = gen::LetterCase::Upper;
            else if (letterCase == "lower")
                parsed.letterCase = gen::LetterCase::Lower;
            else
                throw UsageError("--case takes keep, upper or lower");
        } else if (arg == "--set") {
            parsed.overrides.push_back(parseOverride(value()));
        } else if (arg.starts_with("-") && arg.size() > 1) {
            throw UsageError("unknown option " + arg);
        } else if (parsed.model.empty()) {
            // The first argument that is no option is the model, a lone "-" included; a second one
            // is an error.
            parsed.model = arg;
        } else {
            throw UsageError("unexpected argument " + arg);
        }
    }
    if (parsed.model.empty())
        throw UsageError("a model file is needed");
    return parsed;
}

// The script file: -o, else the one stored in the model (beside the model when relative), else
// the settings' default.
std::string scriptFileFor(const GenerateArguments &args, const core::tprojekt &model,
                          const core::tglobal &settings)
{
    // A file given with -o is used as it stands, so a relative one counts from the current
    // directory and not from the model's.
    if (!args.output.empty())
        return args.output;
    const std::filesystem::path stored = model.scriptFile.empty() ? settings.filescript : model.scriptFile;
    if (stored.is_absolute())
        return stored.string();
    // The model "work/shop" with the stored script "out.sql" gives "work/out.sql". A model named
    // without a directory has an empty parent, which leaves the stored name unchanged. The
    // settings' default, when relative, is placed the same way.
    return (std::filesystem::path(args.model).parent_path() / stored).string();
}

std::string asConsoleLines(std::string message)
{
    // Turns a carriage return into a line feed, since on a terminal it would send the next line
    // over the one before.
    for (char &c : message)
        if (c == '\r')
            c = '\n';
    return message;
}

int runGenerate(Invocation &invocation)
{
    const GenerateArguments args = parseGenerateArguments(invocation.args);
    CliEnvironment environment(invocation);
    core::tprojekt model;
    LoadModelToRead(model, args.model);
    // Must come before the overrides, which dereference the type set.
    if (!model.typeSet)
        throw CommandFailed("The model " + args.model + " has no type set among the definitions.");
    // The model's stored choices come first and the --set options go on top. Whether a switch may
    // take the wanted value depends on the type set, so this is tested here and not while the
    // arguments are parsed; a refusal still counts as wrong usage, status 2.
    gen::GenerationChoices choices = gen::StoredChoices(model);
    for (const auto &[which, wanted] : args.overrides) {
        const std::string refusal = gen::SwitchRefusal(*model.typeSet, which, wanted);
        if (!refusal.empty())
            throw UsageError(refusal);
        choices.switches[which] = wanted;
    }
    choices.removeTabs = args.removeTabs;
    choices.letterCase = args.letterCase;
    // The model is checked when --check is given and not otherwise. Problems go to the output
    // stream, and the return comes before the generation, so no script is written.
    if (args.check && !core::CheckModel(model)) {
        for (const std::string &line : model.errors)
            invocation.out << line << "\n";
        return kProblemsFound;
    }
    const std::string file = scriptFileFor(args, model, environment.settings());
    try {
        // The whole script is built in memory before WriteScript is called. An error raised while
        // the templates run therefore leaves an existing script file as it was.
        const auto lines = gen::GenerateScript(
            model, choices, [](gen::TCalc &, const std::string &text) { core::ShowInformation(text); });
        gen::WriteScript(lines, file);
    } catch (const gen::ECalcError &error) {
        throw CommandFailed(asConsoleLines(error.Message));
    } catch (const gen::EAbort &) {
        // The message can promise that the file is not written because the abort comes out of the
        // generation, ahead of the writing.
        throw CommandFailed("The generation stopped; " + file + " is not written.");
    }
    return kSuccess;
}

} // namespace

Command GenerateCommand()
{
    return {
        "generate", "MODEL [-o FILE] [--check] [--case keep|upper|lower] [--tabs] [--set NAME=0|1 ...]",
        "writes the model's SQL script by its type set's templates (FILE defaults to the model's script "
        "file); "
        "--set overrides a stored choice by its variable name, --check stops with status 3 on model problems",
        runGenerate};
}

} // namespace veltrix::cli
