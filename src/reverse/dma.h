#pragma once

// The SQL Server data module: the six log-in statements and the per-table catalog procedures,
// run through one access layer, their rows turned into the engine's records.

#include "reverse/revmssql.h"

#include <string>
#include <vector>

namespace veltrix::reverse {

class Tdma
{
public:
    enum Statement
    {
        sp_tables,
        sp_columns,
        SysTypes,
        SysIndexes,
        Sysconstraints,
        SysComments,
        Sp_PKeys,
        Sp_Statistics,
        sp_fkeys,
        kStatementCount
    };

    virtual ~Tdma() = default;

    // Clears the engine's lists and reads the six log-in statements into them.
    void LoadCatalog(TRevBdeMSSQL &engine);
    void PrimaryKey(TRVList<tSpPKey> &list, const tSpTable &table);
    // The columns of the table's index of that exact name.
    void IndexColumns(TRVList<tSpStatistic> &list, const tSpTable &table, const std::string &index);
    // The columns of the unique constraint (its index bears the constraint's name).
    void UniqueColumns(TRVList<tSpStatistic> &list, const tSpTable &table, const std::string &constraint);
    // The foreign keys referring to the table.
    void ForeignKeys(TRVList<tSpFKey> &list, const tSpTable &table);

protected:
    // The statement ready to open. Per-table statements get table name, owner, qualifier and,
    // for the index columns, the index name.
    virtual TCatalogQuery &Query(Statement statement, const std::vector<std::string> &arguments) = 0;

private:
    void statistics(TRVList<tSpStatistic> &list, const tSpTable &table, const std::string &index);
};

// A text as a Transact-SQL Unicode string literal: N'…' with every quote doubled.
std::string MssqlLiteral(const std::string &text);
// The SQL text of a statement; arguments of the per-table procedures go in as literals.
std::string MssqlStatementText(Tdma::Statement statement, const std::vector<std::string> &arguments);

} // namespace veltrix::reverse
