#pragma once

// The SQL Server data module on the program's ODBC components: every statement runs on the
// connection the window hands over.

#include "reverse/dma.h"
#include "reverse/odbc_catalog_query.h"

#include <functional>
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
    std::vector<std::unique_ptr<TOdbcCatalogQuery>> m_queries;
};

// Connects to the data source, loads the catalog, lets choose() pick the tables, builds the model
// into the engine's project and disconnects in every case. Errors name the data source.
void ReverseMssqlOdbc(TRevBdeMSSQL &engine, const std::string &dataSource, const std::string &user,
                      const std::string &password, const std::function<void()> &choose);

} // namespace veltrix::reverse
