#include "engines/client_database.h"

#include "engines/engine_text.h"
#include "support/local_server.h"

namespace veltrix::engines {

using test::shellQuote;

ClientDatabase::ClientDatabase(Client client, std::string name)
    : m_client(std::move(client)), m_name(std::move(name))
{
}

std::string ClientDatabase::Run(const std::string &database, const std::string &arguments) const
{
    const auto result = test::RunCommand(Connection(database) + " " + arguments);
    if (result.status != 0)
        throw DatabaseError(m_client.name + " " + arguments + ": " + result.output);
    return result.output;
}

void ClientDatabase::ExecuteIn(const std::string &database, const std::string &sql) const
{
    Run(database, m_client.statement + shellQuote(sql));
}

void ClientDatabase::RunScript(const std::filesystem::path &path)
{
    Run(m_name, m_client.script + shellQuote(path.string()));
}

void ClientDatabase::Execute(const std::string &sql)
{
    ExecuteIn(m_name, sql);
}

std::vector<std::vector<std::string>> ClientDatabase::Rows(const std::string &sql) const
{
    return SplitRows(Run(m_name, m_client.query + shellQuote(sql)));
}

long long ClientDatabase::QueryCount(const std::string &sql)
{
    return FirstNumber(Rows(sql), sql);
}

std::string NextScratchName()
{
    static int next = 0;
    return "scratch_" + std::to_string(next++);
}

bool ServerRuns(const std::function<void()> &start, std::string &why)
{
    try {
        start();
        return true;
    } catch (const DatabaseError &error) {
        why = error.what();
        return false;
    }
}

} // namespace veltrix::engines
