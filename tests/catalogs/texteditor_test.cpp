/*
 * Exercises the SQL text window and the functions around it: highlighting, searching, loading and
 * saving, printing, starting an external editor and applying the editor font. Most cases install a
 * ScopedSettings as their first local, so that the global settings outlive the widgets declared
 * after it. Highlighting is judged by the formats stored in the text layout, messages by what the
 * recording reporter collected, and files by their exact bytes in a temporary directory. File
 * dialogs are answered by a timer that is set before the click that opens them.
 */
#include "catalogs/scoped_settings.h"
#include "generation/ui/sql_highlighter.h"
#include "generation/ui/texteditor.h"
#include "support/recording_reporter.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <fstream>

using namespace veltrix;

namespace {

// The kinds of formatting the tests tell apart. Plain also stands for a character that no
// recognised format covers.
enum class Look
{
    Plain,
    Keyword,
    String,
    Comment
};

// How the highlighter shows the character at pos of line `line`.
Look LookAt(const QTextDocument &document, int line, int pos)
{
    // Blocks are counted from 0, one for each line of the text. The highlighter's formats live in
    // the block's layout and not in the document's character formats.
    const QTextBlock block = document.findBlockByNumber(line);
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        // Ranges are half open: one with start 0 and length 6 covers positions 0 to 5, so position
        // 6 is already outside.
        if (pos < range.start || pos >= range.start + range.length)
            continue;
        // Bold is tested before the colours, so a bold range counts as a keyword whatever its
        // colour. A covering range that fits none of the three tests doesn't end the search.
        if (range.format.fontWeight() == QFont::Bold)
            return Look::Keyword;
        if (range.format.foreground().color() == QColor(0x00, 0x00, 0xFF))
            return Look::String;
        if (range.format.foreground().color() == QColor(0x00, 0x80, 0x00))
            return Look::Comment;
    }
    return Look::Plain;
}

// Binary mode keeps CR LF as two characters, which the tests of saved files rely on. A file that
// can't be opened gives an empty string.
std::string ReadAll(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers the first file dialog of that name that opens with the file and accepts it.
void AnswerFileDialog(QWidget *owner, const char *name, const QString &file)
{
    // A timer of zero length fires as soon as events are processed, which happens once the dialog
    // is waiting for input. The call must therefore come before the click that opens the dialog.
    // With owner as context, the timer is dropped if the owner is destroyed first.
    QTimer::singleShot(0, owner, [owner, name, file] {
        auto *dialog = owner->findChild<QFileDialog *>(QString::fromLatin1(name));
        QVERIFY(dialog != nullptr && dialog->isVisible());
        dialog->selectFile(file);
        // Invoked by name because accept() is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace

// Each private slot runs as a separate test, with its own settings, widgets and files.
class TexteditorTest : public QObject
{
    Q_OBJECT
private slots:
    void HighlightsKeywordsStringsAndComments();
    void EveryKeywordIsHighlightedAlone();
    void HighlightingOffLeavesPlainText();
    void SearchFromCaretWrapsRound();
    void FindDialogSearchesTheMemo();
    void LoadAndSaveKeepCodePageAndLineEnds();
    void LoadThroughOpenDialogAndReportUnreadableFile();
    void PrintedPdfHoldsTheText();
    void ViewFileStartsExternalEditorWithoutShell();
    void EditorFontReachesTextControlsOnly();
};

void TexteditorTest::HighlightsKeywordsStringsAndComments()
{
    test::ScopedSettings settings;
    struct Case
    {
        const char *text;
        int line;
        int pos;
        Look look;
    } cases[] = {
        {"create table T", 0, 0, Look::Keyword},        {"create table T", 0, 7, Look::Keyword},
        {"create table T", 0, 13, Look::Plain},         {"SELECT x FROM t", 0, 10, Look::Keyword},
        {"creates tables", 0, 0, Look::Plain},          {"x = 'select' -- drop", 0, 6, Look::String},
        {"x = 'select' -- drop", 0, 17, Look::Comment}, {"a \"Procedure\" b", 0, 4, Look::String},
        {"a \"Procedure\" b", 0, 14, Look::Plain},      {"primary   key (a)", 0, 10, Look::Keyword},
        {"'open string\nselect", 0, 11, Look::String},  {"'open string\nselect", 1, 0, Look::Keyword},
        {"/* open\nselect\nend", 1, 2, Look::Comment},  {"/* open\nselect\nend", 2, 0, Look::Comment},
        {"/* a */ drop", 0, 3, Look::Comment},          {"/* a */ drop", 0, 8, Look::Keyword},
        {"x /* a\n b */ drop", 1, 6, Look::Keyword},    {"'it''s' and", 0, 8, Look::Keyword},
        {"-- whole line select", 0, 15, Look::Comment}, {"a - b - null", 0, 8, Look::Keyword},
    };
    for (const Case &c : cases) {
        QPlainTextEdit memo;
        memo.setPlainText(QString::fromLatin1(c.text));
        auto *highlighter = gen::ApplySqlHighlighting(&memo);
        QVERIFY(highlighter != nullptr);
        // A newly attached highlighter puts its first pass off until events are processed. None
        // are processed here, so the pass is run directly before the formats are read.
        highlighter->rehighlight();
        QVERIFY2(
            LookAt(*memo.document(), c.line, c.pos) == c.look,
            qPrintable(QStringLiteral("%1 @%2:%3").arg(QString::fromLatin1(c.text)).arg(c.line).arg(c.pos)));
    }
}

// Tries every keyword by itself, so a word that is listed but not matched shows up by name.
void TexteditorTest::EveryKeywordIsHighlightedAlone()
{
    test::ScopedSettings settings;
    // Fixes the size of the list; adding or removing a keyword means changing this number too.
    QCOMPARE(gen::SqlKeywords().size(), std::size_t(40));
    for (std::string_view word : gen::SqlKeywords()) {
        QPlainTextEdit memo;
        // The words are tried in upper case to show that case doesn't matter. The length is passed
        // along because a string_view need not end with a zero byte.
        const QString upper = QString::fromLatin1(word.data(), qsizetype(word.size())).toUpper();
        // The prefix puts the keyword at position 2, and the x at position 0 must stay plain, so
        // the format may not spread beyond the word.
        memo.setPlainText(QStringLiteral("x ") + upper + QStringLiteral(" y"));
        gen::ApplySqlHighlighting(&memo)->rehighlight();
        QVERIFY2(LookAt(*memo.document(), 0, 2) == Look::Keyword, word.data());
        QVERIFY(LookAt(*memo.document(), 0, 0) == Look::Plain);
    }
}

void TexteditorTest::HighlightingOffLeavesPlainText()
{
    test::ScopedSettings settings;
    // Switched off before the window is built, so that neither its constructor nor the call below
    // sees highlighting enabled.
    settings.settings.HighLight = false;
    gen::Tf_texteditor editor;
    editor.memo1->setPlainText(QStringLiteral("create table 'x' -- note"));
    QVERIFY(gen::ApplySqlHighlighting(editor.memo1) == nullptr);
    // Lets a postponed highlighting pass run. Without this, the empty format list might only mean
    // that the pass had not happened yet.
    QCoreApplication::processEvents();
    QVERIFY(editor.memo1->document()->firstBlock().layout()->formats().isEmpty());
}

void TexteditorTest::SearchFromCaretWrapsRound()
{
    // The three flags after the text act as match case, whole words and search downwards. The
    // matches of "select" in the first text start at 0 and 16: downwards from caret 1 gives 16,
    // downwards from 20 wraps round to 0, and upwards from 0 wraps round to 16.
    struct Case
    {
        const char *text;
        int caret;
        gen::FindRequest request;
        int found; // selection start, -1 when nothing is found
    } cases[] = {
        {"select a from b select", 0, {"select", false, false, true}, 0},
        {"select a from b select", 1, {"select", false, false, true}, 16},
        {"select a from b select", 20, {"select", false, false, true}, 0},
        {"select a from b select", 20, {"select", false, false, false}, 16},
        {"select a from b select", 0, {"select", false, false, false}, 16},
        {"Select a select", 0, {"select", true, false, true}, 9},
        {"selected select", 0, {"select", false, true, true}, 9},
        {"nothing here", 0, {"select", false, false, true}, -1},
        {"select", 0, {"", false, false, true}, -1},
    };
    for (const Case &c : cases) {
        QPlainTextEdit memo;
        memo.setPlainText(QString::fromLatin1(c.text));
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(c.caret);
        memo.setTextCursor(cursor);
        const bool found = gen::FindInEditor(memo, c.request);
        QCOMPARE(found, c.found >= 0);
        if (found) {
            QCOMPARE(memo.textCursor().selectionStart(), c.found);
            // Both sides are lowered because a search that ignores case may select text spelled
            // differently from the request.
            QCOMPARE(memo.textCursor().selectedText().toLower(), c.request.text.toLower());
        } else {
            // A failed search must leave the caret where it was, even though it has been through
            // the whole text.
            QCOMPARE(memo.textCursor().position(), c.caret);
        }
    }
}

// Repeated clicks carry on from the selection that the previous click left, so the order of the
// steps matters. The second line starts at 16, which puts "table" at 7 and 23 and "create" at 0
// and 16.
void TexteditorTest::FindDialogSearchesTheMemo()
{
    test::ScopedSettings settings;
    test::RecordingReporter reporter;
    gen::Tf_texteditor editor;
    editor.show();
    editor.memo1->setPlainText(QStringLiteral("create table A;\ncreate table B;"));
    editor.A_FindText->trigger();
    QVERIFY(editor.FindDialog1->isVisible());
    editor.FindDialog1->SetRequest({QStringLiteral("TABLE"), false, false, true});
    auto *next = editor.FindDialog1->findChild<QPushButton *>(QStringLiteral("FindNext"));
    next->click();
    QCOMPARE(editor.memo1->textCursor().selectionStart(), 7);
    next->click();
    QCOMPARE(editor.memo1->textCursor().selectionStart(), 23);
    // From the match at 23 the search now goes upwards, reaching 16 first and then 0.
    editor.FindDialog1->SetRequest({QStringLiteral("create"), false, false, false});
    next->click();
    QCOMPARE(editor.memo1->textCursor().selectionStart(), 16);
    next->click();
    QCOMPARE(editor.memo1->textCursor().selectionStart(), 0);
    editor.FindDialog1->SetRequest({QStringLiteral("view"), false, false, true});
    next->click();
    // Text that isn't found is reported as information naming the search text, not as an error.
    QCOMPARE(reporter.count(core::MessageKind::Information), std::size_t(1));
    QVERIFY(reporter.entries.back().text.find("view") != std::string::npos);
}

void TexteditorTest::LoadAndSaveKeepCodePageAndLineEnds()
{
    test::ScopedSettings settings;
    test::TempDir dir;
    // "Žluťoučký kůň" in Windows-1250, LF and CR LF line ends mixed.
    const std::string bytes = "create table \x8Elu\x9Dou\xE8k\xFD;\nselect 1\r\nk\xF9\xF2\r\n";
    const auto source = dir.write("in.sql", bytes);
    gen::Tf_texteditor editor;
    editor.LoadFile(QString::fromStdString(source.string()));
    // The three line ends give three blocks: the last one adds no empty fourth line.
    QCOMPARE(editor.memo1->document()->blockCount(), 3);
    QCOMPARE(editor.memo1->document()->firstBlock().text(), QStringLiteral("create table Žluťoučký;"));
    const auto target = dir.path() / "out.sql";
    editor.SaveFile(QString::fromStdString(target.string()));
    // The letters return as the same Windows-1250 bytes, while the single LF after the first line
    // is written as CR LF. Saving thus uses one kind of line end throughout.
    QCOMPARE(ReadAll(target),
             std::string("create table \x8Elu\x9Dou\xE8k\xFD;\r\nselect 1\r\nk\xF9\xF2\r\n"));
}

void TexteditorTest::LoadThroughOpenDialogAndReportUnreadableFile()
{
    test::ScopedSettings settings;
    test::RecordingReporter reporter;
    test::TempDir dir;
    const auto source = dir.write("a b.sql", "drop table x;\n");
    gen::Tf_texteditor editor;
    // Old text is put in first to show that loading replaces the contents and doesn't append to
    // them.
    editor.memo1->setPlainText(QStringLiteral("old"));
    AnswerFileDialog(&editor, "OpenDialog1", QString::fromStdString(source.string()));
    editor.sb_load->click();
    QCOMPARE(editor.memo1->toPlainText(), QStringLiteral("drop table x;"));

    const auto saved = dir.path() / "saved.sql";
    AnswerFileDialog(&editor, "SaveDialog1", QString::fromStdString(saved.string()));
    editor.sb_save->click();
    // The source ended in LF, but the saved file must end in CR LF.
    QCOMPARE(ReadAll(saved), std::string("drop table x;\r\n"));

    const QString missing = QString::fromStdString((dir.path() / "missing.sql").string());
    // An unreadable file must lead to exactly one error naming it, after which the call returns.
    gen::ShowTextFile(missing);
    QCOMPARE(reporter.count(core::MessageKind::Error), std::size_t(1));
    QVERIFY(reporter.entries.back().text.find("missing.sql") != std::string::npos);
}

void TexteditorTest::PrintedPdfHoldsTheText()
{
    test::ScopedSettings settings;
    test::TempDir dir;
    gen::Tf_texteditor editor;
    editor.memo1->setPlainText(
        QStringLiteral("create table Customers (id integer);\nselect Quantity from Orders;"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = QString::fromStdString((dir.path() / "script.pdf").string());
    printer.setOutputFileName(pdf);
    editor.PrintTo(printer);

    QProcess extract;
    // Needs the pdftotext program on the search path; "-" sends the text to standard output. If it
    // can't be started, the wait below returns false and the test fails.
    extract.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(extract.waitForFinished(30000));
    const QString text = QString::fromUtf8(extract.readAllStandardOutput());
    // The two statements are looked up separately, so the way the extractor separates lines plays
    // no part.
    QVERIFY2(text.contains(QStringLiteral("create table Customers")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("select Quantity from Orders")));
}

void TexteditorTest::ViewFileStartsExternalEditorWithoutShell()
{
    test::ScopedSettings settings;
    test::RecordingReporter reporter;
    test::TempDir dir;
    const auto seen = dir.path() / "seen";
    // The script records how many arguments it got and the first of them. It writes to a second
    // name and then renames, so that the file the test waits for never appears half written.
    const auto editorScript =
        dir.write("editor.sh", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + seen.string() +
                                   ".tmp\" && mv \"" + seen.string() + ".tmp\" \"" + seen.string() + "\"\n");
    std::filesystem::permissions(editorScript, std::filesystem::perms::owner_all);
    // The blanks and the semicolon would split this name if a shell read it. The expected "1|"
    // plus the full path proves that it arrived as a single argument.
    const auto script = dir.write("my script; rm -rf x.sql", "select 1;\n");

    settings.settings.edit = 1;
    settings.settings.extedit = editorScript.string();
    gen::ViewFile(QString::fromStdString(script.string()));
    // The editor runs as a separate process, so the test polls for the result for up to ten
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(seen), 10000);
    QCOMPARE(ReadAll(seen), "1|" + script.string());
    QCOMPARE(reporter.entries.size(), std::size_t(0));

    // Two ways to fail, a program that doesn't exist and a setting of blanks only. Each must give
    // one error, and the earlier successful start left the list empty, so entry 0 belongs to the
    // first.
    settings.settings.extedit = (dir.path() / "no-such-editor").string();
    gen::ViewFile(QString::fromStdString(script.string()));
    settings.settings.extedit = "  ";
    gen::ViewFile(QString::fromStdString(script.string()));
    QCOMPARE(reporter.count(core::MessageKind::Error), std::size_t(2));
    QVERIFY(reporter.entries[0].text.find("no-such-editor") != std::string::npos);
}

void TexteditorTest::EditorFontReachesTextControlsOnly()
{
    test::ScopedSettings settings;
    settings.settings.EditorFontName = "DejaVu Sans Mono";
    settings.settings.EditorFontSize = 17;
    QPlainTextEdit memo;
    QLineEdit line;
    // Taken before the calls, so that the line edit can be compared with its own earlier font and
    // not with an assumed default.
    const QFont lineFont = line.font();
    gen::ApplyEditorFont(&memo);
    gen::ApplyEditorFont(&line);
    QCOMPARE(memo.font().family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(memo.font().pointSize(), 17);
    QCOMPARE(line.font(), lineFont);
    // The text window keeps the platform font: only highlighting is applied there.
    gen::Tf_texteditor editor;
    QVERIFY(editor.memo1->font().pointSize() != 17);
}

// Supplies main() with the application object; the moc file follows because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(TexteditorTest)
#include "texteditor_test.moc"
