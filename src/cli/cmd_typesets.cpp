// veltrix-cli typesets: lists, shows, compiles and decompiles type-set definitions.
#include "cli/cli_environment.h"

#include "core/atomic_file.h"
#include "core/file_read.h"
#include "core/typeset_file.h"
#include "core/typeset_sources.h"
#include "generation/typeset_loading.h"

#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace veltrix::cli {

namespace {

namespace fs = std::filesystem;

// The one input and the -o output of build and extract.
struct FromTo
{
    std::string from;
    std::string to;
};

// Scanning starts at index 1 because args[0] is the subcommand. Input and -o may come in either
// order: "build src -o out.dfa" and "build -o out.dfa src" both give from = "src" and to =
// "out.dfa". When -o is repeated, the last one wins.
FromTo parseFromTo(const std::vector<std::string> &args, const char *what)
{
    FromTo parsed;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size())
                throw UsageError("-o needs a file name");
            // The increment consumes the file name, so the loop does not take it for the input; a
            // name starting with "-" is accepted here.
            parsed.to = args[++i];
        } else if (args[i].starts_with("-") && args[i].size() > 1) {
            throw UsageError("unknown option " + args[i]);
        } else if (parsed.from.empty()) {
            // A lone "-" is too short for the option test above and lands here as an ordinary
            // name.
            parsed.from = args[i];
        } else {
            throw UsageError("unexpected argument " + args[i]);
        }
    }
    // An empty string counts as missing, the same as an argument that was not given.
    if (parsed.from.empty() || parsed.to.empty())
        throw UsageError(std::string(what) + " and -o are needed");
    return parsed;
}

// The subcommand itself is args[0], so a size of one means nothing follows it.
void expectNoMoreArguments(const std::vector<std::string> &args)
{
    if (args.size() > 1)
        throw UsageError("unexpected argument " + args[1]);
}

int list(Invocation &invocation)
{
    expectNoMoreArguments(invocation.args);
    CliEnvironment environment(invocation);
    for (const core::TTyp_sady *set : environment.settings().sady)
        invocation.out << set->OID << '\t' << set->Name << '\n';
    return kSuccess;
}

int dump(Invocation &invocation)
{
    expectNoMoreArguments(invocation.args);
    CliEnvironment environment(invocation);
    for (const core::SourceFile &file : core::TypeSetSources(environment.settings().sady))
        invocation.out << "==> " << file.path << " <==\n" << file.text << '\n';
    // The switches follow the source texts as a section with the same kind of header, one line per
    // set in the order that list prints.
    invocation.out << "==> switches <==\n";
    for (const core::TTyp_sady *set : environment.settings().sady)
        invocation.out << set->OID << '\t' << set->Name << "\tlDomains=" << set->lDomains
                       << " lConstraintPK=" << set->lConstraintPK << " lConstraintFK=" << set->lConstraintFK
                       << " lConstraintCheck=" << set->lConstraintCheck << '\n';
    return kSuccess;
}

int build(Invocation &invocation)
{
    const FromTo paths = parseFromTo(invocation.args, "the sources folder");
    core::tlist_sady sets;
    // The error text is joined to the folder as a path, so a message "a.txt: bad" for the folder
    // src reads "src/a.txt: bad".
    try {
        core::ReadTypeSetSources(core::FolderReader(paths.from), sets);
    } catch (const core::SourceError &error) {
        throw std::runtime_error((fs::path(paths.from) / error.what()).string());
    }
    // Sources whose variables the program could not read at start are refused here.
    gen::FinishTypeSets(sets);
    // Writing comes last, so an exception while reading or finishing the sets leaves an earlier
    // definitions file as it was.
    core::WriteFileAtomically(paths.to, core::WriteTypeSets(sets));
    return kSuccess;
}

int extract(Invocation &invocation)
{
    const FromTo paths = parseFromTo(invocation.args, "the definitions file");
    core::tlist_sady sets;
    core::ReadTypeSetFile(paths.from, sets);
    std::error_code ec;
    // A path that does not exist passes. With the error_code overload is_empty gives false on
    // failure, so a folder that exists but cannot be listed is refused as well.
    if (fs::exists(paths.to, ec) && !fs::is_empty(paths.to, ec))
        throw std::runtime_error("the folder " + core::QuotedPath(paths.to) +
                                 " is not empty; extract into a new or empty folder");
    core::WriteSourceFiles(paths.to, core::TypeSetSources(sets));
    return kSuccess;
}

int runTypesets(Invocation &invocation)
{
    // A missing subcommand becomes an empty string, which matches no action and picks the "is
    // needed" message at the end.
    const std::string action = invocation.args.empty() ? std::string() : invocation.args.front();
    if (action == "list")
        return list(invocation);
    if (action == "dump")
        return dump(invocation);
    if (action == "build")
        return build(invocation);
    if (action == "extract")
        return extract(invocation);
    throw UsageError(action.empty() ? "a subcommand is needed" : "unknown subcommand " + action);
}

} // namespace

Command TypesetsCommand()
{
    return {
        "typesets", "list | dump | build SRC -o DFA | extract DFA -o DIR",
        "lists the type sets (OID<TAB>name), shows them in full, compiles sources into a definitions file "
        "or turns one back into sources",
        runTypesets};
}

} // namespace veltrix::cli
