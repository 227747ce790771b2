/*
 * Runs the catalog statements of the SQL Server data module over ODBC. Each statement has its own
 * query object on one shared connection, and ReverseMssqlOdbc goes from log-in to finished model.
 */
#include "reverse/dma_odbc.h"

#include "reverse/odbc_login.h"
#include "reverse/rev_error.h"

namespace veltrix::reverse {

TdmaOdbc::TdmaOdbc()
{
    // Query uses the statement's enumeration value as the index here.
    for (int i = 0; i < kStatementCount; ++i)
        m_queries.push_back(std::make_unique<TOdbcCatalogQuery>());
}

TdmaOdbc::~TdmaOdbc() = default;

void TdmaOdbc::SetConnection(TOdbcConnect *connect)
{
    for (auto &query : m_queries) {
        // Statements are deactivated before their connection changes.
        query->stmt.SetActive(false);
        query->stmt.SetOdbcconnect(connect);
    }
}

TCatalogQuery &TdmaOdbc::Query(Statement statement, const std::vector<std::string> &arguments)
{
    TOdbcCatalogQuery &query = *m_queries.at(static_cast<std::size_t>(statement));
    query.stmt.SetSQL({MssqlStatementText(statement, arguments)});
    return query;
}

void ReverseMssqlOdbc(TRevBdeMSSQL &engine, const std::string &dataSource, const std::string &user,
                      const std::string &password, const std::function<void()> &choose)
{
    try {
        // Locals are destroyed in reverse order: the engine is detached first, then the module
        // with its statements goes, and the log-in they use goes last.
        TOdbcLogin login(dataSource, user, password);
        TdmaOdbc module;
        module.SetConnection(&login.Connection());
        engine.SetDataModule(&module);
        struct Detach
        {
            TRevBdeMSSQL &engine;
            ~Detach() { engine.SetDataModule(nullptr); }
        } detach{engine};
        module.LoadCatalog(engine);
        choose();
        engine.Run();
    } catch (const ERevError &error) {
        throw ERevError("SQL Server data source " + dataSource + ": " + error.what());
    }
}

} // namespace veltrix::reverse
