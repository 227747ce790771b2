/*
 * Reads an Oracle catalog into the engine at log-in and closes the connection straight away. Being
 * logged in therefore means that the rows are loaded, and log-out has only the engine and the list
 * to clear.
 */
#include "reverse/ui/revnatora.h"

#include "reverse/rev_error.h"

#include <QFormLayout>
#include <QLineEdit>

using namespace veltrix;

Tf_revNatOra::Tf_revNatOra(QWidget *parent, const std::vector<std::string> &libraries)
    : TRevOraWindow(parent, tr("Oracle through the Oracle client")), e_alias(new QLineEdit)
{
    e_alias->setObjectName("e_alias");
    e_alias->setPlaceholderText(tr("net service name or //host:port/service"));
    connectionForm().insertRow(0, tr("Server"), e_alias);
    addConnectionControl(e_alias);
    try {
        Database1 = std::make_unique<reverse::TDmOraNat>(libraries);
        // Takes the callback as the base constructor left it; one set on the engine later would
        // not be passed on.
        Database1->OnProgress = m_engine.OnProgress;
    } catch (const reverse::ERevError &error) {
        m_missing = error.what();
        logText(m_missing);
    }
    setLoggedIn(false);
}

Tf_revNatOra::~Tf_revNatOra() = default;

void Tf_revNatOra::logIn()
{
    if (!Database1) {
        reportError(m_missing);
        return;
    }
    clearTables();
    const std::string connect = e_alias->text().trimmed().toStdString();
    try {
        Database1->Open(connect, e_username->text().toStdString(), e_password->text().toStdString());
        log(tr("Connected to %1").arg(e_alias->text()));
        Database1->LoadTables(m_engine);
        Database1->LoadRest(m_engine);
        setLoggedIn(true);
        Database1->Commit();
    } catch (const reverse::ERevError &error) {
        // Undoes whatever was reached, including the logged-in state if it was Commit that threw.
        Database1->Close();
        m_engine.Clear();
        setLoggedIn(false);
        reportError("Oracle " + connect + ": " + error.what());
        return;
    }
    // Both loads are finished, so listing the tables needs only the rows in the engine.
    Database1->Close();
    listTables();
}

void Tf_revNatOra::logOut()
{
    m_engine.Clear();
    clearTables();
    setLoggedIn(false);
}
