/*
 * Connects the SQL Server reader window to a server through FreeTDS. Log-in splits the target,
 * opens the connection, loads the catalog into the inherited engine and lists the user tables.
 * From log-in on the engine holds a plain pointer to the data module that this class owns.
 */
#include "reverse/ui/revnatmssql.h"

#include "reverse/rev_error.h"

#include <QFormLayout>
#include <QLineEdit>

using namespace veltrix;

Tf_revNatMSSQL::Tf_revNatMSSQL(QWidget *parent, const std::string &library)
    : TRevMssqlWindow(parent, tr("MS SQL Server through FreeTDS"), "ch_zavrit"), e_AliasName(new QLineEdit)
{
    e_AliasName->setObjectName("e_AliasName");
    e_AliasName->setPlaceholderText(tr("SERVER:DATABASE"));
    connectionForm().insertRow(0, tr("Server database"), e_AliasName);
    addConnectionControl(e_AliasName);
    // The window opens even without the client library; the message is kept so that logIn can
    // repeat it.
    try {
        Database1 = std::make_unique<reverse::TdmaNat>(library);
    } catch (const reverse::ERevError &error) {
        m_missing = error.what();
        logText(m_missing);
    }
    setLoggedIn(false);
}

Tf_revNatMSSQL::~Tf_revNatMSSQL()
{
    // Database1 is destroyed before the engine in the base class, so the engine must drop its
    // pointer first.
    m_engine.SetDataModule(nullptr);
}

void Tf_revNatMSSQL::logIn()
{
    if (!Database1) {
        reportError(m_missing);
        return;
    }
    const std::string target = e_AliasName->text().trimmed().toStdString();
    // The server may carry a port (host:port), so the database follows the last colon.
    const std::size_t colon = target.rfind(':');
    // Both parts must be non-empty: "db1:5000:sales" gives "db1:5000" and "sales", while ":sales"
    // and "db1:" are refused.
    if (colon == std::string::npos || colon == 0 || colon + 1 == target.size()) {
        reportError("SQL Server: give the server and the database as SERVER:DATABASE, not \"" + target +
                    "\"");
        return;
    }
    const std::string server = target.substr(0, colon), database = target.substr(colon + 1);
    try {
        m_engine.SetDataModule(Database1.get());
        m_engine.Clear();
        clearTables();
        Database1->Open(server, database, e_username->text().toStdString(), e_password->text().toStdString());
        log(tr("Connected to %1").arg(e_AliasName->text()));
        // The connection is open by now, so the window is marked logged in even if LoadCatalog
        // then fails.
        setLoggedIn(true);
        Database1->LoadCatalog(m_engine);
    } catch (const reverse::ERevError &error) {
        reportError("SQL Server " + server + ", database " + database + ": " + error.what());
        return;
    }
    listUserTables();
}

void Tf_revNatMSSQL::logOut()
{
    if (Database1)
        Database1->Close();
    log(tr("Disconnected"));
    m_engine.Clear();
    clearTables();
    setLoggedIn(false);
}
