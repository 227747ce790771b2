#pragma once

#include "core/projekt.h"
#include "platform/ui/predek.h"
#include "reverse/dma_odbc.h"
#include "reverse/odbc_connect.h"
#include "reverse/odbc_env.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The SQL Server reader window on an ODBC data source: logs in, lists the user tables, and builds
// a model with the connection kept open for the per-table catalog procedures.
class Tf_revOdbcMSSQL : public TForm_predek
{
    Q_OBJECT
public:
    explicit Tf_revOdbcMSSQL(QWidget *parent = nullptr);
    ~Tf_revOdbcMSSQL() override;

    // Receives each project a run built (the main window shows it in a new design window).
    std::function<void(std::unique_ptr<veltrix::core::tprojekt>)> OnShowProject;

    bool LoggedIn() const { return m_loggedIn; }

public slots:
    void b_loginClick();
    void b_logoutClick();
    void b_RunClick();
    void sb_OdbcConfigClick();

private slots:
    void chl_entityClickCheck(QListWidgetItem *item);

private:
    void setLoggedIn(bool on);
    void log(const QString &line);
    void fillSources();

    QComboBox *ch_aliasname;
    QLineEdit *e_username;
    QLineEdit *e_password;
    QComboBox *cb_verze;
    QToolButton *sb_OdbcConfig;
    QPushButton *b_login;
    QPushButton *b_logout;
    QPushButton *b_Run;
    QListWidget *chl_entity;
    QCheckBox *ch_triggry;
    QCheckBox *ch_procedures;
    QCheckBox *ch_indexy;
    QCheckBox *ch_views;
    QCheckBox *ch_uzavrit;
    QPlainTextEdit *Memo1;

    struct Library
    {
        Library();
        ~Library();
    } m_library;
    veltrix::reverse::TOdbcEnv OdbcEnv1;
    veltrix::reverse::TOdbcConnect OdbcConnect1;
    veltrix::reverse::TRevBdeMSSQL m_engine;
    veltrix::reverse::TdmaOdbc m_module;
    bool m_loggedIn = true; // so that the first switch takes effect
};
