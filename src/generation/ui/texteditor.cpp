/*
 * Shows and edits SQL text in a window, and holds the helpers that read, write and open text
 * files. ViewFile picks the viewer from the settings; its built-in choice goes through
 * ShowTextFile to Tf_texteditor, whose LoadFile and SaveFile rest on LoadTextFile and
 * SaveTextFile. The editor remembers the encoding of the last load and saves with it. File errors
 * travel as exceptions up to the button handlers or ShowTextFile, which turn them into messages.
 */
#include "generation/ui/texteditor.h"

#include "core/atomic_file.h"
#include "core/file_read.h"
#include "core/reporting.h"
#include "core/text.h"
#include "core/tglobal.h"
#include "generation/ui/sql_highlighter.h"
#include "platform/ansi_text.h"
#include "platform/qt_colour.h"
#include "platform/ui/form_storage.h"

#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

namespace veltrix::gen {

namespace {

QToolButton *SpeedButton(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

std::filesystem::path ToPath(const QString &fileName)
{
    return std::filesystem::path(fileName.toStdString());
}

} // namespace

Tf_texteditor::Tf_texteditor(QWidget *parent) : TForm_predek(parent)
{
    setObjectName(QStringLiteral("Tf_texteditor"));
    setWindowTitle(tr("SQL text"));
    resize(760, 560);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    sb_load = SpeedButton(Panel1, "sb_load", tr("Open"), tr("Load a file"));
    sb_save = SpeedButton(Panel1, "sb_save", tr("Save"), tr("Save to a file"));
    sb_print = SpeedButton(Panel1, "sb_print", tr("Print"), tr("Print"));
    sb_font = SpeedButton(Panel1, "sb_font", tr("Font"), tr("Font"));
    sb_find = SpeedButton(Panel1, "sb_find", tr("Find"), tr("Find"));
    sb_close = SpeedButton(Panel1, "sb_close", tr("Close"), tr("Close"));
    auto *toolbar = new QHBoxLayout(Panel1);
    toolbar->setContentsMargins(2, 2, 2, 2);
    for (QToolButton *button : {sb_load, sb_save, sb_print, sb_font, sb_find})
        toolbar->addWidget(button);
    toolbar->addStretch();
    toolbar->addWidget(sb_close);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    memo1 = new QPlainTextEdit(Panel2);
    memo1->setObjectName(QStringLiteral("memo1"));
    memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *body = new QVBoxLayout(Panel2);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(memo1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2, 1);

    // QPrinter is not a QObject and gets no parent, so the destructor deletes it. Keeping one for
    // the window's life lets the print dialog start from the previous choices.
    PlusMemoPrinter1 = new QPrinter(QPrinter::HighResolution);

    OpenDialog1 = new QFileDialog(this, tr("Open"));
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setNameFilters({tr("SQL scripts (*.sql)"), tr("Text files (*.txt)"), tr("All files (*)")});
    SaveDialog1 = new QFileDialog(this, tr("Save as"));
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setNameFilters(OpenDialog1->nameFilters());
    FontDialog1 = new QFontDialog(this);
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
    FontDialog1->setOption(QFontDialog::DontUseNativeDialog);
    FindDialog1 = new FindDialog(this);
    FindDialog1->setObjectName(QStringLiteral("FindDialog1"));

    ActionList1 = new QActionGroup(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    ActionList1->setExclusive(false);
    A_FindText = new QAction(tr("Find"), ActionList1);
    A_FindText->setObjectName(QStringLiteral("A_FindText"));
    A_FindText->setShortcut(QKeySequence::Find);
    // A shortcut works only once its action belongs to a widget; membership of the action group is
    // not enough.
    addAction(A_FindText);

    FormStorage1 = new platform::FormStorage(this);
    FormStorage1->setObjectName(QStringLiteral("FormStorage1"));

    connect(sb_load, &QToolButton::clicked, this, &Tf_texteditor::sb_loadClick);
    connect(sb_save, &QToolButton::clicked, this, &Tf_texteditor::sb_saveClick);
    connect(sb_print, &QToolButton::clicked, this, &Tf_texteditor::sb_printClick);
    connect(sb_font, &QToolButton::clicked, this, &Tf_texteditor::sb_fontClick);
    // The button triggers the action rather than the slot, so it and the keyboard shortcut take
    // the same path.
    connect(sb_find, &QToolButton::clicked, A_FindText, &QAction::trigger);
    connect(sb_close, &QToolButton::clicked, this, &Tf_texteditor::sb_closeClick);
    connect(A_FindText, &QAction::triggered, this, &Tf_texteditor::A_FindTextExecute);
    connect(FindDialog1, &FindDialog::find, this, &Tf_texteditor::FindDialog1Find);

    // Must follow the creation of memo1, whose document receives the highlighter.
    FormCreate();
}

Tf_texteditor::~Tf_texteditor()
{
    delete PlusMemoPrinter1;
}

void Tf_texteditor::FormCreate()
{
    ApplySqlHighlighting(memo1);
}

// The file is read before anything changes, so when reading throws, the old text and the old
// encoding both stay.
void Tf_texteditor::LoadFile(const QString &fileName, TextEncoding encoding)
{
    memo1->setPlainText(LoadTextFile(fileName, encoding));
    m_encoding = encoding;
}

void Tf_texteditor::SaveFile(const QString &fileName) const
{
    SaveTextFile(fileName, memo1->toPlainText(), m_encoding);
}

// Leaves m_encoding as it was, so a later save uses the encoding already in force.
void Tf_texteditor::SetLines(const core::StringList &lines)
{
    memo1->setPlainText(platform::FromAnsi(core::JoinLines(lines, "\n")));
}

void Tf_texteditor::PrintTo(QPrinter &printer) const
{
    memo1->print(&printer);
}

void Tf_texteditor::sb_loadClick()
{
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    try {
        // No encoding is passed, so the declared default applies and also becomes the encoding of
        // later saves.
        LoadFile(OpenDialog1->selectedFiles().constFirst());
    } catch (const core::FileReadError &error) {
        core::ShowError(error.what());
    }
}

void Tf_texteditor::sb_saveClick()
{
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    // Only a write error is turned into a message here; other exceptions pass through. The text
    // stays in the editor after a failure, so the user can save again elsewhere.
    try {
        SaveFile(SaveDialog1->selectedFiles().constFirst());
    } catch (const core::FileWriteError &error) {
        core::ShowError(error.what());
    }
}

void Tf_texteditor::sb_printClick()
{
    QPrintDialog dialog(PlusMemoPrinter1, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(*PlusMemoPrinter1);
}

void Tf_texteditor::sb_fontClick()
{
    // Opens the dialog on the font in use. The choice goes to this window's memo and is not
    // written to the settings.
    FontDialog1->setCurrentFont(memo1->font());
    if (FontDialog1->exec() == QDialog::Accepted)
        memo1->setFont(FontDialog1->selectedFont());
}

// The dialog is modeless and may already be open behind the editor, so it is raised and activated
// as well as shown. As a child of this window it stays usable while the editor runs modally.
void Tf_texteditor::A_FindTextExecute()
{
    FindDialog1->show();
    FindDialog1->raise();
    FindDialog1->activateWindow();
}

void Tf_texteditor::FindDialog1Find()
{
    RunFind(*memo1, FindDialog1->Request());
}

void Tf_texteditor::sb_closeClick()
{
    close();
}

QString LoadTextFile(const QString &fileName, TextEncoding encoding)
{
    // Lines are split on the raw bytes, before decoding. That suits UTF-8 too, where the bytes of
    // CR and LF never occur inside a longer character.
    const std::string text = core::JoinLines(core::SplitLines(core::ReadFileBytes(ToPath(fileName))), "\n");
    return encoding == TextEncoding::Utf8
               ? QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
               : platform::FromAnsi(text);
}

void SaveTextFile(const QString &fileName, const QString &text, TextEncoding encoding)
{
    const std::string encoded =
        encoding == TextEncoding::Utf8 ? text.toUtf8().toStdString() : platform::ToAnsi(text);
    // The editor's line breaks become CR LF and a non-empty text also gets a final one: "a\nb" is
    // written as "a\r\nb\r\n". An empty text gets no ending added.
    std::string bytes = core::JoinLines(core::SplitLines(encoded), "\r\n");
    if (!text.isEmpty())
        bytes += "\r\n";
    // The bytes are complete before the file is touched, so a failure while encoding leaves it
    // alone.
    core::WriteFileAtomically(ToPath(fileName), bytes);
}

void ShowTextFile(const QString &fileName, QWidget *parent, TextEncoding encoding)
{
    Tf_texteditor editor(parent);
    // Loading comes before exec(), so an unreadable file gives a message and no empty window.
    try {
        editor.LoadFile(fileName, encoding);
    } catch (const core::FileReadError &error) {
        core::ShowError(error.what());
        return;
    }
    editor.setWindowTitle(fileName);
    editor.exec();
}

void ShowTextLines(const core::StringList &lines, QWidget *parent)
{
    Tf_texteditor editor(parent);
    editor.SetLines(lines);
    editor.exec();
}

// Setting 1 starts the external editor, 2 asks the desktop for the associated program, and any
// other value falls to the built-in editor. Parent and encoding matter to the built-in one alone;
// the other two receive just the file name and are not waited for.
void ViewFile(const QString &fileName, QWidget *parent, TextEncoding encoding)
{
    const core::tglobal &settings = core::Global();
    switch (settings.edit) {
    case 1: {
        // Trimmed, so a setting of blanks counts as no editor.
        const QString program = platform::FromAnsi(core::Trim(settings.extedit));
        if (program.isEmpty()) {
            core::ShowError("No external editor is set; choose one in the settings.");
            return;
        }
        // The program and its argument are passed separately: a file name with blanks stays one
        // argument, and extedit must name a program alone, since options typed after it would be
        // taken as part of its name.
        if (!QProcess::startDetached(program, {fileName}))
            core::ShowError("Cannot start the editor \"" + platform::ToAnsi(program) + "\" for " +
                            core::QuotedPath(ToPath(fileName)) + ".");
        return;
    }
    case 2:
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)))
            core::ShowError("No program is associated with " + core::QuotedPath(ToPath(fileName)) + ".");
        return;
    default:
        ShowTextFile(fileName, parent, encoding);
    }
}

// Returns null when there is no memo or highlighting is switched off. Otherwise the highlighter
// becomes a child of the memo's document, which owns and deletes it.
SqlHighlighter *ApplySqlHighlighting(QPlainTextEdit *memo)
{
    const core::tglobal &settings = core::Global();
    if (memo == nullptr || !settings.HighLight)
        return nullptr;
    // A second call finds that child and returns it instead of stacking another highlighter on the
    // document. The existing one keeps the colours it was created with, even if the settings have
    // changed since.
    if (auto *existing = memo->document()->findChild<SqlHighlighter *>())
        return existing;
    return new SqlHighlighter(memo->document(), platform::ToQColor(settings.ColorString),
                              platform::ToQColor(settings.ColorComment));
}

// Acts on the two Qt text editors and ignores other controls; a null control is ignored too, as
// qobject_cast then yields null.
void ApplyEditorFont(QWidget *control)
{
    if (qobject_cast<QPlainTextEdit *>(control) == nullptr && qobject_cast<QTextEdit *>(control) == nullptr)
        return;
    const core::tglobal &settings = core::Global();
    QFont font = control->font();
    font.setFamily(platform::FromAnsi(settings.EditorFontName));
    // Qt rejects point sizes of 0 or less, so such a setting changes the family and keeps the
    // control's own size.
    if (settings.EditorFontSize > 0)
        font.setPointSize(settings.EditorFontSize);
    control->setFont(font);
}

} // namespace veltrix::gen
