/*
 * Feeds catalog rows to the engine without a server. A test fills the rows of each statement in
 * TMemoryDma::results; Query copies the matching ones into its one TMemoryQuery, and the engine
 * walks that through Open, Eof and Next, reading fields by column name. Calls with arguments are
 * also recorded as SQL texts, so a test can check what a server would have been sent. Since the
 * query object is shared, a new Query call replaces the result of the one before it.
 */
#pragma once

// Catalog rows served from memory under the column names the servers document, and a SQL Server
// data module answering the per-table procedures as the server would.

#include "reverse/dma.h"

#include "core/text.h"

#include <map>
#include <stdexcept>

namespace veltrix::reverse::test {

struct TResult
{
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

class TMemoryQuery : public TCatalogQuery
{
public:
    TResult result;
    int opened = 0;

    void Open() override
    {
        // Counts the openings and goes back to the first row, so the same result can be read
        // again.
        ++opened;
        m_row = 0;
    }
    bool Eof() const override { return m_row >= result.rows.size(); }
    void Next() override { ++m_row; }
    void Close() override {}
    std::string AsString(const std::string &column) const override
    {
        // Trims the value; AsRawText below keeps its blanks, which matters where a text is split
        // over several rows and a piece begins with a space.
        return core::Trim(result.rows.at(m_row).at(indexOf(column)));
    }
    std::string AsRawText(const std::string &column) const override
    {
        return result.rows.at(m_row).at(indexOf(column));
    }
    std::int64_t AsInteger(const std::string &column) const override
    {
        const std::string text = AsString(column);
        // An empty field reads as 0, but text that doesn't begin with a number makes stoll throw.
        return text.empty() ? 0 : std::stoll(text);
    }

private:
    std::size_t indexOf(const std::string &column) const
    {
        // Names are compared without regard to case, as the catalogs spell them differently:
        // "ColId" in one and "ColID" in another. An unknown column throws instead of reading as
        // empty.
        for (std::size_t i = 0; i < result.columns.size(); ++i)
            if (core::UpperCase(result.columns[i]) == core::UpperCase(column))
                return i;
        throw std::out_of_range("no column " + column);
    }
    std::size_t m_row = 0;
};

class TMemoryDma : public Tdma
{
public:
    TMemoryDma()
    {
        // The order of the names fixes the order of the values in the rows a test supplies; a row
        // shorter than the column asked for throws on reading.
        results[sp_tables].columns = {"id", "table_Qualifier", "table_Owner", "table_Name", "Type"};
        results[sp_columns].columns = {"Name",   "Id",     "ColId", "Type", "UserType",
                                       "Status", "Length", "Prec",  "Scale"};
        results[SysTypes].columns = {"UserType", "Type", "Length", "Name"};
        results[SysIndexes].columns = {"Name", "Id", "IndId", "Status"};
        results[Sysconstraints].columns = {"ConstId", "Id", "ColId", "Status"};
        results[SysComments].columns = {"Id", "Number", "ColID", "TextType", "Text"};
        results[Sp_PKeys].columns = {"TABLE_QUALIFIER", "TABLE_OWNER", "TABLE_NAME",
                                     "COLUMN_NAME",     "KEY_SEQ",     "PK_NAME"};
        results[Sp_Statistics].columns = {"TABLE_QUALIFIER", "TABLE_OWNER", "TABLE_NAME",  "NON_UNIQUE",
                                          "INDEX_QUALIFIER", "INDEX_NAME",  "TYPE",        "SEQ_IN_INDEX",
                                          "COLUMN_NAME",     "COLLATION",   "CARDINALITY", "PAGES",
                                          "FILTER_CONDITION"};
        results[sp_fkeys].columns = {"PKTABLE_QUALIFIER", "PKTABLE_OWNER", "PKTABLE_NAME", "PKCOLUMN_NAME",
                                     "FKTABLE_QUALIFIER", "FKTABLE_OWNER", "FKTABLE_NAME", "FKCOLUMN_NAME",
                                     "KEY_SEQ",           "UPDATE_RULE",   "DELETE_RULE",  "FK_NAME",
                                     "PK_NAME",           "DEFERRABILITY"};
    }

    std::map<Statement, TResult> results;
    // The per-table calls made, as SQL texts.
    std::vector<std::string> calls;

protected:
    TCatalogQuery &Query(Statement statement, const std::vector<std::string> &arguments) override
    {
        // A statement without an entry in results throws here.
        const TResult &all = results.at(statement);
        m_query.result = {all.columns, {}};
        if (arguments.empty()) {
            m_query.result.rows = all.rows;
            return m_query;
        }
        calls.push_back(MssqlStatementText(statement, arguments));
        // The procedures select by the table (as primary-key table for sp_fkeys); sp_statistics
        // returns the table's statistics row and every index matching its pattern, here all.
        const std::size_t tableColumn = 2; // TABLE_NAME, or PKTABLE_NAME for sp_fkeys
        // The first argument is the table name and is compared unquoted and with case. Owner,
        // qualifier and index name don't narrow the rows, so a caller asking for one index must
        // pick its rows by name.
        for (const auto &row : all.rows)
            if (row.at(tableColumn) == arguments.at(0))
                m_query.result.rows.push_back(row);
        return m_query;
    }

private:
    TMemoryQuery m_query;
};

} // namespace veltrix::reverse::test
