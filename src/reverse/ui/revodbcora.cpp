/*
 * Reads an Oracle dictionary through an ODBC data source and then drops the connection. Log-in
 * connects, loads the tables and the rest into the engine, disconnects and lists what was read.
 * Being logged in therefore means that rows are in memory, not that a connection is open. Log-out
 * discards those rows and deactivates the connection and the environment.
 */
#include "reverse/ui/revodbcora.h"

#include "reverse/ui/odbc_sources.h"

#include "reverse/odbc_library.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace veltrix;

Tf_revOdbcOra::Library::Library()
{
    reverse::LoadOdbc();
}

Tf_revOdbcOra::Library::~Library()
{
    reverse::UnloadOdbc();
}

Tf_revOdbcOra::Tf_revOdbcOra(QWidget *parent)
    : TRevOraWindow(parent, tr("Oracle through ODBC")), ch_aliasname(new QComboBox),
      SpeedButton1(new QToolButton)
{
    ch_aliasname->setObjectName("ch_aliasname");
    SpeedButton1->setObjectName("SpeedButton1");
    ch_aliasname->setEditable(true);
    SpeedButton1->setText(tr("..."));
    auto *source = new QHBoxLayout;
    source->addWidget(ch_aliasname, 1);
    source->addWidget(SpeedButton1);
    connectionForm().insertRow(0, tr("Data source"), source);
    addConnectionControl(ch_aliasname);
    addConnectionControl(SpeedButton1);

    connect(SpeedButton1, &QToolButton::clicked, this, &Tf_revOdbcOra::SpeedButton1Click);
    // The base constructor has already given the engine a handler that writes to the log; the
    // module gets the same one, so its progress appears there too.
    m_module.OnProgress = m_engine.OnProgress;
    OdbcConnect1.SetOdbcEnv(&OdbcEnv1);
    fillSources();
    setLoggedIn(false);
}

Tf_revOdbcOra::~Tf_revOdbcOra()
{
    m_module.SetConnection(nullptr);
    OdbcConnect1.SetActive(false);
    OdbcEnv1.SetActive(false);
}

void Tf_revOdbcOra::fillSources()
{
    reverse_ui::FillDataSources(OdbcEnv1, *ch_aliasname, [this](const QString &line) { log(line); });
}

void Tf_revOdbcOra::SpeedButton1Click()
{
    reverse_ui::ManageDataSources(OdbcEnv1, this, *ch_aliasname, [this](const QString &line) { log(line); });
}

// Called on success, on failure and at log-out, so it must work in any state: the Connected test
// makes a repeated call do nothing. An ERevError is only logged, which lets the caller finish its
// own clean-up.
void Tf_revOdbcOra::disconnect()
{
    try {
        if (OdbcConnect1.Connected())
            OdbcConnect1.Disconnect();
    } catch (const reverse::ERevError &error) {
        log(QString::fromLocal8Bit(error.what()));
    }
}

void Tf_revOdbcOra::logIn()
{
    clearTables();
    try {
        OdbcEnv1.SetActive(true);
        OdbcEnv1.SetVersion();
        OdbcConnect1.SetSource(ch_aliasname->currentText().toStdString());
        OdbcConnect1.SetUser(e_username->text().toStdString());
        OdbcConnect1.SetPassword(e_password->text().toStdString());
        OdbcConnect1.SetActive(true);
        OdbcConnect1.Connect();
        m_module.SetConnection(&OdbcConnect1);
        log(tr("Connected to %1").arg(ch_aliasname->currentText()));
        m_module.LoadTables(m_engine);
        m_module.LoadRest(m_engine);
        // Set only after both loads succeed, so Run is not enabled on half-read rows.
        setLoggedIn(true);
    } catch (const reverse::ERevError &error) {
        // The failure may come before or after Connect. Whatever was loaded by then is thrown
        // away.
        disconnect();
        m_engine.Clear();
        setLoggedIn(false);
        reportError("Oracle data source " + ch_aliasname->currentText().toStdString() + ": " + error.what());
        return;
    }
    // The run needs only the rows in the engine, so the session is not held open while the user
    // picks tables.
    disconnect();
    listTables();
}

void Tf_revOdbcOra::logOut()
{
    m_engine.Clear();
    disconnect();
    OdbcConnect1.SetActive(false);
    OdbcEnv1.SetActive(false);
    clearTables();
    setLoggedIn(false);
}
