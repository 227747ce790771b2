// veltrix-cli report: writes the text report of a model.
#include "cli/cli_environment.h"

#include "core/model_file.h"
#include "core/text.h"
#include "reports/reporty.h"

#include <algorithm>

namespace veltrix::cli {

namespace {

// A section is named by its settings key without the blank: "ent sum" is entsum.
std::string sectionName(std::string_view key)
{
    std::string name(key);
    std::erase(name, ' ');
    return name;
}

std::string sectionNames()
{
    // The list comes from the same settings table the names are matched against, so the error
    // message always fits what is accepted.
    std::string names;
    for (const auto &setting : reports::SectionSettings())
        names += (names.empty() ? "" : ",") + sectionName(setting.key);
    return names;
}

// A comma-separated list of section names; an empty list chooses none.
reports::SectionChoice parseSections(const std::string &list)
{
    reports::SectionChoice chosen{};
    const auto settings = reports::SectionSettings();
    std::size_t start = 0;
    // In "entsum,atrdet" the first name ends at 6 and the next starts at 7; it ends at 13, the
    // size, and start becomes 14, which ends the loop. An empty list makes one pass with an empty
    // name, which is skipped, as is the gap in "a,,b".
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string name = core::Trim(std::string_view(list).substr(start, end - start));
        start = end + 1;
        if (name.empty())
            continue;
        const auto found =
            std::find_if(settings.begin(), settings.end(), [&](const reports::SectionSetting &s) {
                return core::EqualNoCase(sectionName(s.key), name);
            });
        if (found == settings.end())
            throw UsageError("unknown section " + name + " (the sections are " + sectionNames() + ")");
        // The place of a section in the settings table is also its index in the choice, so the two
        // must keep the same order.
        chosen[static_cast<std::size_t>(found - settings.begin())] = true;
    }
    return chosen;
}

int runReport(Invocation &invocation)
{
    std::vector<std::string> args = invocation.args;
    const std::string output = TakeOutputOption(args);
    const std::optional<std::string> sections = TakeOption(args, "--sections", "a list of sections");
    // Runs after the options with values have been taken out, so a dash here means an unknown
    // option. A lone "-" passes as a file name.
    for (const std::string &arg : args)
        if (arg.size() > 1 && arg.front() == '-')
            throw UsageError("unknown option " + arg);
    if (args.size() != 1)
        throw UsageError("expects one model file");
    // Parsed before the model is loaded, so a misspelled section fails early. The optional keeps
    // two cases apart: an empty list chooses no section, a missing option takes the sections from
    // the settings.
    const reports::SectionChoice listed = sections ? parseSections(*sections) : reports::SectionChoice{};

    CliEnvironment environment(invocation);
    core::tprojekt project;
    LoadModelToRead(project, args[0]);
    const core::tglobal &settings = environment.settings();
    const reports::SectionChoice chosen = sections ? listed : reports::ChosenSections(settings);
    // Without -o the report goes to the file named in the settings, taken as it stands and not
    // placed beside the model.
    reports::SaveReport(reports::BuildReport(project, chosen), output.empty() ? settings.filereport : output);
    return kSuccess;
}

} // namespace

Command ReportCommand()
{
    return {
        "report", "MODEL [-o FILE] [--sections LIST]",
        "writes the text report (LIST: entsum,atrsum,relsum,dictsum,entdet,atrdet,reldet,dictdet; by default "
        "the sections chosen in the settings)",
        runReport};
}

} // namespace veltrix::cli
