#pragma once

// A catalog statement over one ODBC statement: what the data modules on ODBC read rows through.

#include "reverse/odbc_stmt.h"
#include "reverse/rvtools.h"

namespace veltrix::reverse {

class TOdbcCatalogQuery : public TCatalogQuery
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

} // namespace veltrix::reverse
