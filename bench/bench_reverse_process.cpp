// Reverse engineering of a 1,000-table database as a whole process, beside the database's own
// schema dump of the same database: `veltrix-cli reverse postgres` against `pg_dump -s` on a private
// PostgreSQL cluster, and `veltrix-cli reverse firebird` against `isql-fb -x` on an embedded
// Firebird file. The database is the generation benchmark's model, generated and applied once
// (Firebird only when VELTRIX_BENCH_FIREBIRD=1: its DDL takes minutes to apply). The counter
// child_cpu_ms is the child process's own processor time (user and system); the wall time is the
// benchmark's real time.
#include "generation_model.h"

#include "core/model_file.h"
#include "support/local_server.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

namespace fs = std::filesystem;
using veltrix::test::RunCommand;
using veltrix::test::shellQuote;

const std::string kCli = std::string(VELTRIX_BIN_DIR) + "/veltrix-cli";
const std::string kDefinitions = std::string(VELTRIX_BIN_DIR) + "/trivane.dfa";

// Runs a program with its output thrown away; answers its exit status (-1 when it did not end)
// and adds its processor time to cpuSeconds.
int run(const std::vector<std::string> &args, double &cpuSeconds)
{
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status))
        return -1;
    cpuSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WEXITSTATUS(status);
}

void mustRun(const std::string &command)
{
    const auto result = RunCommand(command);
    if (result.status != 0)
        throw std::runtime_error(command + ":\n" + result.output.substr(0, 4000));
}

// The model saved on set 80, and the generation switches that build everything with every rule
// declared.
struct Scripts
{
    Scripts()
    {
        Model model;
        // A text column's check in words both engines take (Firebird would compare text with 0).
        for (TAtribut *column : model.project.attributes)
            if (!column->AtrCheck.empty())
                column->AtrCheck = "%colname% <> ''";
        // Domain checks name the value by its placeholder, so that a column may carry them too.
        for (TDict_item *domain : model.project.dictionary)
            domain->DictCheck = "%value% >= 0";
        // Two relations between one pair of tables migrate the same key twice: the second copy
        // gets a column name of its own.
        for (const TEntita *table : model.project.entities) {
            std::set<std::string> names;
            for (TAtribut *column : model.project.attributes)
                if (column->oidEnt == table->OID && !names.insert(column->AtrColName).second)
                    column->AtrColName += "_" + std::to_string(column->OID);
        }
        SaveToFile(model.project, model80.string());
        std::ofstream(ini) << "[desktop]\n";
    }
    ~Scripts() { fs::remove_all(folder); }

    std::string generate(const fs::path &model, const fs::path &script) const
    {
        std::string command = shellQuote(kCli) + " --settings " + shellQuote(ini.string()) + " --typesets " +
                              shellQuote(kDefinitions) + " generate " + shellQuote(model.string()) + " -o " +
                              shellQuote(script.string());
        for (const char *on : {"LDOMAINGENER", "LTABLEGENER", "LPKGENER", "LINDEXGENER", "LREFINTEGGENER",
                               "LPKASCONSTRAINT", "LFKASCONSTRAINT", "LPARUPDRESTDEKL", "LPARUPDCASCDEKL",
                               "LPARUPDSETNULLDEKL", "LPARDELRESTDEKL", "LPARDELCASCDEKL",
                               "LPARDELSETNULLDEKL", "LCHILDINSRESTDEKL", "LCHILDUPDRESTDEKL"})
            command += std::string(" --set ") + on + "=1";
        mustRun(command);
        return script.string();
    }

    const fs::path folder = veltrix::test::MakeTempDir("veltrix-bench-reverse-");
    const fs::path ini = folder / "veltrix.ini";
    const fs::path model80 = folder / "model-80.vtx";
};

Scripts &scripts()
{
    static Scripts made;
    return made;
}

// A private cluster on loopback holding the model on the PostgreSQL set, in database "bench".
struct Postgres
{
    Postgres()
    {
        Scripts &s = scripts();
        const fs::path model90 = s.folder / "model-90.vtx";
        mustRun(shellQuote(kCli) + " --settings " + shellQuote(s.ini.string()) + " --typesets " +
                shellQuote(kDefinitions) + " convert " + shellQuote(s.model80.string()) + " --to 90 -o " +
                shellQuote(model90.string()) + " --keep-indexes --keep-ri");
        const std::string script = s.generate(model90, s.folder / "build-90.sql");
        dir = veltrix::test::MakeTempDir("veltrix-bench-pg-");
        port = veltrix::test::FreeLoopbackPort();
        mustRun(shellQuote(VELTRIX_PG_CLUSTER_SCRIPT) + " start " + shellQuote(dir) + " " +
                std::to_string(port) + " veltrix");
        try {
            const std::string psql =
                "psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p " + std::to_string(port) + " -U veltrix";
            mustRun(psql + " -d postgres -c 'CREATE DATABASE bench'");
            // One transaction: the script begins and commits its own.
            mustRun(psql + " -d bench -f " + shellQuote(script));
        } catch (...) {
            stop();
            throw;
        }
    }
    ~Postgres() { stop(); }
    void stop()
    {
        RunCommand(shellQuote(VELTRIX_PG_CLUSTER_SCRIPT) + " stop " + shellQuote(dir));
        fs::remove_all(dir);
    }
    std::string connInfo() const
    {
        return "host=127.0.0.1 port=" + std::to_string(port) + " user=veltrix dbname=bench";
    }

    std::string dir;
    int port = 0;
};

Postgres &postgres()
{
    static Postgres cluster;
    return cluster;
}

// The model on the Firebird set in an embedded database file, its DDL applied in one isql run and
// one transaction.
struct Firebird
{
    Firebird()
    {
        Scripts &s = scripts();
        const std::string script = s.generate(s.model80, s.folder / "build-80.sql");
        ::setenv("FIREBIRD_LOCK", (s.folder / "fb-lock").c_str(), 0);
        const fs::path wrapper = s.folder / "create-80.sql";
        std::ofstream(wrapper) << "SET SQL DIALECT 3;\nCREATE DATABASE '" << file.string()
                               << "' USER 'SYSDBA' PAGE_SIZE 8192;\nSET AUTODDL OFF;\nINPUT '" << script
                               << "';\nCOMMIT;\n";
        mustRun("isql-fb -q -b -ch UTF8 -user SYSDBA -i " + shellQuote(wrapper.string()));
    }
    const fs::path file = scripts().folder / "bench.fdb";
};

Firebird &firebird()
{
    static Firebird database;
    return database;
}

// Runs the program once per iteration and reports its own processor time.
void timeProcess(benchmark::State &state, const std::vector<std::string> &args)
{
    double cpu = 0;
    for (auto _ : state)
        if (run(args, cpu) != 0) {
            state.SkipWithError((args.front() + " failed").c_str());
            return;
        }
    state.counters["child_cpu_ms"] = cpu * 1000.0 / static_cast<double>(state.iterations());
}

std::vector<std::string> reverseCommand(const std::vector<std::string> &source, const std::string &model)
{
    const Scripts &s = scripts();
    std::vector<std::string> args = {kCli,         "--settings", s.ini.string(),
                                     "--typesets", kDefinitions, "reverse"};
    args.insert(args.end(), source.begin(), source.end());
    args.insert(args.end(), {"-o", (s.folder / model).string()});
    return args;
}

void ReversePostgresProcess(benchmark::State &state)
{
    timeProcess(state, reverseCommand({"postgres", postgres().connInfo()}, "reversed-pg.vtx"));
}

void PgDumpSchemaProcess(benchmark::State &state)
{
    timeProcess(state, {"pg_dump", "-s", "-h", "127.0.0.1", "-p", std::to_string(postgres().port), "-U",
                        "veltrix", "-f", (scripts().folder / "dump.sql").string(), "bench"});
}

// The Firebird database takes minutes to build: only when asked for.
bool firebirdWanted(benchmark::State &state)
{
    const char *wanted = std::getenv("VELTRIX_BENCH_FIREBIRD");
    if (wanted && std::string(wanted) == "1")
        return true;
    state.SkipWithError("set VELTRIX_BENCH_FIREBIRD=1 to build the Firebird database");
    return false;
}

void ReverseFirebirdProcess(benchmark::State &state)
{
    if (firebirdWanted(state))
        timeProcess(state, reverseCommand({"firebird", firebird().file.string()}, "reversed-fb.vtx"));
}

void IsqlExtractProcess(benchmark::State &state)
{
    if (firebirdWanted(state))
        timeProcess(state, {"isql-fb", "-x", "-user", "SYSDBA", "-o",
                            (scripts().folder / "extract.sql").string(), firebird().file.string()});
}

} // namespace

BENCHMARK(PgDumpSchemaProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(ReversePostgresProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(IsqlExtractProcess)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(ReverseFirebirdProcess)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
