/*
 * Runs a statement through its whole life: SetActive allocates the handle, Open executes the
 * joined SQL lines and describes the columns, and Next overwrites the field values with each row.
 * Open already fetches the first row, so a caller reads the fields, then calls Next until
 * EndOfData. The handle, its API reference and the opened flag are set and cleared together by
 * SetActive.
 */
#include "reverse/odbc_stmt.h"

#include "reverse/odbc_api.h"
#include "reverse/odbc_connect.h"
#include "reverse/odbc_diagnostics.h"
#include "reverse/odbc_row_reader.h"
#include "reverse/odbc_text.h"

namespace veltrix::reverse {

namespace {
constexpr SQLSMALLINT kColumnNameBuffer = 255;

// Puts line breaks between lines only: "a" and "b" give "a\nb".
std::string joinLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}
} // namespace

TOdbcSTMT::TOdbcSTMT() = default;

// Going through the setter frees the handle before the link to the connection is dropped.
TOdbcSTMT::~TOdbcSTMT()
{
    SetOdbcconnect(nullptr);
}

void TOdbcSTMT::SetOdbcconnect(TOdbcConnect *connect)
{
    if (connect == m_connect)
        return;
    // A handle belongs to the connection it was made on.
    SetActive(false);
    OdbcDependents<TOdbcSTMT>::Relink(this, m_connect, connect, &TOdbcConnect::m_statements);
}

void TOdbcSTMT::SetActive(bool active)
{
    if (active == Active())
        return;
    if (active) {
        if (!m_connect)
            throw EOdbcError("ODBC - the statement has no connection");
        m_connect->SetActive(true);
        m_connect->Connect();
        m_handle =
            AllocateOdbcHandle(*m_connect->m_api, SQL_HANDLE_STMT, SQL_HANDLE_DBC, m_connect->Handle());
        // The statement's own reference keeps the libraries open for as long as its handle exists,
        // even after the last UnloadOdbc.
        m_api = m_connect->m_api;
        return;
    }
    // The handle must be freed before m_api is released, as the call goes through that table.
    FreeOdbcHandle(*m_api, SQL_HANDLE_STMT, m_handle);
    m_handle = nullptr;
    m_opened = false;
    m_api.reset();
}

const OdbcApi &TOdbcSTMT::api() const
{
    if (!m_api)
        throw EOdbcError("ODBC - the statement is not active");
    return *m_api;
}

std::int16_t TOdbcSTMT::Open()
{
    if (m_opened) {
        // A result still pending on the handle would refuse the new text and leave the old
        // columns to be read, so the text gets a fresh handle.
        SetActive(false);
        SetActive(true);
    }
    const OdbcApi &odbc = api();
    // Set before executing, so a failed execution also gets a fresh handle on the next Open.
    m_opened = true;
    m_fields.Clear();
    m_endOfData = false;
    std::string text = joinLines(m_sql);
    SQLRETURN result = ODBC_CALL(odbc, SQLExecDirect)(m_handle, reinterpret_cast<SQLCHAR *>(text.data()),
                                                      static_cast<SQLINTEGER>(text.size()));
    // Messages are collected before the next call on this handle, which would discard them.
    ShowDiagnostics(odbc, SQL_HANDLE_STMT, m_handle);
    SQLSMALLINT columns = 0;
    // A failed execution ends up here with no columns: nothing is fetched, EndOfData is set, and
    // the failure shows only in the messages and the returned result.
    if (!OdbcSucceeded(ODBC_CALL(odbc, SQLNumResultCols)(m_handle, &columns)))
        columns = 0;
    if (columns > 0) {
        describeColumns(columns);
        Next();
    } else {
        m_endOfData = true;
    }
    return result;
}

void TOdbcSTMT::describeColumns(std::int16_t columns)
{
    auto describeCol = ODBC_CALL(api(), SQLDescribeCol);
    // ODBC numbers result columns from 1, while positions in m_fields start at 0.
    for (SQLSMALLINT column = 1; column <= columns; ++column) {
        SQLCHAR name[kColumnNameBuffer] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN size = 0;
        SQLSMALLINT decimals = 0;
        SQLSMALLINT nullable = 0;
        describeCol(m_handle, static_cast<SQLUSMALLINT>(column), name, kColumnNameBuffer, &nameLength,
                    &sqlType, &size, &decimals, &nullable);
        TMyField field;
        field.name = BufferText(name, kColumnNameBuffer);
        field.number = static_cast<std::uint16_t>(column);
        field.sqlType = sqlType;
        m_fields.Add(std::move(field));
    }
}

std::int16_t TOdbcSTMT::Next()
{
    const OdbcApi &odbc = api();
    SQLRETURN result = ODBC_CALL(odbc, SQLFetch)(m_handle);
    if (result == SQL_NO_DATA) {
        // The fields are left alone here, so they still hold the last row's values after the end.
        m_endOfData = true;
    } else if (!OdbcSucceeded(result)) {
        throw EOdbcConnectError(JoinDiagnostics(odbc, SQL_HANDLE_STMT, m_handle));
    } else {
        ReadRow(odbc, m_handle, m_fields);
    }
    return result;
}

int TOdbcSTMT::FieldIndex(const std::string &name) const
{
    int index = m_fields.IndexOf(name);
    if (index < 0)
        throw EOdbcError("ODBC - Nenasel jsem field " + name);
    return index;
}

std::string TOdbcSTMT::FieldAsText(const std::string &name) const
{
    // Trimming drops the blanks that pad fixed-length CHAR columns.
    return Trim(m_fields.Field(FieldIndex(name)).text);
}

std::int32_t TOdbcSTMT::FieldAsInteger(const std::string &name) const
{
    // Columns read as plain text give 0 here, even if they hold digits.
    return m_fields.Field(FieldIndex(name)).integer;
}

} // namespace veltrix::reverse
