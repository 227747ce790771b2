/*
 * Reads an InterBase or Firebird catalog into an engine and builds projects from the rows. Log-in
 * fills m_engine through m_module, the table list refers to its Relations by index, and ticks are
 * written straight into those rows. A run lends the engine a new project, which then goes to
 * OnShowProject. The enabled state of the buttons makes a log-in come before a run, and the same
 * rows can serve several runs with different options.
 */
#include "reverse/ui/revnatinterb.h"

#include "reverse/ui/odbc_sources.h"

#include "core/reporting.h"
#include "platform/ansi_text.h"
#include "platform/ui/named.h"
#include "reverse/interbase_types.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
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

Tf_revNatInterb::Tf_revNatInterb(QWidget *parent)
    : TForm_predek(parent), e_aliasname(platform::WithName(new QLineEdit, "e_aliasname")),
      e_username(platform::WithName(new QLineEdit(QStringLiteral("SYSDBA")), "e_username")),
      e_password(platform::WithName(new QLineEdit, "e_password")),
      cb_typInterbase(platform::WithName(new QComboBox, "cb_typInterbase")),
      b_login(platform::WithName(new QPushButton(tr("Log in")), "b_login")),
      b_logout(platform::WithName(new QPushButton(tr("Log out")), "b_logout")),
      b_Run(platform::WithName(new QPushButton(tr("Run")), "b_Run")),
      b_help(platform::WithName(new QPushButton(tr("Help")), "b_help")),
      chl_entity(platform::WithName(new QListWidget, "chl_entity")),
      ch_triggry(platform::NamedOption("ch_triggry", tr("Triggers"), true)),
      ch_procedures(platform::NamedOption("ch_procedures", tr("Procedures"), true)),
      ch_views(platform::NamedOption("ch_views", tr("Views"), true)),
      ch_indexy(platform::NamedOption("ch_indexy", tr("Indexes"), true)),
      ch_collation(platform::NamedOption("ch_collation", tr("Collations"), false)),
      ch_character_set(platform::NamedOption("ch_character_set", tr("Character sets"), false)),
      ch_uzavrit(platform::NamedOption("ch_uzavrit", tr("Close when done"), false)),
      rgTriggersEntity(platform::WithName(new QRadioButton(tr("Per entity")), "rgTriggersEntity")),
      rgTriggersScript(platform::WithName(new QRadioButton(tr("After script")), "rgTriggersScript")),
      Memo1(platform::WithName(new QPlainTextEdit, "Memo1"))
{
    setWindowTitle(tr("InterBase / Firebird database"));
    setAttribute(Qt::WA_DeleteOnClose);
    e_password->setEchoMode(QLineEdit::Password);
    // The order matters: b_RunClick takes index 0 as kInterbase4Set and anything else as
    // kFirebirdSet.
    cb_typInterbase->addItems({tr("InterBase 4 (dialect 1)"), tr("InterBase 6 / Firebird (dialect 3)")});
    // Adding the entries selects the first one, so the dialect 3 entry has to be made the default
    // explicitly.
    cb_typInterbase->setCurrentIndex(1);
    Memo1->setReadOnly(true);
    rgTriggersEntity->setChecked(true);

    auto *connection = new QFormLayout;
    connection->addRow(tr("Database"), e_aliasname);
    connection->addRow(tr("User"), e_username);
    connection->addRow(tr("Password"), e_password);
    connection->addRow(tr("Type set"), cb_typInterbase);
    auto *rgTriggers = platform::WithName(new QGroupBox(tr("Statements")), "rgTriggers");
    auto *placement = new QVBoxLayout(rgTriggers);
    placement->addWidget(rgTriggersEntity);
    placement->addWidget(rgTriggersScript);
    auto *options = new QVBoxLayout;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{ch_indexy, ch_triggry, ch_procedures, ch_views, ch_collation,
                                          ch_character_set, rgTriggers, ch_uzavrit})
        options->addWidget(widget);
    options->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(chl_entity, 1);
    middle->addLayout(options);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {b_login, b_logout, b_Run, b_help})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(connection);
    layout->addLayout(middle, 1);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);

    connect(b_login, &QPushButton::clicked, this, &Tf_revNatInterb::b_loginClick);
    connect(b_logout, &QPushButton::clicked, this, &Tf_revNatInterb::b_logoutClick);
    connect(b_Run, &QPushButton::clicked, this, &Tf_revNatInterb::b_RunClick);
    connect(chl_entity, &QListWidget::itemChanged, this, &Tf_revNatInterb::chl_entityClickCheck);
    // The engine is a member of this window, so the captured pointer is valid whenever a run or a
    // log-in reports a line.
    m_engine.OnProgress = [this](const reverse::TRevEngine &, const std::string &line) {
        log(platform::FromAnsi(line));
    };
    setLoggedIn(false);
}

Tf_revNatInterb::~Tf_revNatInterb() = default;

void Tf_revNatInterb::log(const QString &line)
{
    reverse_ui::AppendLogLine(*Memo1, line);
}

// Locks the connection fields while logged in and enables Run and Log out. cb_typInterbase is not
// locked, because its value is first read in b_RunClick and may change between runs.
void Tf_revNatInterb::setLoggedIn(bool on)
{
    if (on == m_loggedIn)
        return;
    m_loggedIn = on;
    for (QWidget *widget : std::initializer_list<QWidget *>{e_aliasname, e_username, e_password, b_login})
        widget->setEnabled(!on);
    b_Run->setEnabled(on);
    b_logout->setEnabled(on);
}

// Empties the list and the engine together before reading, since list items hold indexes into
// Relations. The window counts as logged in only after the whole catalog has been read.
void Tf_revNatInterb::b_loginClick()
{
    chl_entity->clear();
    m_engine.Clear();
    // The database name is encoded as a file path, while the user name and password are passed as
    // UTF-8.
    const std::string database = QFile::encodeName(e_aliasname->text()).toStdString();
    log(tr("Reading %1").arg(e_aliasname->text()));
    try {
        reverse::ReadInterbaseCatalog(m_module, m_engine, database, e_username->text().toStdString(),
                                      e_password->text().toStdString());
    } catch (const reverse::ERevError &error) {
        // A read that stops part-way may leave rows behind. Clearing them makes the engine match
        // the empty list again.
        m_engine.Clear();
        log(QString::fromLocal8Bit(error.what()));
        core::ShowError(error.what());
        return;
    }
    setLoggedIn(true);
    // Setting up an item already in the list emits itemChanged. Without the blocker, the check
    // state of item 2 would arrive in chl_entityClickCheck before its index is stored, read as 0,
    // and change the row of table 0.
    const QSignalBlocker blocker(chl_entity);
    for (int i = 0; i < m_engine.Relations.Count(); ++i) {
        auto *item =
            new QListWidgetItem(platform::FromAnsi(m_engine.Relations.Objects(i)->RelationName), chl_entity);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        // The index ties the item to its row in Relations, so the link doesn't depend on the
        // item's place in the list.
        item->setData(Qt::UserRole, i);
    }
    log(tr("%1 tables").arg(m_engine.Relations.Count()));
}

// Stores the tick in the engine's own row, where it stays for later runs until the engine is
// cleared. The range check ignores an index that Relations no longer holds.
void Tf_revNatInterb::chl_entityClickCheck(QListWidgetItem *item)
{
    const int index = item->data(Qt::UserRole).toInt();
    if (index >= 0 && index < m_engine.Relations.Count())
        m_engine.Relations.Objects(index)->Chosen = item->checkState() == Qt::Checked;
}

// Disconnects, then drops the rows and the list that refers to them, and last disables Run so that
// no run starts on the emptied engine.
void Tf_revNatInterb::b_logoutClick()
{
    m_module.Disconnect();
    m_engine.Clear();
    chl_entity->clear();
    setLoggedIn(false);
}

// Builds a new project from the rows held since log-in; nothing is logged in or listed again here.
void Tf_revNatInterb::b_RunClick()
{
    Memo1->clear();
    log(tr("Building the model"));
    QElapsedTimer timer;
    timer.start();
    auto project = std::make_unique<core::tprojekt>();
    project->InitNewModel(cb_typInterbase->currentIndex() == 0 ? reverse::kInterbase4Set
                                                               : reverse::kFirebirdSet);
    // This is a reference into the engine, so the assignments take effect directly. Each option
    // shown in the window is written anew, and nothing carries over from the previous run.
    reverse::TInterbOptions &options = m_engine.Options;
    options.perEntity = rgTriggersEntity->isChecked();
    options.collations = ch_collation->isChecked();
    options.characterSets = ch_character_set->isChecked();
    options.indexes = ch_indexy->isChecked();
    options.triggers = ch_triggry->isChecked();
    options.procedures = ch_procedures->isChecked();
    options.views = ch_views->isChecked();
    // The engine only borrows the project; the unique_ptr here remains the owner during the run.
    m_engine.SetProject(project.get());
    try {
        m_engine.Run();
    } catch (const reverse::ERevError &error) {
        // The project is freed on return while the engine lives on, so the engine has to let go of
        // it first.
        m_engine.SetProject(nullptr);
        core::ShowError(error.what());
        return;
    }
    // Must come before the move below, after which the project belongs to the receiver and may be
    // gone at any time.
    m_engine.SetProject(nullptr);
    project->font.name = "Arial";
    project->font.size = 8;
    if (OnShowProject)
        OnShowProject(std::move(project));
    // The figure includes the time spent in OnShowProject.
    log(tr("Done in %1 ms").arg(timer.elapsed()));
    if (ch_uzavrit->isChecked())
        close();
}
