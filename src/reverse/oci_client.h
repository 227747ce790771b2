#pragma once

// The Oracle client library (OCI), opened at run time: the program starts and works without it
// until the native Oracle reader is used. Only what a catalog reader needs: log on, one
// read-only transaction, queries read whole with every value as text, log off.

#include "reverse/rows_query.h"

#include <memory>
#include <string>
#include <vector>

namespace veltrix::reverse {

// Tried in this order; the first is the name the messages give.
inline const std::vector<std::string> kOracleClientLibraries = {
    "libclntsh.so",      "libclntsh.so.23.1", "libclntsh.so.21.1", "libclntsh.so.19.1",
    "libclntsh.so.18.1", "libclntsh.so.12.1", "libclntsh.so.11.1"};

class TOciClient
{
public:
    // Opens the first library of the list that loads; ERevError naming the first name when none
    // does, or naming the entry point a library lacks.
    explicit TOciClient(const std::vector<std::string> &libraries = kOracleClientLibraries);
    ~TOciClient();
    TOciClient(const TOciClient &) = delete;
    TOciClient &operator=(const TOciClient &) = delete;

    // Logs on to the connect string (a net service name or //host:port/service).
    void Logon(const std::string &connect, const std::string &user, const std::string &password);
    // The statements that follow see one consistent state of the database.
    void StartReadOnlyTransaction();
    void Commit();
    // Ends the transaction and logs off; nothing when not logged on.
    void Logoff() noexcept;

    // Runs a query and reads its whole result into the query's columns and rows.
    void Run(const std::string &sql, TRowsQuery &query);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace veltrix::reverse
