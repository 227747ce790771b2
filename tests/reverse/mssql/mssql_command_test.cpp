// veltrix-cli reverse mssql-odbc and oracle-odbc: what they refuse before connecting, and a data source that
// does not answer named without the password and without a model file.
#include "reverse/dma_nat.h"
#include "reverse/dmora_nat.h"
#include "reverse/rev_error.h"

#include "support/cli_scripts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace veltrix::reverse {
namespace {

// Runs the command-line program and the two native readers into failures and checks the message
// each leaves. The first test passes a table of argument lists to the program and looks at its
// exit status, its output and the model path; the other two call the readers directly with library
// names that can't serve and catch ERevError. This one password goes into all of them, by file or
// as an argument, so a single search shows whether a message repeats it.
constexpr const char *kPassword = "Mssql-pass-never-shown";

TEST(OdbcReverseCommand, FailuresNameWhatFailedAndNeverThePassword)
{
    test::TempDir dir;
    const std::string passwordFile = (dir.path() / "password").string();
    std::ofstream(passwordFile) << kPassword << "\n";
    const std::string model = (dir.path() / "out.vtx").string();
    struct Case
    {
        // The arguments after "reverse", the expected exit status and a text the error output must
        // contain. Here 2 goes with command lines that are refused as written, and 1 with those
        // that are accepted but can't reach their source.
        std::vector<std::string> args;
        int status;
        std::string named;
    } const cases[] = {
        {{"mssql-odbc", "NoSuchSource", "--user", "sa", "--password-file", passwordFile, "-o", model},
         1,
         "NoSuchSource"},
        {{"mssql-odbc", "A", "B", "-o", model}, 2, "one data source"},
        {{"mssql-odbc", "A", "--ib4", "-o", model}, 2, "--ib4"},
        {{"mssql-odbc", "A", "--placement", "entity", "-o", model}, 2, "--placement"},
        {{"mssql-odbc", "A"}, 2, "-o"},
        {{"mssql-odbcx", "A", "-o", model}, 2, "mssql-odbc"},
        {{"oracle-odbc", "NoSuchOracle", "--password-file", passwordFile, "--placement", "afterscript", "-o",
          model},
         1,
         "Oracle data source NoSuchOracle"},
        {{"oracle-odbc", "A", "B", "-o", model}, 2, "one data source"},
        {{"mssql", "127.0.0.1:1", "shop", "--user", "sa", "--password-file", passwordFile, "-o", model},
         1,
         "SQL Server 127.0.0.1:1, database shop"},
        {{"mssql", "127.0.0.1:1", "-o", model}, 2, "SERVER and a DATABASE"},
        {{"oracle-odbc", "A", "--storage-paths", "-o", model}, 2, "--storage-paths"},
        // No Oracle client is installed here: the command says which library it needs.
        {{"oracle", "//db.example:1521/ORCL", "--user", "scott", "--password-file", passwordFile, "--tables",
          "EMP", "--no-views", "-o", model},
         1,
         "Oracle //db.example:1521/ORCL: The Oracle client library libclntsh.so"},
        {{"oracle", "A", "B", "-o", model}, 2, "one connect string"},
        {{"oracle", "A", "--ib4", "-o", model}, 2, "--ib4"},
        {{"oracle", "-o", model}, 2, "a platform, a source and -o"},
    };
    for (const Case &c : cases) {
        // The type definitions come before the command name, and the case's own arguments follow
        // it.
        std::vector<std::string> args = {"--typesets", test::kDefinitions, "reverse"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::CliResult result = test::runCli(args);
        std::string trace;
        for (const std::string &arg : c.args)
            trace += arg + " ";
        // Names the failing case in the report, as all cases share the checks below. The trace
        // shows the path of the password file, not its content.
        SCOPED_TRACE(trace);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
        // Both output streams are searched, since a leak into either would count.
        EXPECT_EQ((result.out + result.err).find(kPassword), std::string::npos);
        // All cases share one model path, so a file left by one case would make the later ones
        // fail too.
        EXPECT_FALSE(std::filesystem::exists(model));
    }
}

TEST(MssqlNative, MissingClientLibraryIsNamed)
{
    TRevBdeMSSQL engine;
    try {
        ReverseMssqlNative(
            engine, "server", "shop", "sa", kPassword, [] {}, "libveltrix-no-such-sybdb.so");
        // Reached when no exception came. An exception of another type isn't caught and fails the
        // test as well.
        FAIL() << "no error";
    } catch (const ERevError &error) {
        const std::string message = error.what();
        // The message has to name both the library and the server with its database.
        EXPECT_NE(message.find("libveltrix-no-such-sybdb.so"), std::string::npos) << message;
        EXPECT_NE(message.find("SQL Server server, database shop"), std::string::npos) << message;
        EXPECT_EQ(message.find(kPassword), std::string::npos);
    }
}

TEST(OracleNative, AClientLibraryMissingOrIncompleteIsNamed)
{
    // The libraries are candidates for one client. When none loads, the first name is expected in
    // the message; when the second loads but lacks the entry point, the second name is.
    const struct
    {
        std::vector<std::string> libraries;
        std::string named;
    } cases[] = {
        {{"libveltrix-no-such-clntsh.so", "libveltrix-no-such-clntsh2.so"},
         "Oracle ORCL: The Oracle client library libveltrix-no-such-clntsh.so (Oracle Instant Client) is not "
         "installed"},
        // The C library loads but is no Oracle client.
        {{"libveltrix-no-such-clntsh.so", "libc.so.6"},
         "The Oracle client library libc.so.6 has no OCIEnvNlsCreate"},
    };
    for (const auto &c : cases) {
        TRevOra engine;
        bool chosen = false;
        try {
            ReverseOracleNative(
                engine, "ORCL", "scott", kPassword, [&] { chosen = true; }, c.libraries);
            // Unlike FAIL, ADD_FAILURE doesn't leave the function, so the remaining case still
            // runs.
            ADD_FAILURE() << "no error";
        } catch (const ERevError &error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            EXPECT_EQ(message.find(kPassword), std::string::npos);
        }
        // The callback must not have run, because both failures come before there is a catalog to
        // choose tables from.
        EXPECT_FALSE(chosen);
    }
}

} // namespace
} // namespace veltrix::reverse
