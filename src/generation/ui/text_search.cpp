/*
 * Finds text in a plain text editor and provides the dialog that asks for it. FindDialog emits
 * find() when its button is pressed; the owning window answers by passing Request() to RunFind,
 * which calls FindInEditor and reports a failed search. The position is kept in the editor's own
 * cursor, so repeated searches move on from the last match.
 */
#include "generation/ui/text_search.h"

#include "core/reporting.h"
#include "platform/ansi_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace veltrix::gen {

bool FindInEditor(QPlainTextEdit &editor, const FindRequest &request)
{
    if (request.text.isEmpty())
        return false;
    QTextDocument::FindFlags flags;
    if (request.matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (request.wholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (!request.down)
        flags |= QTextDocument::FindBackward;

    QTextDocument *document = editor.document();
    // With a selection, Qt searches forward from its end and backward from its start, so the match
    // selected last time is not found again at once.
    QTextCursor found = document->find(request.text, editor.textCursor(), flags);
    if (found.isNull()) {
        // Second try from the far end: a new cursor stands at position 0, and an upward search
        // moves it to the end. If the sole match is already selected, this pass finds it again and
        // the result is still true.
        QTextCursor start(document);
        if (!request.down)
            start.movePosition(QTextCursor::End);
        found = document->find(request.text, start, flags);
    }
    if (found.isNull())
        return false;
    editor.setTextCursor(found);
    editor.ensureCursorVisible();
    return true;
}

void RunFind(QPlainTextEdit &editor, const FindRequest &request)
{
    // Checked here as well, since FindInEditor returns false for an empty text and the user would
    // get a "not found" message for it.
    if (request.text.isEmpty())
        return;
    editor.setFocus();
    if (!FindInEditor(editor, request))
        core::ShowInformation("Text \"" + platform::ToAnsi(request.text) + "\" not found.");
}

FindDialog::FindDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Find"));
    setModal(false);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("FindText"));
    m_matchCase = new QCheckBox(tr("Match &case"), this);
    m_matchCase->setObjectName(QStringLiteral("MatchCase"));
    m_wholeWord = new QCheckBox(tr("&Whole word"), this);
    m_wholeWord->setObjectName(QStringLiteral("WholeWord"));
    m_up = new QRadioButton(tr("&Up"), this);
    m_up->setObjectName(QStringLiteral("Up"));
    m_down = new QRadioButton(tr("&Down"), this);
    m_down->setObjectName(QStringLiteral("Down"));
    m_down->setChecked(true);
    auto *next = new QPushButton(tr("&Find next"), this);
    next->setObjectName(QStringLiteral("FindNext"));
    // Lets Enter in the text field start the search.
    next->setDefault(true);
    auto *close = new QPushButton(tr("Close"), this);

    auto *direction = new QGroupBox(tr("Direction"), this);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);

    auto *textRow = new QHBoxLayout;
    textRow->addWidget(new QLabel(tr("Fi&nd what:"), this));
    textRow->addWidget(m_text);
    auto *options = new QHBoxLayout;
    auto *checks = new QVBoxLayout;
    checks->addWidget(m_matchCase);
    checks->addWidget(m_wholeWord);
    options->addLayout(checks);
    options->addWidget(direction);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(textRow);
    layout->addLayout(options);
    layout->addLayout(buttons);

    connect(next, &QPushButton::clicked, this, &FindDialog::find);
    // Hiding keeps the fields, so the next show() offers the last request again.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

FindRequest FindDialog::Request() const
{
    // The values follow the field order of FindRequest; reordering its bool members would swap
    // them without a compile error.
    return {m_text->text(), m_matchCase->isChecked(), m_wholeWord->isChecked(), m_down->isChecked()};
}

// Checking one radio button clears the other, because both sit in the same group box and are
// auto-exclusive.
void FindDialog::SetRequest(const FindRequest &request)
{
    m_text->setText(request.text);
    m_matchCase->setChecked(request.matchCase);
    m_wholeWord->setChecked(request.wholeWord);
    (request.down ? m_down : m_up)->setChecked(true);
}

} // namespace veltrix::gen
