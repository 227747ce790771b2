/*
 * Edits the lines of one note through a private copy. The constructor loads the copy and shows its
 * lines, OK carries the memo text through the copy into the real note, and Cancel goes to
 * reject(), which may keep the dialog open.
 */
#include "editors/freetext_edit.h"

#include "core/projekt.h"
#include "editors/editor_support.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace veltrix::core;
using veltrix::editors::TextToLines;

Tf_freetext_edit::Tf_freetext_edit(tprojekt &project, TFreetext &text, QWidget *parent)
    : TForm_predek(parent), m_project(project), m_text(text), m_copy(std::make_unique<TFreetext>())
{
    setObjectName("f_freetext_edit");
    setWindowTitle(tr("Free text"));
    auto *layout = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName("Memo1");
    (new QVBoxLayout(Panel1))->addWidget(Memo1);
    layout->addWidget(Panel1);
    Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    const auto buttons = veltrix::editors::AddDialogButtons(this);
    // The box is created with the dialog as parent, then moved to Panel2, whose layout places it.
    buttons.box->setParent(Panel2);
    b_ok = buttons.ok;
    b_cancel = buttons.cancel;
    b_help = buttons.help;
    (new QVBoxLayout(Panel2))->addWidget(buttons.box);
    layout->addWidget(Panel2);
    connect(b_ok, &QPushButton::clicked, this, &Tf_freetext_edit::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_freetext_edit::b_cancelClick);

    m_copy->Assign(text);
    Memo1->setPlainText(veltrix::editors::LinesToText(m_copy->Lines));
}

Tf_freetext_edit::~Tf_freetext_edit() = default;

void Tf_freetext_edit::b_okClick()
{
    m_copy->Lines = TextToLines(Memo1->toPlainText());
    m_text.Assign(*m_copy);
    // Set on every OK, even when the text is the same as before.
    m_project.changed = true;
    m_confirmed = true;
    accept();
}

void Tf_freetext_edit::b_cancelClick()
{
    reject();
}

void Tf_freetext_edit::reject()
{
    // The memo is read into the copy first; otherwise the comparison would see only the lines
    // loaded at opening and miss what was typed since.
    m_copy->Lines = TextToLines(Memo1->toPlainText());
    if (!veltrix::editors::MayDiscard(!m_copy->SameAs(m_text)))
        return;
    TForm_predek::reject();
}
