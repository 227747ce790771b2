#pragma once

#include "engines/catalog.h"

#include <functional>
#include <string>
#include <vector>

namespace veltrix::engines {

// A scratch database reached through its engine's own command-line client, one run of the client
// per script, statement or query, as a user would type them.
class ClientDatabase : public ScratchDatabase
{
public:
    // How the client takes its work: the text before a script's path, a statement and a query
    // whose rows it prints as tab-separated lines.
    struct Client
    {
        std::string name;
        std::string script;
        std::string statement;
        std::string query;
    };

    void RunScript(const std::filesystem::path &path) override;
    void Execute(const std::string &sql) override;
    long long QueryCount(const std::string &sql) override;

protected:
    ClientDatabase(Client client, std::string name);

    // The client's command line, connected to a database of the server.
    virtual std::string Connection(const std::string &database) const = 0;
    // Runs SQL in another database of the server (creating or dropping this one).
    void ExecuteIn(const std::string &database, const std::string &sql) const;
    std::vector<std::vector<std::string>> Rows(const std::string &sql) const;
    const std::string &Name() const { return m_name; }

private:
    std::string Run(const std::string &database, const std::string &arguments) const;

    Client m_client;
    std::string m_name;
};

// A name for the next scratch database of this process.
std::string NextScratchName();
// Whether a server started by `start` runs; false with its failure when it does not.
bool ServerRuns(const std::function<void()> &start, std::string &why);

} // namespace veltrix::engines
