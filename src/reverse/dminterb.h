#pragma once

// The InterBase data module: the fifteen catalog statements, run through one access layer, their
// rows turned into the engine's records.

#include "reverse/fb_client.h"
#include "reverse/revinterb.h"

#include <memory>

namespace veltrix::reverse {

class TDmInterb
{
public:
    // The statements by the names of their query objects, in the order they are read.
    enum Statement
    {
        RdbRelations,
        rdbRelation_Fields,
        RdbFields,
        RdbRelation_Constraints,
        RdbRef_Constraints,
        rdbIndex_Segments,
        rdbIndices,
        RdbTriggers,
        RdbGenerators,
        rdbExceptions,
        qCollations,
        RdbCheck_Constraints,
        RdbProcedures,
        RdbProcedure_Parameters,
        kStatementCount
    };
    static const char *StatementText(Statement statement);

    virtual ~TDmInterb() = default;

    virtual void Connect(const std::string &database, const std::string &user,
                         const std::string &password) = 0;
    virtual void Disconnect() = 0;
    // Clears the engine's lists and reads every statement into them. Rows follow the records'
    // column order; tables and views both come from the relations statement.
    void LoadCatalog(tRevInterb &engine);

protected:
    // The query object of a statement, on the connected database.
    virtual TCatalogQuery &Query(Statement statement) = 0;
};

// The data module on the Firebird client library (InterBase 6 and later, Firebird).
class TDmInterbFb : public TDmInterb
{
public:
    TDmInterbFb();
    void Connect(const std::string &database, const std::string &user, const std::string &password) override;
    void Disconnect() override;

protected:
    TCatalogQuery &Query(Statement statement) override;

private:
    TFbDatabase m_database;
    std::vector<std::unique_ptr<TFbQuery>> m_queries;
};

// Connects, reads the whole catalog into the engine and disconnects again in every case.
void ReadInterbaseCatalog(TDmInterb &module, tRevInterb &engine, const std::string &database,
                          const std::string &user, const std::string &password);

} // namespace veltrix::reverse
