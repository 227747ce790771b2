#pragma once

// A reader that connects to its database itself (a file or a server), reads the catalog at log-in
// and builds models from the rows in memory. The direct-reader window works through this only,
// so another platform joins by deriving from it.

#include "reverse/revdirect.h"

#include <cstdint>
#include <functional>
#include <string>

namespace veltrix::core {
class tprojekt;
}

namespace veltrix::reverse {

// Where the catalog is: a database file, or a server with a database.
struct TDirectTarget
{
    std::string file;
    std::string host;
    int port = 0;
    std::string socket; // a local socket instead of host and port, where the server has one
    std::string database;
    std::string user;
    std::string password; // for the client library only
};

class TDirectReader
{
public:
    virtual ~TDirectReader() = default;

    // One line of the log.
    std::function<void(const std::string &)> OnProgress;

    // The platform as the menu and the window name it.
    virtual std::string Caption() const = 0;
    // A file chooser (true) or server fields (false).
    virtual bool UsesFile() const = 0;
    virtual int DefaultPort() const { return 0; }
    virtual std::uint16_t TypeSet() const = 0;

    // Connects, reads the catalog and disconnects; ERevError naming the file or server.
    virtual void LogIn(const TDirectTarget &target) = 0;
    // Forgets what was read.
    virtual void LogOut() = 0;

    virtual int TableCount() const = 0;
    virtual std::string TableName(int index) const = 0;
    virtual void Choose(int index, bool chosen) = 0;
    // Builds the model of the chosen tables into the project, whose type set is TypeSet().
    virtual void Run(core::tprojekt &project, const TDirectOptions &options) = 0;
};

// A direct reader whose rows go to the common engine: derived readers only load them.
class TDirectCatalogReader : public TDirectReader
{
public:
    TDirectCatalogReader();

    void LogIn(const TDirectTarget &target) override;
    void LogOut() override { m_engine.Clear(); }
    int TableCount() const override { return m_engine.Tables.Count(); }
    std::string TableName(int index) const override { return m_engine.Tables.Objects(index)->Name; }
    void Choose(int index, bool chosen) override { m_engine.Tables.Objects(index)->Chosen = chosen; }
    void Run(core::tprojekt &project, const TDirectOptions &options) override;

    TRevDirect &Engine() { return m_engine; }

protected:
    // Fills the engine's lists from the database.
    virtual void Load(const TDirectTarget &target, TRevDirect &engine) = 0;

private:
    TRevDirect m_engine;
};

} // namespace veltrix::reverse
