#include "catalogs/edit_init_seq.h"

#include "core/file_read.h"
#include "core/projekt.h"
#include "core/reporting.h"
#include "core/text.h"
#include "generation/ui/text_search.h"
#include "generation/ui/texteditor.h"
#include "platform/ansi_text.h"
#include "platform/ui/form_storage.h"
#include "platform/ui/named.h"

#include <QAction>
#include <QActionGroup>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace veltrix::catalogs {

namespace {

QPlainTextEdit *MakeMemo(QWidget *page, const char *name)
{
    auto *memo = new QPlainTextEdit(page);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(page))->addWidget(memo);
    return memo;
}

QString TextOf(const core::StringList &lines)
{
    return platform::FromAnsi(core::JoinLines(lines, "\n"));
}

core::StringList LinesOf(const QPlainTextEdit &memo)
{
    return core::SplitLines(platform::ToAnsi(memo.toPlainText()));
}

} // namespace

Tf_edit_init::Tf_edit_init(QWidget *owner, core::tprojekt &project) : TForm_predek(owner), m_project(project)
{
    setObjectName(QStringLiteral("Tf_edit_init"));
    setWindowTitle(tr("Before and after script"));
    resize(700, 520);

    panel1 = platform::Named<QFrame>(this, "panel1");
    PageControl1 = new QTabWidget(panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, tr("Before script"));
    PageControl1->addTab(TabSheet2, tr("After script"));
    Memo1 = MakeMemo(TabSheet1, "Memo1");
    Memo2 = MakeMemo(TabSheet2, "Memo2");
    (new QVBoxLayout(panel1))->addWidget(PageControl1);

    Panel2 = platform::Named<QFrame>(this, "Panel2");
    Panel3 = platform::Named<QFrame>(Panel2, "Panel3");
    Panel4 = platform::Named<QFrame>(Panel2, "Panel4");
    b_load = platform::NamedButton(Panel3, "b_load", tr("&Load..."));
    b_print = platform::NamedButton(Panel3, "b_print", tr("&Print..."));
    b_find = platform::NamedButton(Panel3, "b_find", tr("&Find..."));
    b_ok = platform::NamedButton(Panel4, "b_ok", tr("OK"));
    b_cancel = platform::NamedButton(Panel4, "b_cancel", tr("Cancel"));
    auto *tools = new QHBoxLayout(Panel3);
    tools->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *button : {b_load, b_print, b_find})
        tools->addWidget(button);
    auto *closing = new QHBoxLayout(Panel4);
    closing->setContentsMargins(0, 0, 0, 0);
    closing->addWidget(b_ok);
    closing->addWidget(b_cancel);
    auto *buttons = new QHBoxLayout(Panel2);
    buttons->addWidget(Panel3);
    buttons->addStretch();
    buttons->addWidget(Panel4);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel1, 1);
    layout->addWidget(Panel2);
    layout->addWidget(StatusBar1);

    OpenDialog1 = new QFileDialog(this, tr("Load script"));
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setNameFilters({tr("SQL scripts (*.sql)"), tr("All files (*)")});
    FindDialog1 = new gen::FindDialog(this);
    FindDialog1->setObjectName(QStringLiteral("FindDialog1"));
    PlusMemoPrinter1 = new QPrinter(QPrinter::HighResolution);
    ActionList1 = new QActionGroup(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    ActionList1->setExclusive(false);
    find = new QAction(tr("Find"), ActionList1);
    find->setObjectName(QStringLiteral("find"));
    find->setShortcut(QKeySequence::Find);
    addAction(find);
    FormStorage1 = new platform::FormStorage(this);
    FormStorage1->setObjectName(QStringLiteral("FormStorage1"));

    // The texts as the model holds them, every line with its line end.
    Memo1->setPlainText(TextOf(m_project.beforeScript));
    Memo2->setPlainText(TextOf(m_project.afterScript));

    connect(PageControl1, &QTabWidget::currentChanged, this, &Tf_edit_init::PageControl1Change);
    connect(b_load, &QPushButton::clicked, this, &Tf_edit_init::b_loadClick);
    connect(b_print, &QPushButton::clicked, this, &Tf_edit_init::b_printClick);
    connect(b_find, &QPushButton::clicked, find, &QAction::trigger);
    connect(find, &QAction::triggered, this, &Tf_edit_init::findExecute);
    connect(FindDialog1, &gen::FindDialog::find, this, &Tf_edit_init::FindDialog1Find);
    connect(b_ok, &QPushButton::clicked, this, &Tf_edit_init::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_edit_init::b_cancelClick);
    for (QPlainTextEdit *memo : {Memo1, Memo2})
        connect(memo, &QPlainTextEdit::cursorPositionChanged, this, &Tf_edit_init::ShowCaret);
    FormCreate();
}

Tf_edit_init::~Tf_edit_init()
{
    delete PlusMemoPrinter1;
}

void Tf_edit_init::FormCreate()
{
    m_current = Memo1;
    for (QPlainTextEdit *memo : {Memo1, Memo2}) {
        gen::ApplySqlHighlighting(memo);
        gen::ApplyEditorFont(memo);
    }
    ShowCaret();
}

void Tf_edit_init::PageControl1Change()
{
    m_current = PageControl1->currentWidget() == TabSheet2 ? Memo2 : Memo1;
    ShowCaret();
}

void Tf_edit_init::ShowCaret()
{
    const QTextCursor cursor = m_current->textCursor();
    StatusBar1->showMessage(
        tr("Line %1, column %2").arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1));
}

void Tf_edit_init::LoadFile(const QString &fileName)
{
    m_current->setPlainText(gen::LoadTextFile(fileName));
}

void Tf_edit_init::b_loadClick()
{
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    try {
        LoadFile(OpenDialog1->selectedFiles().constFirst());
    } catch (const core::FileReadError &error) {
        core::ShowError(error.what());
    }
}

void Tf_edit_init::PrintTo(QPrinter &printer) const
{
    m_current->print(&printer);
}

void Tf_edit_init::b_printClick()
{
    QPrintDialog dialog(PlusMemoPrinter1, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(*PlusMemoPrinter1);
}

void Tf_edit_init::findExecute()
{
    FindDialog1->show();
    FindDialog1->raise();
    FindDialog1->activateWindow();
}

void Tf_edit_init::FindDialog1Find()
{
    gen::RunFind(*m_current, FindDialog1->Request());
}

void Tf_edit_init::b_okClick()
{
    m_ok = true;
    accept();
}

void Tf_edit_init::b_cancelClick()
{
    m_ok = false;
    reject();
}

void Tf_edit_init::done(int result)
{
    if (m_ok) {
        m_project.beforeScript = LinesOf(*Memo1);
        m_project.afterScript = LinesOf(*Memo2);
        m_project.changed = true;
    }
    FindDialog1->hide();
    TForm_predek::done(result);
}

void EditScripts(core::tprojekt &project, QWidget *owner)
{
    Tf_edit_init window(owner, project);
    window.exec();
}

} // namespace veltrix::catalogs
