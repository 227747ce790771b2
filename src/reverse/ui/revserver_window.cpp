/*
 * Builds the window common to the server readers and keeps its controls in step with one logged-in
 * flag. Button clicks go to the virtual logIn, logOut and run of the derived window, which reports
 * back through setLoggedIn, listTable, log and showProject. Ticking a table travels the other way,
 * from the list item to setChosen with the position stored in the item. A derived constructor has
 * to end its set-up with setLoggedIn(false), which puts the controls in their first proper state.
 */
#include "reverse/ui/revserver_window.h"

#include "reverse/ui/odbc_sources.h"

#include "core/reporting.h"
#include "platform/ansi_text.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace veltrix;

TRevServerWindow::TRevServerWindow(QWidget *parent, const QString &title, bool placement,
                                   const char *closeName)
    : TForm_predek(parent), e_username(platform::WithName(new QLineEdit, "e_username")),
      e_password(platform::WithName(new QLineEdit, "e_password")),
      b_login(platform::WithName(new QPushButton(tr("Log in")), "b_login")),
      b_logout(platform::WithName(new QPushButton(tr("Log out")), "b_logout")),
      b_Run(platform::WithName(new QPushButton(tr("Run")), "b_Run")),
      chl_entity(platform::WithName(new QListWidget, "chl_entity")),
      ch_triggry(platform::NamedOption("ch_triggry", tr("Triggers"), true)),
      ch_procedures(platform::NamedOption("ch_procedures", tr("Procedures"), true)),
      ch_indexy(platform::NamedOption("ch_indexy", tr("Indexes"), true)),
      ch_views(platform::NamedOption("ch_views", tr("Views"), true)),
      m_closeWhenDone(platform::NamedOption(closeName, tr("Close when done"), false)),
      Memo1(platform::WithName(new QPlainTextEdit, "Memo1")), m_connection(new QFormLayout)
{
    setWindowTitle(title);
    // Closing the window also deletes it, so it must be created with new and not be used by its
    // owner after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    e_password->setEchoMode(QLineEdit::Password);
    Memo1->setReadOnly(true);
    m_connection->addRow(tr("User"), e_username);
    m_connection->addRow(tr("Password"), e_password);
    m_connectionControls = {e_username, e_password};

    auto *options = new QVBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{ch_indexy, ch_triggry, ch_procedures, ch_views})
        options->addWidget(widget);
    // Without placement both radio buttons stay null, so only windows that asked for the group may
    // read them.
    if (placement) {
        rgTriggersEntity = platform::WithName(new QRadioButton(tr("Per entity")), "rgTriggersEntity");
        rgTriggersScript = platform::WithName(new QRadioButton(tr("After script")), "rgTriggersScript");
        rgTriggersEntity->setChecked(true);
        auto *rgTriggers = platform::WithName(new QGroupBox(tr("Triggers")), "rgTriggers");
        auto *group = new QVBoxLayout(rgTriggers);
        group->addWidget(rgTriggersEntity);
        group->addWidget(rgTriggersScript);
        options->addWidget(rgTriggers);
    }
    options->addWidget(m_closeWhenDone);
    options->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(chl_entity, 1);
    middle->addLayout(options);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {b_login, b_logout, b_Run})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_connection);
    layout->addLayout(middle, 1);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);

    connect(b_login, &QPushButton::clicked, this, &TRevServerWindow::b_loginClick);
    connect(b_logout, &QPushButton::clicked, this, &TRevServerWindow::b_logoutClick);
    connect(b_Run, &QPushButton::clicked, this, &TRevServerWindow::b_RunClick);
    connect(chl_entity, &QListWidget::itemChanged, this, &TRevServerWindow::chl_entityClickCheck);
}

TRevServerWindow::~TRevServerWindow() = default;

// The control follows the current state at once and each later refresh. One added during
// construction is disabled at first, because m_loggedIn starts as true.
void TRevServerWindow::addConnectionControl(QWidget *control)
{
    m_connectionControls.push_back(control);
    control->setEnabled(!m_loggedIn);
}

void TRevServerWindow::setLoggedIn(bool on)
{
    // A repeated state changes nothing. When only the answer of canLogIn has changed, refreshState
    // has to be called directly.
    if (on == m_loggedIn)
        return;
    m_loggedIn = on;
    refreshState();
}

// Calls the virtual canLogIn, so it is left to the derived constructors: during the base
// constructor the override would not be reached yet.
void TRevServerWindow::refreshState()
{
    for (QWidget *control : m_connectionControls)
        control->setEnabled(!m_loggedIn);
    b_login->setEnabled(!m_loggedIn && canLogIn());
    b_Run->setEnabled(m_loggedIn);
    b_logout->setEnabled(m_loggedIn);
}

void TRevServerWindow::log(const QString &line)
{
    reverse_ui::AppendLogLine(*Memo1, line);
}

void TRevServerWindow::logText(const std::string &line)
{
    log(platform::FromAnsi(line));
}

void TRevServerWindow::reportError(const std::string &message)
{
    log(QString::fromStdString(message));
    core::ShowError(message);
}

void TRevServerWindow::clearTables()
{
    chl_entity->clear();
}

void TRevServerWindow::listTable(const std::string &text, int table)
{
    // The item already belongs to the list, so each setter below would emit itemChanged. Without
    // the blocker, setFlags would call chl_entityClickCheck before the position is stored; the
    // missing value reads as 0 and table 0 would be marked as not chosen.
    const QSignalBlocker blocker(chl_entity);
    auto *item = new QListWidgetItem(platform::FromAnsi(text), chl_entity);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    item->setData(Qt::UserRole, table);
}

// itemChanged reports other changes of an item as well as its tick, so the current check state is
// simply passed on each time.
void TRevServerWindow::chl_entityClickCheck(QListWidgetItem *item)
{
    setChosen(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
}

void TRevServerWindow::showProject(std::unique_ptr<core::tprojekt> project, const QString &endLine)
{
    // Ownership moves to the handler. With no handler set, the project is destroyed when this
    // method returns.
    if (OnShowProject)
        OnShowProject(std::move(project));
    log(endLine);
    // Has to stay the last step, since closing schedules the deletion of this window.
    if (m_closeWhenDone->isChecked())
        close();
}
