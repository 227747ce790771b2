#include "reverse/ui/revodbcora.h"

#include "reverse/ui/odbc_sources.h"

#include "core/reporting.h"
#include "platform/ansi_text.h"
#include "reverse/odbc_library.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

using namespace veltrix;

namespace {

template <class T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox *option(const char *name, const QString &text, bool checked)
{
    QCheckBox *box = named(new QCheckBox(text), name);
    box->setChecked(checked);
    return box;
}

constexpr std::uint16_t kOracleSet = 30;

} // namespace

Tf_revOdbcOra::Library::Library()
{
    reverse::LoadOdbc();
}

Tf_revOdbcOra::Library::~Library()
{
    reverse::UnloadOdbc();
}

Tf_revOdbcOra::Tf_revOdbcOra(QWidget *parent)
    : TForm_predek(parent), ch_aliasname(named(new QComboBox, "ch_aliasname")),
      e_username(named(new QLineEdit, "e_username")), e_password(named(new QLineEdit, "e_password")),
      SpeedButton1(named(new QToolButton, "SpeedButton1")),
      b_login(named(new QPushButton(tr("Log in")), "b_login")),
      b_logout(named(new QPushButton(tr("Log out")), "b_logout")),
      b_Run(named(new QPushButton(tr("Run")), "b_Run")), chl_entity(named(new QListWidget, "chl_entity")),
      ch_triggry(option("ch_triggry", tr("Triggers"), true)),
      ch_procedures(option("ch_procedures", tr("Procedures"), true)),
      ch_views(option("ch_views", tr("Views"), true)), ch_indexy(option("ch_indexy", tr("Indexes"), true)),
      rgTriggersEntity(named(new QRadioButton(tr("Per entity")), "rgTriggersEntity")),
      rgTriggersScript(named(new QRadioButton(tr("After script")), "rgTriggersScript")),
      ch_uzavrit(option("ch_uzavrit", tr("Close when done"), false)),
      Memo1(named(new QPlainTextEdit, "Memo1"))
{
    setWindowTitle(tr("Oracle through ODBC"));
    setAttribute(Qt::WA_DeleteOnClose);
    ch_aliasname->setEditable(true);
    e_password->setEchoMode(QLineEdit::Password);
    SpeedButton1->setText(tr("..."));
    Memo1->setReadOnly(true);
    rgTriggersEntity->setChecked(true);

    auto *source = new QHBoxLayout;
    source->addWidget(ch_aliasname, 1);
    source->addWidget(SpeedButton1);
    auto *connection = new QFormLayout;
    connection->addRow(tr("Data source"), source);
    connection->addRow(tr("User"), e_username);
    connection->addRow(tr("Password"), e_password);
    auto *rgTriggers = named(new QGroupBox(tr("Triggers")), "rgTriggers");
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
    layout->addLayout(connection);
    layout->addLayout(middle, 1);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);

    connect(b_login, &QPushButton::clicked, this, &Tf_revOdbcOra::b_loginClick);
    connect(b_logout, &QPushButton::clicked, this, &Tf_revOdbcOra::b_logoutClick);
    connect(b_Run, &QPushButton::clicked, this, &Tf_revOdbcOra::b_RunClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tf_revOdbcOra::SpeedButton1Click);
    connect(chl_entity, &QListWidget::itemChanged, this, &Tf_revOdbcOra::chl_entityClickCheck);
    m_engine.OnProgress = [this](const reverse::TRevEngine &, const std::string &line) {
        log(platform::FromAnsi(line));
    };
    m_module.OnProgress = m_engine.OnProgress;
    OdbcConnect1.SetOdbcEnv(&OdbcEnv1);
    fillSources();
    setLoggedIn(false);
}

Tf_revOdbcOra::~Tf_revOdbcOra()
{
    m_module.SetConnection(nullptr);
    OdbcConnect1.SetActive(false);
    OdbcEnv1.SetActive(false);
}

void Tf_revOdbcOra::fillSources()
{
    reverse_ui::FillDataSources(OdbcEnv1, *ch_aliasname, [this](const QString &line) { log(line); });
}

void Tf_revOdbcOra::SpeedButton1Click()
{
    reverse_ui::ManageDataSources(OdbcEnv1, this, *ch_aliasname, [this](const QString &line) { log(line); });
}

void Tf_revOdbcOra::log(const QString &line)
{
    reverse_ui::AppendLogLine(*Memo1, line);
}

void Tf_revOdbcOra::setLoggedIn(bool on)
{
    if (on == m_loggedIn)
        return;
    m_loggedIn = on;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{ch_aliasname, e_username, e_password, b_login, SpeedButton1})
        widget->setEnabled(!on);
    b_Run->setEnabled(on);
    b_logout->setEnabled(on);
}

void Tf_revOdbcOra::disconnect()
{
    try {
        if (OdbcConnect1.Connected())
            OdbcConnect1.Disconnect();
    } catch (const reverse::ERevError &error) {
        log(QString::fromLocal8Bit(error.what()));
    }
}

void Tf_revOdbcOra::b_loginClick()
{
    chl_entity->clear();
    try {
        OdbcEnv1.SetActive(true);
        OdbcEnv1.SetVersion();
        OdbcConnect1.SetSource(ch_aliasname->currentText().toStdString());
        OdbcConnect1.SetUser(e_username->text().toStdString());
        OdbcConnect1.SetPassword(e_password->text().toStdString());
        OdbcConnect1.SetActive(true);
        OdbcConnect1.Connect();
        m_module.SetConnection(&OdbcConnect1);
        log(tr("Connected to %1").arg(ch_aliasname->currentText()));
        m_module.LoadTables(m_engine);
        m_module.LoadRest(m_engine);
        setLoggedIn(true);
    } catch (const reverse::ERevError &error) {
        disconnect();
        m_engine.Clear();
        setLoggedIn(false);
        const std::string message =
            "Oracle data source " + ch_aliasname->currentText().toStdString() + ": " + error.what();
        log(QString::fromStdString(message));
        core::ShowError(message);
        return;
    }
    disconnect();
    const QSignalBlocker blocker(chl_entity);
    for (int i = 0; i < m_engine.AllTables.Count(); ++i) {
        auto *item = new QListWidgetItem(platform::FromAnsi(m_engine.AllTables.Strings(i)), chl_entity);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, i);
    }
}

void Tf_revOdbcOra::chl_entityClickCheck(QListWidgetItem *item)
{
    const int index = item->data(Qt::UserRole).toInt();
    if (index >= 0 && index < m_engine.AllTables.Count())
        m_engine.AllTables.Objects(index)->Chosen = item->checkState() == Qt::Checked;
}

void Tf_revOdbcOra::b_logoutClick()
{
    m_engine.Clear();
    disconnect();
    OdbcConnect1.SetActive(false);
    OdbcEnv1.SetActive(false);
    chl_entity->clear();
    setLoggedIn(false);
}

void Tf_revOdbcOra::b_RunClick()
{
    log(tr("Building the model"));
    QElapsedTimer timer;
    timer.start();
    reverse::TOraOptions &options = m_engine.Options;
    options.triggers = ch_triggry->isChecked();
    options.procedures = ch_procedures->isChecked();
    options.views = ch_views->isChecked();
    options.indexes = ch_indexy->isChecked();
    options.perEntity = rgTriggersEntity->isChecked();
    auto project = std::make_unique<core::tprojekt>();
    project->InitNewModel(kOracleSet);
    m_engine.SetProject(project.get());
    try {
        m_engine.Run();
    } catch (const reverse::ERevError &error) {
        m_engine.SetProject(nullptr);
        core::ShowError(error.what());
        return;
    }
    m_engine.SetProject(nullptr);
    project->font.name = "Arial";
    project->font.size = 8;
    if (OnShowProject)
        OnShowProject(std::move(project));
    log(tr("Done in %1")
            .arg(QTime(0, 0).addMSecs(static_cast<int>(timer.elapsed())).toString("HH:mm:ss.zzz")));
    if (ch_uzavrit->isChecked())
        close();
}
