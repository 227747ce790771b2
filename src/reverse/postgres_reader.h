#pragma once

// The PostgreSQL reader as the direct-reader window drives it: a server, a database and the
// schema public, read at log-in through libpq.

#include "reverse/direct_reader.h"
#include "reverse/revpg.h"

namespace veltrix::reverse {

class TPostgresReader : public TDirectReader
{
public:
    std::string Caption() const override { return "PostgreSQL"; }
    bool UsesFile() const override { return false; }
    int DefaultPort() const override { return 5432; }
    std::uint16_t TypeSet() const override;

    void LogIn(const TDirectTarget &target) override;
    void LogOut() override { m_engine.Clear(); }
    int TableCount() const override { return m_engine.Classes.Count(); }
    std::string TableName(int index) const override { return m_engine.Classes.Objects(index)->Name; }
    void Choose(int index, bool chosen) override { m_engine.Classes.Objects(index)->Chosen = chosen; }
    void Run(core::tprojekt &project, const TDirectOptions &options) override;

    // The libpq connection string of a target, each value quoted; a socket is the folder libpq
    // looks for the server's socket in. The password is not part of it.
    static std::string ConnInfo(const TDirectTarget &target);

    std::string Schema = "public";

private:
    TRevPg m_engine;
};

} // namespace veltrix::reverse
