#pragma once

#include "reverse/odbc_fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrix::reverse {

struct OdbcApi;
class TOdbcConnect;

// One SQL text run on a connection, handing out its result row by row, column by column.
class TOdbcSTMT
{
public:
    TOdbcSTMT();
    ~TOdbcSTMT();
    TOdbcSTMT(const TOdbcSTMT &) = delete;
    TOdbcSTMT &operator=(const TOdbcSTMT &) = delete;

    // Cleared when the connection goes away.
    TOdbcConnect *Odbcconnect() const { return m_connect; }
    void SetOdbcconnect(TOdbcConnect *connect);

    bool Active() const { return m_handle != nullptr; }
    // Activating activates and connects the connection first.
    void SetActive(bool active);
    void *Handle() const { return m_handle; }

    const std::vector<std::string> &SQL() const { return m_sql; }
    void SetSQL(const std::vector<std::string> &lines) { m_sql = lines; }

    // Runs the SQL text, shows the driver's messages, describes the result columns and fetches
    // the first row. Returns the driver's result of the execution.
    std::int16_t Open();
    // Fetches the next row; EOdbcConnectError with the driver's messages when that fails.
    std::int16_t Next();
    // Set once a fetch finds no more rows, and by an open without result columns.
    bool EndOfData() const { return m_endOfData; }

    const TListFields &Fields() const { return m_fields; }
    // The position of the named field; EOdbcError "ODBC - Nenasel jsem field <name>" without one.
    int FieldIndex(const std::string &name) const;
    std::string FieldAsText(const std::string &name) const;
    std::int32_t FieldAsInteger(const std::string &name) const;

private:
    friend class TOdbcConnect;

    void describeColumns(std::int16_t columns);
    const OdbcApi &api() const;

    TOdbcConnect *m_connect = nullptr;
    std::shared_ptr<const OdbcApi> m_api;
    void *m_handle = nullptr;
    std::vector<std::string> m_sql;
    TListFields m_fields;
    bool m_endOfData = false;
    bool m_opened = false;
};

} // namespace veltrix::reverse
