#pragma once

#include "core/projekt.h"
#include "platform/ui/predek.h"
#include "reverse/direct_reader.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

// The window of the readers that connect to their database themselves (a database file or a
// server): log in, choose the tables, build a model. The reader is chosen in `cb_reader`, or
// fixed by the menu command that opens the window.
class Tf_revDirect : public TForm_predek
{
    Q_OBJECT
public:
    // readerKey: a key of the direct-reader table; empty or unknown takes the first reader.
    explicit Tf_revDirect(const QString &readerKey = QString(), QWidget *parent = nullptr);
    ~Tf_revDirect() override;

    // Receives each project a run built (the main window shows it in a new design window).
    std::function<void(std::unique_ptr<veltrix::core::tprojekt>)> OnShowProject;

    bool LoggedIn() const { return m_loggedIn; }
    QString ReaderKey() const;

public slots:
    void b_loginClick();
    void b_logoutClick();
    void b_RunClick();
    void sb_fileClick();

private slots:
    void cb_readerChange(int index);
    void chl_entityClickCheck(QListWidgetItem *item);

private:
    void setLoggedIn(bool on);
    void showFields();
    void log(const QString &line);

    QComboBox *cb_reader;
    QLineEdit *e_file;
    QToolButton *sb_file;
    QLineEdit *e_host;
    QSpinBox *e_port;
    QLineEdit *e_socket;
    QLineEdit *e_database;
    QLineEdit *e_username;
    QLineEdit *e_password;
    QPushButton *b_login;
    QPushButton *b_logout;
    QPushButton *b_Run;
    QListWidget *chl_entity;
    QCheckBox *ch_indexy;
    QCheckBox *ch_triggry;
    QCheckBox *ch_procedures;
    QCheckBox *ch_views;
    QCheckBox *ch_uzavrit;
    QRadioButton *rgTriggersEntity;
    QRadioButton *rgTriggersScript;
    QPlainTextEdit *Memo1;
    QWidget *m_fileRow;
    QWidget *m_serverRows;
    QFormLayout *m_connection = nullptr;

    std::unique_ptr<veltrix::reverse::TDirectReader> m_reader;
    bool m_loggedIn = true; // so that the first switch takes effect
};
