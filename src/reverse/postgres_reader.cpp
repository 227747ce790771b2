/*
 * Connects the direct-reader window to a TRevPg engine. LogIn turns the target into a libpq
 * connection string and has LoadPostgres fill the engine; the table list, the choices and Run then
 * work on that same engine, so LogIn comes first.
 */
#include "reverse/postgres_reader.h"

#include "reverse/dmpg.h"
#include "reverse/postgres_types.h"

#include "core/projekt.h"

namespace veltrix::reverse {

namespace {

// A connection-string value in single quotes, backslash and quote escaped as libpq reads them.
std::string quoted(const std::string &value)
{
    // The quotes keep a space or "=" inside a value from starting a new pair; it's becomes
    // 'it\'s'.
    std::string text = "'";
    for (const char c : value) {
        if (c == '\'' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + "'";
}

} // namespace

std::uint16_t TPostgresReader::TypeSet() const
{
    return kPostgresSet;
}

std::string TPostgresReader::ConnInfo(const TDirectTarget &target)
{
    // Empty values are left out, so libpq's defaults apply. Host db, port 0 and database my shop
    // give host='db' dbname='my shop'.
    std::string text;
    const auto add = [&](const char *keyword, const std::string &value) {
        if (!value.empty())
            text += (text.empty() ? "" : " ") + std::string(keyword) + "=" + quoted(value);
    };
    // A socket folder takes precedence over a host name.
    add("host", target.socket.empty() ? target.host : target.socket);
    add("port", target.port > 0 ? std::to_string(target.port) : std::string());
    add("dbname", target.database);
    return text;
}

void TPostgresReader::LogIn(const TDirectTarget &target)
{
    // Set before loading so that progress lines sent during the load reach the window.
    m_engine.OnProgress = [this](const TRevEngine &, const std::string &line) {
        if (OnProgress)
            OnProgress(line);
    };
    LoadPostgres(m_engine, ConnInfo(target), target.user, target.password, Schema);
}

void TPostgresReader::Run(core::tprojekt &project, const TDirectOptions &options)
{
    // Filled by position, so this order must follow the member order of the engine's options.
    m_engine.Options = {options.indexes, options.triggers, options.procedures, options.views,
                        options.perEntity};
    m_engine.SetProject(&project);
    // Clears the engine's pointer to the caller's project even when Run throws.
    struct Detach
    {
        TRevPg &engine;
        ~Detach() { engine.SetProject(nullptr); }
    } detach{m_engine};
    m_engine.Run();
}

} // namespace veltrix::reverse
