// veltrix-cli convert: a copy of a model converted to another type set, as the conversion window
// makes it.
#include "cli/cli_environment.h"

#include "core/atomic_file.h"
#include "core/model_file.h"
#include "core/text.h"
#include "generation/typeset_conversion.h"

#include <ostream>

namespace veltrix::cli {

namespace {

struct ConvertArguments
{
    std::string model;
    std::uint16_t target = 0;
    std::string output;
    std::string report;
    gen::ConversionChoices choices;
};

ConvertArguments parseConvertArguments(std::vector<std::string> args)
{
    ConvertArguments parsed;
    parsed.output = TakeOutputOption(args);
    // Needed beside target because 0 is a type-set number the user may ask for, so it cannot also
    // mean that --to is missing.
    bool haveTarget = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as a
        // model. arg still refers to the option itself, which is why the error can name it.
        const auto value = [&]() -> const std::string & {
            if (i + 1 >= args.size())
                throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--to") {
            const auto id = core::ParseDecimal(value());
            // Checked before the cast below: 65536 would otherwise wrap to 0 and pick another type
            // set.
            if (!id || *id < 0 || *id > 0xFFFF)
                throw UsageError("--to needs a type-set number from 0 to 65535");
            parsed.target = static_cast<std::uint16_t>(*id);
            haveTarget = true;
        } else if (arg == "--report") {
            parsed.report = value();
        } else if (arg == "--keep-triggers") {
            parsed.choices.keepTriggers = true;
        } else if (arg == "--keep-indexes") {
            parsed.choices.keepIndexes = true;
        } else if (arg == "--keep-ri") {
            parsed.choices.keepReferentialActions = true;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            throw UsageError("unknown option " + arg);
        } else if (parsed.model.empty()) {
            // A lone "-" gets here too, since the option test asks for more than one character.
            parsed.model = arg;
        } else {
            throw UsageError("unexpected argument " + arg);
        }
    }
    if (parsed.model.empty() || !haveTarget || parsed.output.empty())
        throw UsageError("a model, --to and -o are needed");
    return parsed;
}

int runConvert(Invocation &invocation)
{
    const ConvertArguments args = parseConvertArguments(invocation.args);
    CliEnvironment environment(invocation);
    core::tprojekt model;
    LoadModelToRead(model, args.model);
    // Looked up in the settings the environment owns, so the environment has to stay alive while
    // the conversion uses the pointer. A null answer ends the run with status 1 before anything is
    // written.
    const core::TTyp_sady *target = environment.settings().sady.TypeSetById(args.target);
    if (!target)
        return kFailure;
    const auto copy = gen::ConvertedCopy(model, *target, args.choices);
    if (!copy)
        return kFailure;
    // The copy is saved before its report is given out, so a failed save prints no report and
    // leaves the report file alone.
    try {
        core::SaveToFile(*copy, args.output);
    } catch (const core::ModelFileError &error) {
        throw CommandFailed(error.what());
    }
    // The copy's errors list is the conversion report. On the output stream a line ends with a
    // line feed alone. In the file the ending after the joined text closes the last line, and an
    // empty list gives an empty file rather than one blank line.
    if (args.report.empty()) {
        for (const std::string &line : copy->errors)
            invocation.out << line << '\n';
    } else {
        // Text files carry a carriage return and a line feed after every line.
        core::WriteFileAtomically(args.report, copy->errors.empty()
                                                   ? std::string()
                                                   : core::JoinLines(copy->errors, "\r\n") + "\r\n");
    }
    return kSuccess;
}

} // namespace

Command ConvertCommand()
{
    return {"convert", "MODEL --to ID -o OUT [--keep-triggers] [--keep-indexes] [--keep-ri] [--report FILE]",
            "saves a copy of the model converted to another type set and prints the conversion report (or "
            "writes it "
            "to FILE)",
            runConvert};
}

} // namespace veltrix::cli
