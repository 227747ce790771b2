#include "reverse/dma_odbc.h"

#include "reverse/odbc_connect.h"
#include "reverse/odbc_env.h"
#include "reverse/odbc_library.h"
#include "reverse/rev_error.h"

namespace veltrix::reverse {

// A catalog query over one ODBC statement.
class TdmaOdbc::Query_ : public TCatalogQuery
{
public:
    TOdbcSTMT stmt;

    void Open() override
    {
        stmt.SetActive(true);
        stmt.Open();
    }
    bool Eof() const override { return stmt.EndOfData(); }
    void Next() override { stmt.Next(); }
    void Close() override { stmt.SetActive(false); }
    std::string AsString(const std::string &column) const override { return stmt.FieldAsText(column); }
    std::int64_t AsInteger(const std::string &column) const override { return stmt.FieldAsInteger(column); }
};

TdmaOdbc::TdmaOdbc()
{
    for (int i = 0; i < kStatementCount; ++i)
        m_queries.push_back(std::make_unique<Query_>());
}

TdmaOdbc::~TdmaOdbc() = default;

void TdmaOdbc::SetConnection(TOdbcConnect *connect)
{
    for (auto &query : m_queries) {
        query->stmt.SetActive(false);
        query->stmt.SetOdbcconnect(connect);
    }
}

TCatalogQuery &TdmaOdbc::Query(Statement statement, const std::vector<std::string> &arguments)
{
    Query_ &query = *m_queries.at(static_cast<std::size_t>(statement));
    query.stmt.SetSQL({MssqlStatementText(statement, arguments)});
    return query;
}

void ReverseMssqlOdbc(TRevBdeMSSQL &engine, const std::string &dataSource, const std::string &user,
                      const std::string &password, const std::function<void()> &choose)
{
    struct Odbc
    {
        Odbc() { LoadOdbc(); }
        ~Odbc() { UnloadOdbc(); }
    } odbc;
    TOdbcEnv env;
    TOdbcConnect connect;
    TdmaOdbc module;
    try {
        env.SetVerze(TOdbcVerze::OdbcVer3);
        env.SetActive(true);
        connect.SetOdbcEnv(&env);
        connect.SetActive(true);
        connect.SetSource(dataSource);
        connect.SetUser(user);
        connect.SetPassword(password);
        connect.Connect();
        module.SetConnection(&connect);
        engine.SetDataModule(&module);
        module.LoadCatalog(engine);
        choose();
        engine.Run();
    } catch (const ERevError &error) {
        engine.SetDataModule(nullptr);
        module.SetConnection(nullptr);
        throw ERevError("SQL Server data source " + dataSource + ": " + error.what());
    }
    engine.SetDataModule(nullptr);
    module.SetConnection(nullptr);
    connect.Disconnect();
}

} // namespace veltrix::reverse
