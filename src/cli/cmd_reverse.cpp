// veltrix-cli reverse: a model built from a database's catalog, as the reverse-engineering
// windows build it.
#include "cli/cli_environment.h"

#include "core/model_file.h"
#include "core/text.h"
#include "reverse/dma_nat.h"
#include "reverse/dma_odbc.h"
#include "reverse/dminterb.h"
#include "reverse/dmora_nat.h"
#include "reverse/dmora_odbc.h"
#include "reverse/dmpg.h"
#include "reverse/interbase_types.h"
#include "reverse/mysql_reader.h"
#include "reverse/postgres_types.h"
#include "reverse/rev_model.h"
#include "reverse/revbde.h"
#include "reverse/sqlite_reader.h"

#include <algorithm>
#include <fstream>
#include <ostream>

namespace veltrix::cli {

namespace {

// One set of arguments for all the platforms. The parser refuses a number of options that do not
// fit the platform, and runReverse copies the rest into the options of the engine it picks.
struct ReverseArguments
{
    std::string platform;
    // What the entries mean depends on the platform: several directories for paradox, server and
    // database for mssql and mysql, one source for the others.
    std::vector<std::string> sources;
    std::string user; // SYSDBA on firebird when not given
    std::string passwordFile;
    std::string socket;
    // Empty when --tables is not given, which the chooseTables functions take as no restriction.
    std::vector<std::string> tables;
    std::string output;
    bool ib4 = false;
    bool storagePaths = false;
    // Despite the type, the trigger, procedure, view and placement switches in here also feed the
    // SQL Server, Oracle, PostgreSQL, SQLite and MySQL readers, as far as these have such an
    // option.
    reverse::TInterbOptions interbase;
    bool indexes = true;
    // perEntity has a value whether or not --placement was given, so the option's presence is
    // noted apart, for the platforms that refuse it.
    bool placementGiven = false;
    std::string schema; // postgres: public when not given
};

// The SQL Server and Oracle type sets.
constexpr std::uint16_t kMssqlSet = 60;
constexpr std::uint16_t kOracleSet = 30;

// Works in three steps: the options with values are taken out of the list, the loop sorts the rest
// into flags, platform and sources, and the checks at the end judge the combination. Those checks
// need the platform, which may stand after the options, so they cannot run earlier.
ReverseArguments parseReverseArguments(std::vector<std::string> args)
{
    ReverseArguments parsed;
    parsed.output = TakeOutputOption(args);
    if (auto user = TakeOption(args, "--user", "a user name"))
        parsed.user = *user;
    parsed.passwordFile = TakeOption(args, "--password-file", "a file name").value_or(std::string());
    parsed.socket = TakeOption(args, "--socket", "a socket path").value_or(std::string());
    if (auto tables = TakeOption(args, "--tables", "a list of tables"))
        parsed.tables = core::SplitAt(*tables, ',');
    parsed.schema = TakeOption(args, "--schema", "a schema name").value_or(std::string());
    if (auto placement = TakeOption(args, "--placement", "entity or afterscript")) {
        if (*placement != "entity" && *placement != "afterscript")
            throw UsageError("--placement takes entity or afterscript");
        parsed.interbase.perEntity = *placement == "entity";
        parsed.placementGiven = true;
    }
    // The options with values and their values are gone by now, so an argument without a dash is
    // the platform if it is the first, else a source.
    for (const std::string &arg : args) {
        if (arg == "--no-indexes")
            parsed.indexes = false;
        else if (arg == "--no-triggers")
            parsed.interbase.triggers = false;
        else if (arg == "--no-procedures")
            parsed.interbase.procedures = false;
        else if (arg == "--no-views")
            parsed.interbase.views = false;
        else if (arg == "--ib4")
            parsed.ib4 = true;
        else if (arg == "--storage-paths")
            parsed.storagePaths = true;
        else if (arg.starts_with("-") && arg.size() > 1)
            throw UsageError("unknown option " + arg);
        else if (parsed.platform.empty())
            parsed.platform = arg;
        else
            parsed.sources.push_back(arg);
    }
    // Copied after the loop, when --no-indexes has been seen. Firebird gets its options as the
    // interbase member whole, the other platforms read indexes directly.
    parsed.interbase.indexes = parsed.indexes;
    // Tested on what the user typed; the default schema is filled in further down, for postgres
    // alone.
    if (!parsed.schema.empty() && parsed.platform != "postgres")
        throw UsageError("--schema is for postgres");
    if (parsed.platform.empty() || parsed.sources.empty() || parsed.output.empty())
        throw UsageError("a platform, a source and -o are needed");
    if (!parsed.socket.empty() && parsed.platform != "mysql")
        throw UsageError("--socket is for mysql");
    if (parsed.platform == "firebird") {
        if (parsed.sources.size() != 1)
            throw UsageError("firebird reads one database");
        if (parsed.storagePaths)
            throw UsageError("--storage-paths is for paradox");
        // Filled in here and not in the field's initialiser, because the other platforms must see
        // an empty user when none is given.
        if (parsed.user.empty())
            parsed.user = "SYSDBA";
    } else if (parsed.platform == "paradox") {
        if (!parsed.tables.empty() || !parsed.passwordFile.empty() || parsed.ib4)
            throw UsageError("paradox takes directories, --no-indexes and --storage-paths only");
    } else if (parsed.platform == "mssql-odbc") {
        if (parsed.sources.size() != 1)
            throw UsageError("mssql-odbc reads one data source");
        // Asks whether --placement was given, not what it says, so even a value equal to the
        // default is refused.
        if (parsed.ib4 || parsed.storagePaths || parsed.placementGiven)
            throw UsageError("mssql-odbc takes no --ib4, --storage-paths or --placement");
    } else if (parsed.platform == "mssql") {
        // The order counts: runReverse takes the first as the server and the last as the database.
        if (parsed.sources.size() != 2)
            throw UsageError("mssql reads a SERVER and a DATABASE");
        if (parsed.ib4 || parsed.storagePaths || parsed.placementGiven)
            throw UsageError("mssql takes no --ib4, --storage-paths or --placement");
    } else if (parsed.platform == "oracle-odbc" || parsed.platform == "oracle") {
        if (parsed.sources.size() != 1)
            throw UsageError(parsed.platform == "oracle" ? "oracle reads one connect string"
                                                         : "oracle-odbc reads one data source");
        if (parsed.ib4 || parsed.storagePaths)
            throw UsageError(parsed.platform + " takes no --ib4 or --storage-paths");
    } else if (parsed.platform == "postgres") {
        if (parsed.sources.size() != 1)
            throw UsageError("postgres reads one connection string");
        if (parsed.ib4 || parsed.storagePaths)
            throw UsageError("postgres takes no --ib4 or --storage-paths");
        if (parsed.schema.empty())
            parsed.schema = "public";
    } else if (parsed.platform == "sqlite") {
        if (parsed.sources.size() != 1)
            throw UsageError("sqlite reads one database file");
        if (parsed.ib4 || parsed.storagePaths || !parsed.user.empty() || !parsed.passwordFile.empty())
            throw UsageError("sqlite takes no --ib4, --storage-paths, --user or --password-file");
    } else if (parsed.platform == "mysql") {
        if (parsed.sources.size() != 2)
            throw UsageError("mysql reads a HOST[:PORT] and a DATABASE");
        if (parsed.ib4 || parsed.storagePaths)
            throw UsageError("mysql takes no --ib4 or --storage-paths");
    } else {
        // Reached by a misspelled platform, so that the last branch of runReverse is left with
        // paradox alone.
        throw UsageError(
            "unknown platform " + parsed.platform +
            " (firebird, paradox, sqlite, mysql, postgres, mssql, mssql-odbc, oracle or oracle-odbc)");
    }
    return parsed;
}

// The first line of the file; the password is never shown.
std::string readPassword(const std::string &file)
{
    // Binary mode hands over the bytes as they are, so the carriage return of a line ended the
    // Windows way is removed by hand below. Blanks are kept as part of the password, and an empty
    // file gives an empty password.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw CommandFailed("cannot read the password file " + file);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Leaves out the tables that are not named; a name that is no table is an error.
void chooseTables(reverse::tRevInterb &engine, const std::vector<std::string> &names,
                  const std::string &database)
{
    // Without names the tables keep the Chosen flags they came with.
    if (names.empty())
        return;
    // All the names are checked before a flag is changed, so a wrong name fails with the selection
    // untouched.
    for (const std::string &name : names) {
        bool found = false;
        for (const reverse::tRelations &table : engine.Relations)
            found = found || reverse::SameName(table.RelationName, name);
        if (!found)
            throw CommandFailed("no table " + name + " in " + database);
    }
    for (reverse::tRelations &table : engine.Relations) {
        // Cleared first, because the loop below can only switch the flag on; a table chosen
        // earlier but not named would stay in.
        table.Chosen = false;
        for (const std::string &name : names)
            table.Chosen = table.Chosen || reverse::SameName(table.RelationName, name);
    }
}

// The user tables, or those named; a name that is no user table is an error.
void chooseTables(reverse::TRevBdeMSSQL &engine, const std::vector<std::string> &names,
                  const std::string &dataSource)
{
    // Marks the tables that may be taken at all. The steps below only narrow that set, so this
    // call must come first.
    engine.ChooseAllTables();
    if (names.empty())
        return;
    for (const std::string &name : names) {
        bool found = false;
        // A table that ChooseAllTables left out does not count as found, so naming it gives the
        // same error as a name that does not exist.
        for (const reverse::tSpTable &table : engine.SpTables)
            found = found || (table.Chosen && reverse::SameName(table.Name, name));
        if (!found)
            throw CommandFailed("no table " + name + " in " + dataSource);
    }
    for (reverse::tSpTable &table : engine.SpTables) {
        const bool wanted = std::any_of(names.begin(), names.end(), [&](const std::string &name) {
            return reverse::SameName(table.Name, name);
        });
        // Keeps the earlier mark as a condition: a table left out by ChooseAllTables cannot come
        // back in by sharing a name with a wanted one.
        table.Chosen = table.Chosen && wanted;
    }
}

// Every table, or those named by name or as OWNER.TABLE; a name that is no table is an error.
void chooseTables(reverse::TRevOra &engine, const std::vector<std::string> &names,
                  const std::string &dataSource)
{
    if (names.empty())
        return;
    // With the owner HR and the table JOBS both "JOBS" and "HR.JOBS" match. The bare name takes
    // the tables of that name from all the owners in the list, the longer form just the one.
    const auto named = [](const reverse::TAllTable &table, const std::string &name) {
        return reverse::SameName(table.TableName, name) ||
               reverse::SameName(table.Owner + "." + table.TableName, name);
    };
    for (const std::string &name : names) {
        bool found = false;
        for (const reverse::TAllTable &table : engine.AllTables)
            found = found || named(table, name);
        if (!found)
            throw CommandFailed("no table " + name + " in " + dataSource);
    }
    // Overwrites the flag of each table, so an earlier selection does not survive once names are
    // given.
    for (reverse::TAllTable &table : engine.AllTables)
        table.Chosen = std::any_of(names.begin(), names.end(),
                                   [&](const std::string &name) { return named(table, name); });
}

// Every table, or those named; a name that is no table of the schema is an error.
void chooseTables(reverse::TRevPg &engine, const std::vector<std::string> &names, const std::string &schema)
{
    if (names.empty())
        return;
    for (const std::string &name : names) {
        bool found = false;
        // Compared exactly, unlike the other platforms, which go through SameName: PostgreSQL can
        // hold Orders and orders as two tables, so letter case must match.
        for (const reverse::tPgClass &table : engine.Classes)
            found = found || table.Name == name;
        if (!found)
            throw CommandFailed("no table " + name + " in schema " + schema);
    }
    for (reverse::tPgClass &table : engine.Classes)
        table.Chosen = std::find(names.begin(), names.end(), table.Name) != names.end();
}

// HOST, HOST:PORT or [IPV6]:PORT; the port defaults to the reader's.
void splitServer(const std::string &server, reverse::TDirectTarget &target, int defaultPort)
{
    // Without brackets or a colon the whole text is the host and port stays empty, which selects
    // the default.
    std::string host = server;
    std::string port;
    if (server.starts_with("[")) {
        const auto close = server.find(']');
        if (close == std::string::npos)
            throw UsageError("the server " + server + " lacks its closing ]");
        // For "[::1]:3307" the bracket closes at 4, so the host is the three characters "::1" and
        // the port text starts at 6. After the bracket there may be nothing or a colon.
        host = server.substr(1, close - 1);
        if (close + 1 < server.size()) {
            if (server[close + 1] != ':')
                throw UsageError("the server " + server + " is not HOST[:PORT]");
            port = server.substr(close + 2);
        }
    } else if (const auto colon = server.rfind(':'); colon != std::string::npos) {
        // "db:3307" splits at 2 into "db" and "3307". The last colon starts the port, which is why
        // an IPv6 address has to stand in brackets.
        host = server.substr(0, colon);
        port = server.substr(colon + 1);
    }
    target.host = host;
    target.port = defaultPort;
    // A server ending in its colon, such as "db:", has an empty port and keeps the default set
    // above.
    if (!port.empty()) {
        const auto value = core::ParseDecimal(port);
        if (!value || *value < 1 || *value > 65535)
            throw UsageError("the port of " + server + " is not a number from 1 to 65535");
        target.port = *value;
    }
}

// Every table, or those named; a name that is no table is an error.
void chooseTables(reverse::TDirectReader &reader, const std::vector<std::string> &names,
                  const std::string &source)
{
    if (names.empty())
        return;
    for (const std::string &name : names) {
        bool found = false;
        // This reader shows its tables by index, so names are compared through TableName and the
        // choice is written back with Choose. The index must mean the same table in both loops.
        for (int i = 0; i < reader.TableCount(); ++i)
            found = found || reverse::SameName(reader.TableName(i), name);
        if (!found)
            throw CommandFailed("no table " + name + " in " + source);
    }
    for (int i = 0; i < reader.TableCount(); ++i)
        reader.Choose(i, std::any_of(names.begin(), names.end(), [&](const std::string &name) {
                          return reverse::SameName(reader.TableName(i), name);
                      }));
}

// Picks the engine for the platform, lets it fill the new model from the catalog and saves the
// model at the end. The branches differ in when the table list becomes available, and so in where
// the tables are chosen; each gives the model its type set before the run that fills it.
int runReverse(Invocation &invocation)
{
    const ReverseArguments args = parseReverseArguments(invocation.args);
    CliEnvironment environment(invocation);
    core::tprojekt project;
    // Writes the engine's progress lines to the command's output. It holds the invocation by
    // reference, which outlives the engines below.
    const auto log = [&](const reverse::TRevEngine &, const std::string &line) {
        invocation.out << line << '\n';
    };
    try {
        if (args.platform == "firebird") {
            // Declared before the engine, so it is destroyed after it.
            reverse::TDmInterbFb module;
            reverse::tRevInterb engine;
            engine.OnProgress = log;
            const std::string password =
                args.passwordFile.empty() ? std::string() : readPassword(args.passwordFile);
            // Has to come before the choice of tables, which works on the relations read here. The
            // run that fills the model follows once type set, options and project are in place.
            reverse::ReadInterbaseCatalog(module, engine, args.sources.front(), args.user, password);
            chooseTables(engine, args.tables, args.sources.front());
            project.InitNewModel(args.ib4 ? reverse::kInterbase4Set : reverse::kFirebirdSet);
            engine.Options = args.interbase;
            engine.SetProject(&project);
            engine.Run();
        } else if (args.platform == "mssql-odbc" || args.platform == "mssql") {
            reverse::TRevBdeMSSQL engine;
            engine.OnProgress = log;
            // The values are matched to the fields by position: triggers, procedures, indexes,
            // views. Oracle and PostgreSQL below use other orders, and as all are bool a swapped
            // pair would compile without complaint.
            engine.Options = {args.interbase.triggers, args.interbase.procedures, args.indexes,
                              args.interbase.views};
            const std::string password =
                args.passwordFile.empty() ? std::string() : readPassword(args.passwordFile);
            project.InitNewModel(kMssqlSet);
            engine.SetProject(&project);
            const std::string &source = args.sources.front();
            // Passed on as a callback because the engine has no tables yet at this point; they are
            // read inside the Reverse call. It refers to the engine, the arguments and the source
            // by reference, all of which live through that call.
            const auto choose = [&] { chooseTables(engine, args.tables, source); };
            if (args.platform == "mssql")
                reverse::ReverseMssqlNative(engine, source, args.sources.back(), args.user, password, choose);
            else
                reverse::ReverseMssqlOdbc(engine, source, args.user, password, choose);
        } else if (args.platform == "oracle-odbc" || args.platform == "oracle") {
            reverse::TRevOra engine;
            engine.OnProgress = log;
            // Here the views come before the indexes, and the placement is the fifth value.
            engine.Options = {args.interbase.triggers, args.interbase.procedures, args.interbase.views,
                              args.indexes, args.interbase.perEntity};
            const std::string password =
                args.passwordFile.empty() ? std::string() : readPassword(args.passwordFile);
            project.InitNewModel(kOracleSet);
            engine.SetProject(&project);
            const std::string &source = args.sources.front();
            const auto choose = [&] { chooseTables(engine, args.tables, source); };
            if (args.platform == "oracle")
                reverse::ReverseOracleNative(engine, source, args.user, password, choose);
            else
                reverse::ReverseOracleOdbc(engine, source, args.user, password, choose);
        } else if (args.platform == "postgres") {
            reverse::TRevPg engine;
            engine.OnProgress = log;
            // In this engine the indexes come first, then triggers, procedures, views and
            // placement.
            engine.Options = {args.indexes, args.interbase.triggers, args.interbase.procedures,
                              args.interbase.views, args.interbase.perEntity};
            const std::string password =
                args.passwordFile.empty() ? std::string() : readPassword(args.passwordFile);
            project.InitNewModel(reverse::kPostgresSet);
            engine.SetProject(&project);
            // The schema goes to the reader and also into the callback, where it names the place
            // searched when a table is not found.
            reverse::ReversePostgres(engine, args.sources.front(), args.user, password, args.schema,
                                     [&] { chooseTables(engine, args.tables, args.schema); });
        } else if (args.platform == "sqlite" || args.platform == "mysql") {
            // Both platforms run through the common base: the branches below create the reader and
            // fill in the target, and the steps after them are shared.
            std::unique_ptr<reverse::TDirectCatalogReader> reader;
            reverse::TDirectTarget target;
            std::string source;
            if (args.platform == "sqlite") {
                reader = std::make_unique<reverse::TSqliteReader>();
                target.file = args.sources.front();
                source = args.sources.front();
            } else {
                reader = std::make_unique<reverse::TMysqlReader>();
                // The port comes from the reader just created, so that line has to stand first. A
                // malformed server raises UsageError from here and ends with status 2, before any
                // connection is tried.
                splitServer(args.sources.front(), target, reader->DefaultPort());
                target.database = args.sources.back();
                target.socket = args.socket;
                target.user = args.user;
                target.password = args.passwordFile.empty() ? std::string() : readPassword(args.passwordFile);
                source = reverse::TMysqlReader::ServerName(target);
            }
            reader->OnProgress = [&](const std::string &line) { invocation.out << line << '\n'; };
            // The log-in precedes the choice, which needs the list of tables, and a wrong table
            // name stops the command before the model is set up.
            reader->LogIn(target);
            chooseTables(*reader, args.tables, source);
            project.InitNewModel(reader->TypeSet());
            reverse::TDirectOptions options;
            options.indexes = args.indexes;
            options.triggers = args.interbase.triggers;
            options.procedures = args.interbase.procedures;
            options.views = args.interbase.views;
            options.perEntity = args.interbase.perEntity;
            reader->Run(project, options);
        } else {
            // Paradox, the one platform left after the parser's checks. It reads all the given
            // directories into one model and has no choice of tables, as --tables was refused.
            reverse::TRevBde reader;
            reader.OnProgress = log;
            reader.Directories = args.sources;
            reader.Options.indexes = args.indexes;
            reader.Options.storagePaths = args.storagePaths;
            project.InitNewModel(reverse::kParadoxSet);
            reader.SetProject(&project);
            reader.Run();
        }
    } catch (const reverse::ERevError &error) {
        // Gives the engines' errors the form the other commands use. CommandFailed from
        // chooseTables or readPassword and UsageError from splitServer are not meant for this
        // handler and go on to the caller with their own status.
        throw CommandFailed(error.what());
    }
    // Reached when the catalog has been read to the end, so a failed log-in, a wrong table name or
    // a broken read leaves an existing output file untouched.
    try {
        core::SaveToFile(project, args.output);
    } catch (const core::ModelFileError &error) {
        throw CommandFailed(error.what());
    }
    return kSuccess;
}

} // namespace

Command ReverseCommand()
{
    return {
        "reverse",
        "PLATFORM SOURCE... [--user U] [--password-file F] [--socket PATH] [--ib4] [--tables A,B] "
        "[--no-indexes] "
        "[--no-triggers] [--no-procedures] [--no-views] [--placement entity|afterscript] [--storage-paths] "
        "[--schema S] -o MODEL",
        "builds a model from a database's catalog: firebird DATABASE (InterBase 6 / Firebird, or "
        "InterBase 4 with --ib4), paradox DIRECTORY..., sqlite FILE, mysql HOST[:PORT] DATABASE (MariaDB or "
        "MySQL, --socket for a local socket), postgres CONNINFO (a libpq connection string or URI; --schema, "
        "public by default), mssql SERVER DATABASE (SQL Server through FreeTDS), "
        "oracle CONNECT (an Oracle connect string, through the Oracle client library), "
        "mssql-odbc DSN or oracle-odbc DSN (through an ODBC data source); the log goes to standard output",
        runReverse};
}

} // namespace veltrix::cli
