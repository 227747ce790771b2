/*
 * Runs the dictionary statements through the Oracle client library inside one read-only
 * transaction, so all lists show the same moment of the database. Query hands out one shared row
 * source, so a statement must be read to its end before the next is asked for.
 */
#include "reverse/dmora_nat.h"

namespace veltrix::reverse {

TDmOraNat::TDmOraNat(const std::vector<std::string> &libraries) : m_client(libraries)
{
    m_query.server = "Oracle";
}

void TDmOraNat::Open(const std::string &connect, const std::string &user, const std::string &password)
{
    m_client.Logon(connect, user, password);
    try {
        m_client.StartReadOnlyTransaction();
    } catch (...) {
        // Undoes the logon when the transaction cannot start, so Open leaves either a ready
        // session or none.
        m_client.Logoff();
        throw;
    }
}

void TDmOraNat::Close() noexcept
{
    m_client.Logoff();
}

void TDmOraNat::Commit()
{
    m_client.Commit();
}

TCatalogQuery &TDmOraNat::Query(Statement statement)
{
    const std::string sql = StatementText(statement);
    // The text is captured by value because the function is run after this call has returned.
    m_query.run = [this, sql](TRowsQuery &query) { m_client.Run(sql, query); };
    return m_query;
}

void ReverseOracleNative(TRevOra &engine, const std::string &connect, const std::string &user,
                         const std::string &password, const std::function<void()> &choose,
                         const std::vector<std::string> &libraries)
{
    try {
        {
            TDmOraNat module(libraries);
            module.OnProgress = engine.OnProgress;
            module.Open(connect, user, password);
            engine.Clear();
            module.LoadTables(engine);
            module.LoadRest(engine);
            module.Commit();
        }
        choose();
        engine.Run();
    } catch (const ERevError &error) {
        throw ERevError("Oracle " + connect + ": " + error.what());
    }
}

} // namespace veltrix::reverse
