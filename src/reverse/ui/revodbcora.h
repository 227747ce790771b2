#pragma once

#include "reverse/dmora_odbc.h"
#include "reverse/odbc_connect.h"
#include "reverse/odbc_env.h"
#include "reverse/ui/revora_window.h"

class QComboBox;
class QToolButton;

// The Oracle reader window on an ODBC data source: log-in reads the whole dictionary and closes
// the connection again; the run works on the rows in memory.
class Tf_revOdbcOra : public TRevOraWindow
{
    Q_OBJECT
public:
    explicit Tf_revOdbcOra(QWidget *parent = nullptr);
    ~Tf_revOdbcOra() override;

public slots:
    void SpeedButton1Click();

protected:
    void logIn() override;
    void logOut() override;

private:
    void fillSources();
    void disconnect();

    QComboBox *ch_aliasname;
    QToolButton *SpeedButton1;

    struct Library
    {
        Library();
        ~Library();
    } m_library;
    veltrix::reverse::TOdbcEnv OdbcEnv1;
    veltrix::reverse::TOdbcConnect OdbcConnect1;
    veltrix::reverse::TDmOraOdbc m_module;
};
