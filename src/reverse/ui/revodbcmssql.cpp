#include "reverse/ui/revodbcmssql.h"

#include "reverse/ui/odbc_sources.h"

#include "core/reporting.h"
#include "platform/ansi_text.h"
#include "reverse/odbc_library.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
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

constexpr std::uint16_t kMssqlSet = 60;

} // namespace

Tf_revOdbcMSSQL::Library::Library()
{
    reverse::LoadOdbc();
}

Tf_revOdbcMSSQL::Library::~Library()
{
    reverse::UnloadOdbc();
}

Tf_revOdbcMSSQL::Tf_revOdbcMSSQL(QWidget *parent)
    : TForm_predek(parent), ch_aliasname(named(new QComboBox, "ch_aliasname")),
      e_username(named(new QLineEdit, "e_username")), e_password(named(new QLineEdit, "e_password")),
      cb_verze(named(new QComboBox, "cb_verze")), sb_OdbcConfig(named(new QToolButton, "sb_OdbcConfig")),
      b_login(named(new QPushButton(tr("Log in")), "b_login")),
      b_logout(named(new QPushButton(tr("Log out")), "b_logout")),
      b_Run(named(new QPushButton(tr("Run")), "b_Run")), chl_entity(named(new QListWidget, "chl_entity")),
      ch_triggry(option("ch_triggry", tr("Triggers"), true)),
      ch_procedures(option("ch_procedures", tr("Procedures"), true)),
      ch_indexy(option("ch_indexy", tr("Indexes"), true)), ch_views(option("ch_views", tr("Views"), true)),
      ch_uzavrit(option("ch_uzavrit", tr("Close when done"), false)),
      Memo1(named(new QPlainTextEdit, "Memo1"))
{
    setWindowTitle(tr("MS SQL Server through ODBC"));
    setAttribute(Qt::WA_DeleteOnClose);
    ch_aliasname->setEditable(true);
    e_password->setEchoMode(QLineEdit::Password);
    cb_verze->addItems({tr("ODBC 2"), tr("ODBC 3")});
    cb_verze->setCurrentIndex(0);
    sb_OdbcConfig->setText(tr("..."));
    Memo1->setReadOnly(true);

    auto *source = new QHBoxLayout;
    source->addWidget(ch_aliasname, 1);
    source->addWidget(sb_OdbcConfig);
    auto *connection = new QFormLayout;
    connection->addRow(tr("Data source"), source);
    connection->addRow(tr("User"), e_username);
    connection->addRow(tr("Password"), e_password);
    connection->addRow(tr("ODBC version"), cb_verze);
    auto *options = new QVBoxLayout;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{ch_indexy, ch_triggry, ch_procedures, ch_views, ch_uzavrit})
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

    connect(b_login, &QPushButton::clicked, this, &Tf_revOdbcMSSQL::b_loginClick);
    connect(b_logout, &QPushButton::clicked, this, &Tf_revOdbcMSSQL::b_logoutClick);
    connect(b_Run, &QPushButton::clicked, this, &Tf_revOdbcMSSQL::b_RunClick);
    connect(sb_OdbcConfig, &QToolButton::clicked, this, &Tf_revOdbcMSSQL::sb_OdbcConfigClick);
    connect(chl_entity, &QListWidget::itemChanged, this, &Tf_revOdbcMSSQL::chl_entityClickCheck);
    m_engine.OnProgress = [this](const reverse::TRevEngine &, const std::string &line) {
        log(platform::FromAnsi(line));
    };
    OdbcConnect1.SetOdbcEnv(&OdbcEnv1);
    fillSources();
    setLoggedIn(false);
}

Tf_revOdbcMSSQL::~Tf_revOdbcMSSQL()
{
    m_module.SetConnection(nullptr);
    m_engine.SetDataModule(nullptr);
    OdbcConnect1.SetActive(false);
    OdbcEnv1.SetActive(false);
}

void Tf_revOdbcMSSQL::fillSources()
{
    reverse_ui::FillDataSources(OdbcEnv1, *ch_aliasname, [this](const QString &line) { log(line); });
}

void Tf_revOdbcMSSQL::sb_OdbcConfigClick()
{
    reverse_ui::ManageDataSources(OdbcEnv1, this, *ch_aliasname, [this](const QString &line) { log(line); });
}

void Tf_revOdbcMSSQL::log(const QString &line)
{
    reverse_ui::AppendLogLine(*Memo1, line);
}

void Tf_revOdbcMSSQL::setLoggedIn(bool on)
{
    if (on == m_loggedIn)
        return;
    m_loggedIn = on;
    for (QWidget *widget : std::initializer_list<QWidget *>{ch_aliasname, e_username, e_password, b_login,
                                                            cb_verze, sb_OdbcConfig})
        widget->setEnabled(!on);
    b_Run->setEnabled(on);
    b_logout->setEnabled(on);
}

void Tf_revOdbcMSSQL::b_loginClick()
{
    try {
        OdbcEnv1.SetVerze(cb_verze->currentIndex() == 0 ? reverse::TOdbcVerze::OdbcVer2
                                                        : reverse::TOdbcVerze::OdbcVer3);
        OdbcEnv1.SetActive(true);
        OdbcEnv1.SetVersion();
        m_module.SetConnection(&OdbcConnect1);
        m_engine.SetDataModule(&m_module);
        m_engine.Clear();
        chl_entity->clear();
        OdbcConnect1.SetActive(true);
        OdbcConnect1.SetSource(ch_aliasname->currentText().toStdString());
        OdbcConnect1.SetUser(e_username->text().toStdString());
        OdbcConnect1.SetPassword(e_password->text().toStdString());
        OdbcConnect1.Connect();
        log(tr("Connected to %1").arg(ch_aliasname->currentText()));
        setLoggedIn(true);
        m_module.LoadCatalog(m_engine);
    } catch (const reverse::ERevError &error) {
        const std::string message =
            "SQL Server data source " + ch_aliasname->currentText().toStdString() + ": " + error.what();
        log(QString::fromStdString(message));
        core::ShowError(message);
        return;
    }
    const QSignalBlocker blocker(chl_entity);
    for (int i = 0; i < m_engine.SpTables.Count(); ++i) {
        reverse::tSpTable &table = *m_engine.SpTables.Objects(i);
        table.Chosen = table.Type == "U";
        if (!table.Chosen)
            continue;
        auto *item = new QListWidgetItem(
            platform::FromAnsi(table.Qualifier + "." + table.Owner + "." + table.Name), chl_entity);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, i);
    }
}

void Tf_revOdbcMSSQL::chl_entityClickCheck(QListWidgetItem *item)
{
    const int index = item->data(Qt::UserRole).toInt();
    if (index >= 0 && index < m_engine.SpTables.Count())
        m_engine.SpTables.Objects(index)->Chosen = item->checkState() == Qt::Checked;
}

void Tf_revOdbcMSSQL::b_logoutClick()
{
    try {
        OdbcConnect1.Disconnect();
        OdbcConnect1.SetActive(false);
        OdbcEnv1.SetActive(false);
    } catch (const reverse::ERevError &error) {
        log(QString::fromLocal8Bit(error.what()));
    }
    log(tr("Disconnected"));
    m_engine.Clear();
    chl_entity->clear();
    setLoggedIn(false);
}

void Tf_revOdbcMSSQL::b_RunClick()
{
    reverse::TMssqlOptions &options = m_engine.Options;
    options.triggers = ch_triggry->isChecked();
    options.procedures = ch_procedures->isChecked();
    options.indexes = ch_indexy->isChecked();
    options.views = ch_views->isChecked();
    auto project = std::make_unique<core::tprojekt>();
    project->InitNewModel(kMssqlSet);
    project->font.name = "Arial";
    project->font.size = 10;
    m_engine.SetProject(project.get());
    try {
        m_engine.Run();
    } catch (const reverse::ERevError &error) {
        m_engine.SetProject(nullptr);
        log(QString::fromLocal8Bit(error.what()));
        core::ShowError(error.what());
        return;
    }
    m_engine.SetProject(nullptr);
    if (OnShowProject)
        OnShowProject(std::move(project));
    log(tr("Done"));
    if (ch_uzavrit->isChecked())
        close();
}
