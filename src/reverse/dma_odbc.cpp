#include "reverse/dma_odbc.h"

#include "reverse/odbc_connect.h"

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

} // namespace veltrix::reverse
