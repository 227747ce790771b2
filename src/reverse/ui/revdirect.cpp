/*
 * Connects a direct database reader, lets the user tick tables and builds a project from them. The
 * selected entry of DirectReaders supplies the one reader object in m_reader, which the later
 * steps share: log-in fills the list from it, ticks go to it by table index, and a run has it
 * write into a new project that is passed to OnShowProject. The logged-in flag decides which
 * controls are enabled and so enforces the order: choose a reader, log in, tick, run, log out.
 */
#include "reverse/ui/revdirect.h"

#include "reverse/ui/direct_readers.h"
#include "reverse/ui/odbc_sources.h"

#include "core/reporting.h"
#include "platform/ansi_text.h"
#include "platform/ui/named.h"
#include "reverse/rev_error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace veltrix;

namespace {

// Gives UTF-8, which is what toStdString produces. Paths go through QFile::encodeName instead, for
// the encoding of the file system.
std::string utf8(const QLineEdit *edit)
{
    return edit->text().toStdString();
}

} // namespace

Tf_revDirect::Tf_revDirect(const QString &readerKey, QWidget *parent)
    : TForm_predek(parent), cb_reader(platform::WithName(new QComboBox, "cb_reader")),
      e_file(platform::WithName(new QLineEdit, "e_file")),
      sb_file(platform::WithName(new QToolButton, "sb_file")),
      e_host(platform::WithName(new QLineEdit(QStringLiteral("localhost")), "e_host")),
      e_port(platform::WithName(new QSpinBox, "e_port")),
      e_socket(platform::WithName(new QLineEdit, "e_socket")),
      e_database(platform::WithName(new QLineEdit, "e_database")),
      e_username(platform::WithName(new QLineEdit, "e_username")),
      e_password(platform::WithName(new QLineEdit, "e_password")),
      b_login(platform::WithName(new QPushButton(tr("Log in")), "b_login")),
      b_logout(platform::WithName(new QPushButton(tr("Log out")), "b_logout")),
      b_Run(platform::WithName(new QPushButton(tr("Run")), "b_Run")),
      chl_entity(platform::WithName(new QListWidget, "chl_entity")),
      ch_indexy(platform::NamedOption("ch_indexy", tr("Indexes"), true)),
      ch_triggry(platform::NamedOption("ch_triggry", tr("Triggers"), true)),
      ch_procedures(platform::NamedOption("ch_procedures", tr("Procedures"), true)),
      ch_views(platform::NamedOption("ch_views", tr("Views"), true)),
      ch_uzavrit(platform::WithName(new QCheckBox(tr("Close when done")), "ch_uzavrit")),
      rgTriggersEntity(platform::WithName(new QRadioButton(tr("Per entity")), "rgTriggersEntity")),
      rgTriggersScript(platform::WithName(new QRadioButton(tr("After script")), "rgTriggersScript")),
      Memo1(platform::WithName(new QPlainTextEdit, "Memo1")), m_fileRow(new QWidget),
      m_serverRows(new QWidget)
{
    setAttribute(Qt::WA_DeleteOnClose);
    e_password->setEchoMode(QLineEdit::Password);
    // QSpinBox stops at 99 by default and clamps larger values, so without this range a default
    // port such as 5432 would turn into 99.
    e_port->setRange(0, 65535);
    e_socket->setPlaceholderText(tr("optional"));
    sb_file->setText(QStringLiteral("..."));
    Memo1->setReadOnly(true);
    rgTriggersEntity->setChecked(true);

    int chosen = 0;
    const auto &readers = reverse_ui::DirectReaders();
    for (std::size_t i = 0; i < readers.size(); ++i) {
        // This reader is made only to ask for its caption and is gone at the end of the statement.
        // The key is kept as item data, where ReaderKey finds it.
        cb_reader->addItem(QString::fromStdString(readers[i].make()->Caption()),
                           QString::fromLatin1(readers[i].key));
        if (readerKey == QLatin1String(readers[i].key))
            chosen = static_cast<int>(i);
    }

    auto *fileLayout = new QHBoxLayout(m_fileRow);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->addWidget(e_file, 1);
    fileLayout->addWidget(sb_file);
    auto *serverLayout = new QFormLayout(m_serverRows);
    serverLayout->setContentsMargins(0, 0, 0, 0);
    serverLayout->addRow(tr("Server"), e_host);
    serverLayout->addRow(tr("Port"), e_port);
    serverLayout->addRow(tr("Socket"), e_socket);
    serverLayout->addRow(tr("Database"), e_database);
    serverLayout->addRow(tr("User"), e_username);
    serverLayout->addRow(tr("Password"), e_password);
    m_connection = new QFormLayout;
    m_connection->addRow(tr("Database type"), cb_reader);
    m_connection->addRow(tr("Database file"), m_fileRow);
    // The server fields share one container widget, so showFields can hide or show them as a
    // single row.
    m_connection->addRow(m_serverRows);

    auto *rgTriggers = platform::WithName(new QGroupBox(tr("Triggers go")), "rgTriggers");
    auto *placement = new QVBoxLayout(rgTriggers);
    placement->addWidget(rgTriggersEntity);
    placement->addWidget(rgTriggersScript);
    auto *options = new QVBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{ch_indexy, ch_triggry, ch_procedures, ch_views,
                                                            rgTriggers, ch_uzavrit})
        options->addWidget(widget);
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

    connect(b_login, &QPushButton::clicked, this, &Tf_revDirect::b_loginClick);
    connect(b_logout, &QPushButton::clicked, this, &Tf_revDirect::b_logoutClick);
    connect(b_Run, &QPushButton::clicked, this, &Tf_revDirect::b_RunClick);
    connect(sb_file, &QToolButton::clicked, this, &Tf_revDirect::sb_fileClick);
    connect(chl_entity, &QListWidget::itemChanged, this, &Tf_revDirect::chl_entityClickCheck);
    connect(cb_reader, &QComboBox::currentIndexChanged, this, &Tf_revDirect::cb_readerChange);
    cb_reader->setCurrentIndex(chosen);
    // The combo box has selected index 0 since its first item was added, so setCurrentIndex(0)
    // emits no signal and this call is what creates the reader. For any other index the handler
    // runs twice, and the second reader replaces the first.
    cb_readerChange(chosen);
    setLoggedIn(false);
}

Tf_revDirect::~Tf_revDirect() = default;

// Reads the item data of the current selection; with nothing selected the result is an empty
// string.
QString Tf_revDirect::ReaderKey() const
{
    return cb_reader->currentData().toString();
}

// Puts a new reader object in place of the old one, whose state is lost, then takes the title,
// port and visible fields from it. A port typed earlier is overwritten by the default. An index
// outside the table, such as -1 for no selection, leaves the present reader alone.
void Tf_revDirect::cb_readerChange(int index)
{
    const auto &readers = reverse_ui::DirectReaders();
    if (index < 0 || index >= static_cast<int>(readers.size()))
        return;
    m_reader = readers[static_cast<std::size_t>(index)].make();
    // The window owns the reader, so the captured pointer stays good for as long as the reader can
    // report a line.
    m_reader->OnProgress = [this](const std::string &line) { log(platform::FromAnsi(line)); };
    setWindowTitle(tr("%1 database").arg(QString::fromStdString(m_reader->Caption())));
    e_port->setValue(m_reader->DefaultPort());
    showFields();
}

// Shows exactly one of the two rows. Without a reader it is the server row.
void Tf_revDirect::showFields()
{
    const bool file = m_reader && m_reader->UsesFile();
    m_connection->setRowVisible(m_fileRow, file);
    m_connection->setRowVisible(m_serverRows, !file);
}

void Tf_revDirect::log(const QString &line)
{
    reverse_ui::AppendLogLine(*Memo1, line);
}

// Keeps the connection controls and the Run and Log out buttons in opposite states. Since
// cb_reader is locked while logged in, the user can't replace m_reader under a filled table list.
void Tf_revDirect::setLoggedIn(bool on)
{
    if (on == m_loggedIn)
        return;
    m_loggedIn = on;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{cb_reader, e_file, sb_file, e_host, e_port, e_socket, e_database,
                                          e_username, e_password, b_login})
        widget->setEnabled(!on);
    b_Run->setEnabled(on);
    b_logout->setEnabled(on);
}

void Tf_revDirect::sb_fileClick()
{
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Database file"), e_file->text(),
                                     tr("SQLite databases (*.db *.sqlite *.sqlite3);;All files (*)"));
    // A cancelled dialog returns an empty string, and the path entered before is kept.
    if (!file.isEmpty())
        e_file->setText(file);
}

// Fills the target from all the fields, whichever reader is active, then logs in and lists the
// tables. The old list is cleared first, so after a failure it is empty.
void Tf_revDirect::b_loginClick()
{
    chl_entity->clear();
    reverse::TDirectTarget target;
    target.file = QFile::encodeName(e_file->text()).toStdString();
    target.host = utf8(e_host);
    target.port = e_port->value();
    // A socket is a path, so it is encoded like the file name and not like the host or user.
    target.socket = QFile::encodeName(e_socket->text()).toStdString();
    target.database = utf8(e_database);
    target.user = utf8(e_username);
    target.password = utf8(e_password);
    // A file reader says itself which file it reads.
    if (!m_reader->UsesFile())
        log(tr("Connecting to %1, database %2").arg(e_host->text(), e_database->text()));
    try {
        m_reader->LogIn(target);
    } catch (const reverse::ERevError &error) {
        m_reader->LogOut();
        log(QString::fromStdString(error.what()));
        core::ShowError(error.what());
        // setLoggedIn(true) has not been reached, so the connection fields are still enabled for
        // another try.
        return;
    }
    setLoggedIn(true);
    // Changes to an item already in the list emit itemChanged. Without the blocker, the check
    // state of table 3 would reach chl_entityClickCheck before its index is stored; the missing
    // value reads as 0, so Choose would be called for table 0.
    const QSignalBlocker blocker(chl_entity);
    for (int i = 0; i < m_reader->TableCount(); ++i) {
        auto *item = new QListWidgetItem(platform::FromAnsi(m_reader->TableName(i)), chl_entity);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // With signals blocked this tick does not reach Choose; the reader hears only of changes
        // made later.
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, i);
    }
    log(tr("%1 tables").arg(m_reader->TableCount()));
}

// Passes on the present check state and toggles nothing, so an itemChanged for some other reason
// merely repeats the same choice.
void Tf_revDirect::chl_entityClickCheck(QListWidgetItem *item)
{
    const int index = item->data(Qt::UserRole).toInt();
    if (index >= 0 && index < m_reader->TableCount())
        m_reader->Choose(index, item->checkState() == Qt::Checked);
}

void Tf_revDirect::b_logoutClick()
{
    m_reader->LogOut();
    chl_entity->clear();
    setLoggedIn(false);
}

// Builds a new project from the tables chosen in the reader and the options as they stand at the
// click. The log-in is left as it was, so the user can run again with other ticks.
void Tf_revDirect::b_RunClick()
{
    Memo1->clear();
    log(tr("Building the model"));
    QElapsedTimer timer;
    timer.start();
    auto project = std::make_unique<core::tprojekt>();
    project->InitNewModel(m_reader->TypeSet());
    reverse::TDirectOptions options;
    options.indexes = ch_indexy->isChecked();
    options.triggers = ch_triggry->isChecked();
    options.procedures = ch_procedures->isChecked();
    options.views = ch_views->isChecked();
    options.perEntity = rgTriggersEntity->isChecked();
    try {
        m_reader->Run(*project, options);
    } catch (const reverse::ERevError &error) {
        log(QString::fromStdString(error.what()));
        core::ShowError(error.what());
        // The unfinished project is freed on return and OnShowProject is not called.
        return;
    }
    project->font.name = "Arial";
    project->font.size = 8;
    if (OnShowProject)
        OnShowProject(std::move(project));
    // The time covers OnShowProject too, because the callback runs before the timer is read.
    log(tr("Done in %1 ms").arg(timer.elapsed()));
    if (ch_uzavrit->isChecked())
        close();
}
