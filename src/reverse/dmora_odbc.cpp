/*
 * Runs the dictionary statements over ODBC with one query object for each Statement, all on the
 * connection given to SetConnection, which must come before any load.
 */
#include "reverse/dmora_odbc.h"

#include "reverse/odbc_login.h"
#include "reverse/rev_error.h"

namespace veltrix::reverse {

TDmOraOdbc::TDmOraOdbc()
{
    for (int i = 0; i < kStatementCount; ++i) {
        m_queries.push_back(std::make_unique<TOdbcCatalogQuery>());
        m_queries.back()->stmt.SetSQL({StatementText(static_cast<Statement>(i))});
    }
}

void TDmOraOdbc::SetConnection(TOdbcConnect *connect)
{
    for (auto &query : m_queries) {
        // Closes a statement before its connection is exchanged, so no open result is left on the
        // old one.
        query->stmt.SetActive(false);
        query->stmt.SetOdbcconnect(connect);
    }
}

TCatalogQuery &TDmOraOdbc::Query(Statement statement)
{
    return *m_queries.at(static_cast<std::size_t>(statement));
}

void ReverseOracleOdbc(TRevOra &engine, const std::string &dataSource, const std::string &user,
                       const std::string &password, const std::function<void()> &choose)
{
    try {
        {
            // Declared before the module and so destroyed after it: the statements go while their
            // connection still exists. Both are gone before choose() runs.
            TOdbcLogin login(dataSource, user, password);
            TDmOraOdbc module;
            module.OnProgress = engine.OnProgress;
            module.SetConnection(&login.Connection());
            engine.Clear();
            module.LoadTables(engine);
            module.LoadRest(engine);
        }
        choose();
        engine.Run();
    } catch (const ERevError &error) {
        throw ERevError("Oracle data source " + dataSource + ": " + error.what());
    }
}

} // namespace veltrix::reverse
