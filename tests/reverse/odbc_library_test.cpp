#include "reverse/odbc_comp.h"
#include "reverse/odbc_sandbox.h"

#include <gtest/gtest.h>

using namespace veltrix::reverse;
using veltrix::test::RecordingReporter;
using veltrix::test::Warnings;

namespace {

// One load, paired with its unload however the test ends.
struct Loading
{
    explicit Loading(const std::string &odbc = kOdbcLibrary,
                     const std::string &installer = kOdbcInstallerLibrary)
    {
        LoadOdbc(odbc, installer);
    }
    ~Loading() { UnloadOdbc(); }
    Loading(const Loading &) = delete;
    Loading &operator=(const Loading &) = delete;
};

class OdbcLibrary : public ::testing::Test
{
protected:
    void SetUp() override { veltrix::test::PrepareOdbcSandbox(); }

    RecordingReporter reporter;
};

TEST_F(OdbcLibrary, MissingLibrariesAreNamedAndEveryOperationFailsWithoutCallingAnEmptyEntryPoint)
{
    Loading loading("libveltrix-missing-odbc.so.2", "libveltrix-missing-odbcinst.so.2");
    EXPECT_FALSE(OdbcLoaded());
    EXPECT_EQ(Warnings(reporter), (std::vector<std::string>{"Nenactena libveltrix-missing-odbcinst.so.2",
                                                            "Nenactena libveltrix-missing-odbc.so.2"}));

    TOdbcEnv env;
    TOdbcConnect connect;
    connect.SetOdbcEnv(&env);
    TOdbcSTMT statement;
    statement.SetOdbcconnect(&connect);
    try {
        statement.SetActive(true);
        FAIL() << "activating without a driver manager succeeded";
    } catch (const EOdbcError &error) {
        EXPECT_NE(std::string(error.what()).find("libveltrix-missing-odbc.so.2 is not loaded"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(env.Active());
    EXPECT_FALSE(connect.Active());
    EXPECT_FALSE(statement.Active());
    EXPECT_THROW(env.ManageDataSources(nullptr), EOdbcError);
}

TEST_F(OdbcLibrary, WithoutLoadingEveryOperationFailsClearly)
{
    TOdbcEnv env;
    try {
        env.SetActive(true);
        FAIL() << "activating an environment without loading succeeded";
    } catch (const EOdbcError &error) {
        EXPECT_STREQ(error.what(), "ODBC - the driver manager libodbc.so.2 has not been loaded");
    }
    EXPECT_FALSE(env.Active());
}

TEST_F(OdbcLibrary, WithoutTheInstallerTheDriverManagerStillWorksAndTheSourceManagerIsReportedMissing)
{
    Loading loading(kOdbcLibrary, "libveltrix-missing-odbcinst.so.2");
    ASSERT_TRUE(OdbcLoaded());
    EXPECT_EQ(Warnings(reporter), std::vector<std::string>{"Nenactena libveltrix-missing-odbcinst.so.2"});

    TOdbcEnv env;
    env.SetActive(true);
    EXPECT_FALSE(env.DataSources().empty());
    reporter.entries.clear();
    env.ManageDataSources(nullptr);
    ASSERT_EQ(Warnings(reporter).size(), 1u);
    EXPECT_NE(Warnings(reporter)[0].find("data-source manager is not available"), std::string::npos);
    EXPECT_FALSE(env.DataSources().empty());
}

TEST_F(OdbcLibrary, LoadsNestAndAnActiveComponentKeepsTheLibraryOpenAfterTheLastUnload)
{
    TOdbcEnv env;
    {
        Loading outer;
        {
            Loading inner;
        }
        EXPECT_TRUE(OdbcLoaded());
        env.SetActive(true);
    }
    EXPECT_FALSE(OdbcLoaded());
    env.ListDataSources();
    EXPECT_FALSE(env.DataSources().empty());
    env.SetActive(false);
    EXPECT_THROW(env.SetActive(true), EOdbcError);
    EXPECT_TRUE(reporter.entries.empty());
}

} // namespace
