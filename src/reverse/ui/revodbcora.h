#pragma once

#include "core/projekt.h"
#include "platform/ui/predek.h"
#include "reverse/dmora_odbc.h"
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
class QRadioButton;
class QToolButton;

// The Oracle reader window on an ODBC data source: log-in reads the whole dictionary and closes
// the connection again; the run works on the rows in memory.
class Tf_revOdbcOra : public TForm_predek
{
    Q_OBJECT
public:
    explicit Tf_revOdbcOra(QWidget *parent = nullptr);
    ~Tf_revOdbcOra() override;

    std::function<void(std::unique_ptr<veltrix::core::tprojekt>)> OnShowProject;

    bool LoggedIn() const { return m_loggedIn; }

public slots:
    void b_loginClick();
    void b_logoutClick();
    void b_RunClick();
    void SpeedButton1Click();

private slots:
    void chl_entityClickCheck(QListWidgetItem *item);

private:
    void setLoggedIn(bool on);
    void log(const QString &line);
    void fillSources();
    void disconnect();

    QComboBox *ch_aliasname;
    QLineEdit *e_username;
    QLineEdit *e_password;
    QToolButton *SpeedButton1;
    QPushButton *b_login;
    QPushButton *b_logout;
    QPushButton *b_Run;
    QListWidget *chl_entity;
    QCheckBox *ch_triggry;
    QCheckBox *ch_procedures;
    QCheckBox *ch_views;
    QCheckBox *ch_indexy;
    QRadioButton *rgTriggersEntity;
    QRadioButton *rgTriggersScript;
    QCheckBox *ch_uzavrit;
    QPlainTextEdit *Memo1;

    struct Library
    {
        Library();
        ~Library();
    } m_library;
    veltrix::reverse::TOdbcEnv OdbcEnv1;
    veltrix::reverse::TOdbcConnect OdbcConnect1;
    veltrix::reverse::TRevOra m_engine;
    veltrix::reverse::TDmOraOdbc m_module;
    bool m_loggedIn = true; // so that the first switch takes effect
};
