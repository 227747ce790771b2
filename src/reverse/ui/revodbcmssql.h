#pragma once

#include "reverse/dma_odbc.h"
#include "reverse/odbc_connect.h"
#include "reverse/odbc_env.h"
#include "reverse/ui/revmssql_window.h"

class QComboBox;
class QToolButton;

// The SQL Server reader window on an ODBC data source: logs in, lists the user tables, and builds
// a model with the connection kept open for the per-table catalog procedures.
class Tf_revOdbcMSSQL : public TRevMssqlWindow
{
    Q_OBJECT
public:
    explicit Tf_revOdbcMSSQL(QWidget *parent = nullptr);
    ~Tf_revOdbcMSSQL() override;

public slots:
    void sb_OdbcConfigClick();

protected:
    void logIn() override;
    void logOut() override;

private:
    void fillSources();

    QComboBox *ch_aliasname;
    QComboBox *cb_verze;
    QToolButton *sb_OdbcConfig;

    struct Library
    {
        Library();
        ~Library();
    } m_library;
    veltrix::reverse::TOdbcEnv OdbcEnv1;
    veltrix::reverse::TOdbcConnect OdbcConnect1;
    veltrix::reverse::TdmaOdbc m_module;
};
