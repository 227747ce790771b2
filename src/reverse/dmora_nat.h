#pragma once

// The Oracle data module on the Oracle client library: the dictionary read inside one
// read-only transaction.

#include "reverse/dmora.h"
#include "reverse/oci_client.h"

#include <functional>
#include <string>

namespace veltrix::reverse {

class TDmOraNat : public TDmOra
{
public:
    // Opens the client library; ERevError naming it when it is not installed.
    explicit TDmOraNat(const std::vector<std::string> &libraries = kOracleClientLibraries);

    // Logs on and starts the read-only transaction.
    void Open(const std::string &connect, const std::string &user, const std::string &password);
    // Ends the transaction and logs off; nothing when not logged on.
    void Close() noexcept;
    // Ends the transaction after a complete read.
    void Commit();

protected:
    TCatalogQuery &Query(Statement statement) override;

private:
    TOciClient m_client;
    TRowsQuery m_query;
};

// Logs on, reads the dictionary in one transaction, logs off in every case, lets choose() pick
// the tables and builds the model into the engine's project. Errors name the connect string.
void ReverseOracleNative(TRevOra &engine, const std::string &connect, const std::string &user,
                         const std::string &password, const std::function<void()> &choose,
                         const std::vector<std::string> &libraries = kOracleClientLibraries);

} // namespace veltrix::reverse
