#pragma once

#include "core/projekt.h"
#include "platform/ui/predek.h"
#include "reverse/dminterb.h"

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

// The InterBase / Firebird reader window: logs in to a database, lists its tables and builds a
// model from the rows read. One window serves both menu commands, the Firebird client library
// being the one access layer.
class Tf_revNatInterb : public TForm_predek
{
    Q_OBJECT
public:
    explicit Tf_revNatInterb(QWidget *parent = nullptr);
    ~Tf_revNatInterb() override;

    // Receives each project a run built (the main window shows it in a new design window).
    std::function<void(std::unique_ptr<veltrix::core::tprojekt>)> OnShowProject;

    bool LoggedIn() const { return m_loggedIn; }

public slots:
    void b_loginClick();
    void b_logoutClick();
    void b_RunClick();

private slots:
    void chl_entityClickCheck(QListWidgetItem *item);

private:
    void setLoggedIn(bool on);
    void log(const QString &line);

    QLineEdit *e_aliasname;
    QLineEdit *e_username;
    QLineEdit *e_password;
    QComboBox *cb_typInterbase;
    QPushButton *b_login;
    QPushButton *b_logout;
    QPushButton *b_Run;
    QPushButton *b_help;
    QListWidget *chl_entity;
    QCheckBox *ch_triggry;
    QCheckBox *ch_procedures;
    QCheckBox *ch_views;
    QCheckBox *ch_indexy;
    QCheckBox *ch_collation;
    QCheckBox *ch_character_set;
    QCheckBox *ch_uzavrit;
    QRadioButton *rgTriggersEntity;
    QRadioButton *rgTriggersScript;
    QPlainTextEdit *Memo1;

    veltrix::reverse::tRevInterb m_engine;
    veltrix::reverse::TDmInterbFb m_module;
    bool m_loggedIn = true; // so that the first switch takes effect
};
