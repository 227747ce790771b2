#pragma once

// The Oracle data module on the program's ODBC components.

#include "reverse/dmora.h"
#include "reverse/odbc_catalog_query.h"

#include <functional>
#include <memory>
#include <vector>

namespace veltrix::reverse {

class TOdbcConnect;

class TDmOraOdbc : public TDmOra
{
public:
    TDmOraOdbc();
    // Puts the connection on all eleven statements; not owned.
    void SetConnection(TOdbcConnect *connect);

protected:
    TCatalogQuery &Query(Statement statement) override;

private:
    std::vector<std::unique_ptr<TOdbcCatalogQuery>> m_queries;
};

// Connects to the data source, reads the dictionary, disconnects, lets choose() pick the tables
// and builds the model into the engine's project. Errors name the data source.
void ReverseOracleOdbc(TRevOra &engine, const std::string &dataSource, const std::string &user,
                       const std::string &password, const std::function<void()> &choose);

} // namespace veltrix::reverse
