/*
 * Logs in to SQL Server through an ODBC data source and builds the engine's catalog from it.
 * Opening the window loads the ODBC library and fills the source list; log-in then activates the
 * environment, connects, loads the catalog and lists the user tables. Unlike a reader that works
 * from memory, it leaves the connection open until log-out or until the window is destroyed.
 */
#include "reverse/ui/revodbcmssql.h"

#include "reverse/ui/odbc_sources.h"

#include "reverse/odbc_library.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

using namespace veltrix;

// Held as m_library, which is declared before the environment and the connection. Members are
// built in declaration order and destroyed in reverse, so the library is loaded before either
// exists and unloaded after both are gone.
Tf_revOdbcMSSQL::Library::Library()
{
    reverse::LoadOdbc();
}

Tf_revOdbcMSSQL::Library::~Library()
{
    reverse::UnloadOdbc();
}

Tf_revOdbcMSSQL::Tf_revOdbcMSSQL(QWidget *parent)
    : TRevMssqlWindow(parent, tr("MS SQL Server through ODBC"), "ch_uzavrit"), ch_aliasname(new QComboBox),
      cb_verze(new QComboBox), sb_OdbcConfig(new QToolButton)
{
    ch_aliasname->setObjectName("ch_aliasname");
    cb_verze->setObjectName("cb_verze");
    sb_OdbcConfig->setObjectName("sb_OdbcConfig");
    ch_aliasname->setEditable(true);
    cb_verze->addItems({tr("ODBC 2"), tr("ODBC 3")});
    cb_verze->setCurrentIndex(0);
    sb_OdbcConfig->setText(tr("..."));
    auto *source = new QHBoxLayout;
    source->addWidget(ch_aliasname, 1);
    source->addWidget(sb_OdbcConfig);
    connectionForm().insertRow(0, tr("Data source"), source);
    connectionForm().addRow(tr("ODBC version"), cb_verze);
    for (QWidget *control : std::initializer_list<QWidget *>{ch_aliasname, cb_verze, sb_OdbcConfig})
        addConnectionControl(control);

    connect(sb_OdbcConfig, &QToolButton::clicked, this, &Tf_revOdbcMSSQL::sb_OdbcConfigClick);
    OdbcConnect1.SetOdbcEnv(&OdbcEnv1);
    fillSources();
    setLoggedIn(false);
}

Tf_revOdbcMSSQL::~Tf_revOdbcMSSQL()
{
    // The module and the engine drop their pointers first, so neither refers to a connection that
    // is being shut down. The connection goes before the environment it belongs to.
    m_module.SetConnection(nullptr);
    m_engine.SetDataModule(nullptr);
    OdbcConnect1.SetActive(false);
    OdbcEnv1.SetActive(false);
}

void Tf_revOdbcMSSQL::fillSources()
{
    reverse_ui::FillDataSources(OdbcEnv1, *ch_aliasname, [this](const QString &line) { log(line); });
}

void Tf_revOdbcMSSQL::sb_OdbcConfigClick()
{
    reverse_ui::ManageDataSources(OdbcEnv1, this, *ch_aliasname, [this](const QString &line) { log(line); });
}

void Tf_revOdbcMSSQL::logIn()
{
    try {
        // The version is chosen before the environment is activated. Index 0 means ODBC 2; any
        // other index means ODBC 3.
        OdbcEnv1.SetVerze(cb_verze->currentIndex() == 0 ? reverse::TOdbcVerze::OdbcVer2
                                                        : reverse::TOdbcVerze::OdbcVer3);
        OdbcEnv1.SetActive(true);
        OdbcEnv1.SetVersion();
        m_module.SetConnection(&OdbcConnect1);
        m_engine.SetDataModule(&m_module);
        // Clearing before the connection attempt keeps tables of the previous source from staying
        // on show when this log-in fails.
        m_engine.Clear();
        clearTables();
        OdbcConnect1.SetActive(true);
        OdbcConnect1.SetSource(ch_aliasname->currentText().toStdString());
        OdbcConnect1.SetUser(e_username->text().toStdString());
        OdbcConnect1.SetPassword(e_password->text().toStdString());
        OdbcConnect1.Connect();
        log(tr("Connected to %1").arg(ch_aliasname->currentText()));
        setLoggedIn(true);
        m_module.LoadCatalog(m_engine);
    } catch (const reverse::ERevError &error) {
        reportError("SQL Server data source " + ch_aliasname->currentText().toStdString() + ": " +
                    error.what());
        return;
    }
    listUserTables();
}

void Tf_revOdbcMSSQL::logOut()
{
    try {
        OdbcConnect1.Disconnect();
        OdbcConnect1.SetActive(false);
        OdbcEnv1.SetActive(false);
    } catch (const reverse::ERevError &error) {
        log(QString::fromLocal8Bit(error.what()));
    }
    log(tr("Disconnected"));
    // Also reached after an ERevError from disconnecting, so the window ends up logged out either
    // way.
    m_engine.Clear();
    clearTables();
    setLoggedIn(false);
}
