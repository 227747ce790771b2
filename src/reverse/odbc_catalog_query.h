#pragma once

// A catalog statement over one ODBC statement: what the data modules on ODBC read rows through.

#include "reverse/odbc_api.h"
#include "reverse/odbc_error.h"
#include "reverse/odbc_stmt.h"
#include "reverse/rvtools.h"

#include "core/text.h"

namespace veltrix::reverse {

class TOdbcCatalogQuery : public TCatalogQuery
{
public:
    TOdbcSTMT stmt;

    void Open() override
    {
        stmt.SetActive(true);
        // The driver's messages have been shown; a catalog read short of a statement is no model.
        if (!OdbcSucceeded(stmt.Open()))
            throw EOdbcError("ODBC - the statement failed: " + core::JoinLines(stmt.SQL(), " "));
    }
    bool Eof() const override { return stmt.EndOfData(); }
    void Next() override { stmt.Next(); }
    void Close() override { stmt.SetActive(false); }
    std::string AsString(const std::string &column) const override { return stmt.FieldAsText(column); }
    std::string AsRawText(const std::string &column) const override
    {
        return stmt.Fields().Field(stmt.FieldIndex(column)).text;
    }
    // Drivers that hand numbers over as text (NUMERIC, character columns) get them parsed.
    std::int64_t AsInteger(const std::string &column) const override
    {
        const std::int32_t value = stmt.FieldAsInteger(column);
        return value != 0 ? value : core::ParseDecimal(stmt.FieldAsText(column)).value_or(0);
    }
};

} // namespace veltrix::reverse
