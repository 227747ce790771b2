#pragma once

// The Oracle data module: the eleven data-dictionary statements, run through one access layer,
// their rows turned into the engine's records. Rows of the SYS and SYSTEM schemas are left out.

#include "reverse/revora.h"

namespace veltrix::reverse {

class TDmOra
{
public:
    enum Statement
    {
        AllTables,
        AllTabColumns,
        AllConstraints,
        AllconsColumns,
        AllIndexes,
        AllIndColumns,
        AllViews,
        AllTriggers,
        AllColComments,
        AllTabComments,
        AllSources,
        kStatementCount
    };
    static const char *StatementText(Statement statement);

    virtual ~TDmOra() = default;

    // A line before each statement.
    TProgressEvent OnProgress;

    // Clears the engine's table list and reads the tables, each listed as "OWNER.TABLE".
    void LoadTables(TRevOra &engine);
    // Reads the other ten statements into the engine's lists.
    void LoadRest(TRevOra &engine);

protected:
    virtual TCatalogQuery &Query(Statement statement) = 0;

private:
    void read(TRevOra &engine, Statement statement, const char *owner,
              const std::function<void(const TCatalogQuery &)> &row);
};

} // namespace veltrix::reverse
