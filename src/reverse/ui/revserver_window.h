#pragma once

// What the SQL Server and Oracle reader windows share, whatever their access layer: the log-in
// and log-out states, the check list of tables, the option boxes, the log, and handing a built
// project over. Each window adds its connection controls and its log-in, log-out and run.

#include "core/projekt.h"
#include "platform/ui/predek.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TRevServerWindow : public TForm_predek
{
    Q_OBJECT
public:
    ~TRevServerWindow() override;

    // Receives each project a run built (the main window shows it in a new design window).
    std::function<void(std::unique_ptr<veltrix::core::tprojekt>)> OnShowProject;

    bool LoggedIn() const { return m_loggedIn; }

public slots:
    void b_loginClick() { logIn(); }
    void b_logoutClick() { logOut(); }
    void b_RunClick() { run(); }

protected:
    // placement: with the rgTriggers group; closeName: the name of the close-when-done box.
    TRevServerWindow(QWidget *parent, const QString &title, bool placement, const char *closeName);

    virtual void logIn() = 0;
    virtual void logOut() = 0;
    virtual void run() = 0;
    // A table's chosen flag follows its item.
    virtual void setChosen(int table, bool chosen) = 0;
    // False while log-in cannot work at all (a client library missing): the button stays off.
    virtual bool canLogIn() const { return true; }

    // The connection controls, above the user and password rows.
    QFormLayout &connectionForm() { return *m_connection; }
    // Enabled only while logged out.
    void addConnectionControl(QWidget *control);
    void setLoggedIn(bool on);
    // Re-applies the log-out state, for windows whose log-in became possible or impossible.
    void refreshState();

    void log(const QString &line);
    void logText(const std::string &line);
    // The message on the log and reported as an error.
    void reportError(const std::string &message);

    void clearTables();
    // A checked item for the table at the engine's list position.
    void listTable(const std::string &text, int table);

    // Hands the project over, logs the end line and closes when asked to.
    void showProject(std::unique_ptr<veltrix::core::tprojekt> project, const QString &endLine);

    QLineEdit *e_username;
    QLineEdit *e_password;
    QPushButton *b_login;
    QPushButton *b_logout;
    QPushButton *b_Run;
    QListWidget *chl_entity;
    QCheckBox *ch_triggry;
    QCheckBox *ch_procedures;
    QCheckBox *ch_indexy;
    QCheckBox *ch_views;
    QRadioButton *rgTriggersEntity = nullptr;
    QRadioButton *rgTriggersScript = nullptr;
    QCheckBox *m_closeWhenDone;
    QPlainTextEdit *Memo1;

private slots:
    void chl_entityClickCheck(QListWidgetItem *item);

private:
    QFormLayout *m_connection;
    std::vector<QWidget *> m_connectionControls;
    bool m_loggedIn = true; // so that the first switch takes effect
};
