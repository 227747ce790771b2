#pragma once

// The SQL Server data module on the program's ODBC components: every statement runs on the
// connection the window hands over.

#include "reverse/dma.h"
#include "reverse/odbc_stmt.h"

#include <memory>

namespace veltrix::reverse {

class TOdbcConnect;

class TdmaOdbc : public Tdma
{
public:
    TdmaOdbc();
    ~TdmaOdbc() override;
    // Puts the connection on all nine statements; not owned.
    void SetConnection(TOdbcConnect *connect);

protected:
    TCatalogQuery &Query(Statement statement, const std::vector<std::string> &arguments) override;

private:
    class Query_;
    std::vector<std::unique_ptr<Query_>> m_queries;
};

} // namespace veltrix::reverse
