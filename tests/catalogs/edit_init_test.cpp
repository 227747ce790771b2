/*
 * Drives the dialog that edits a project's before and after scripts, using clicks, a file dialog,
 * a search and a printout to PDF. The tests take their project from ProjectWithScripts, open
 * Tf_edit_init on it and compare the memos or the project's string lists. The window edits its own
 * copy of the texts, and they reach the project only through b_ok. Loading, finding and printing
 * act on the page that PageControl1 shows, so a test switches the tab before it uses them on
 * Memo2.
 */
#include "catalogs/edit_init_seq.h"
#include "core/file_read.h"
#include "generation/ui/sql_highlighter.h"
#include "generation/ui/text_search.h"
#include "support/model_fixture.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

using namespace veltrix;

namespace {

// The empty string in afterScript shows whether blank lines survive the way into a memo and back.
// Clearing changed last means that a later true can only come from the window.
std::unique_ptr<core::tprojekt> ProjectWithScripts(test::ModelFixture &fixture)
{
    auto project = fixture.NewProject();
    project->beforeScript = {"set sql dialect 3;", "create domain D_ID integer;"};
    project->afterScript = {"grant select on Orders to public;", "", "commit;"};
    project->changed = false;
    return project;
}

// The click on b_load does not return while the file dialog is open, so the choice is queued first
// and runs in the dialog's own event loop. accept is a protected slot of QFileDialog and is
// therefore invoked by name.
void LoadThroughDialog(catalogs::Tf_edit_init &window, const std::filesystem::path &file)
{
    QTimer::singleShot(0, &window, [&window, file] {
        window.OpenDialog1->selectFile(QString::fromStdString(file.string()));
        QMetaObject::invokeMethod(window.OpenDialog1, "accept");
    });
    window.b_load->click();
}

} // namespace

class ScriptsTest : public QObject
{
    Q_OBJECT
private slots:
    void TextsGoBackOnlyOnOk();
    void LoadingReplacesOnlyTheActivePage();
    void HighlightingFollowsSettingsFontAlwaysApplied();
    void FindSearchesTheCurrentPage();
    void PrintsTheCurrentPage();
};

void ScriptsTest::TextsGoBackOnlyOnOk()
{
    test::ModelFixture fixture;
    test::TempDir dir;
    auto project = ProjectWithScripts(fixture);
    const core::StringList before = project->beforeScript;
    const core::StringList after = project->afterScript;
    {
        // The inner scope destroys the window before the project is compared, so a write made on
        // closing or destruction would be noticed too.
        catalogs::Tf_edit_init window(nullptr, *project);
        QCOMPARE(window.Memo1->toPlainText(),
                 QStringLiteral("set sql dialect 3;\ncreate domain D_ID integer;"));
        QCOMPARE(window.Memo2->document()->blockCount(), 3);
        window.show();
        LoadThroughDialog(window, dir.write("new.sql", "drop table X;\r\n"));
        window.Memo2->appendPlainText(QStringLiteral("-- more"));
        window.b_cancel->click();
        QVERIFY(!window.isVisible());
    }
    QVERIFY(project->beforeScript == before);
    QVERIFY(project->afterScript == after);
    QVERIFY(!project->changed);

    catalogs::Tf_edit_init window(nullptr, *project);
    window.show();
    window.Memo1->setPlainText(QStringLiteral("create table Žák (id integer);\n\nselect 1;"));
    window.b_ok->click();
    QVERIFY(!window.isVisible());
    // The project stores one byte per character: Ž becomes 0x8E and á 0xE1, as in Windows-1250.
    // The k ends the second escape because it is no hex digit. The blank line stays as an empty
    // string.
    QVERIFY(project->beforeScript ==
            (core::StringList{"create table \x8E\xE1k (id integer);", "", "select 1;"}));
    QVERIFY(project->afterScript == after);
    QVERIFY(project->changed);
}

void ScriptsTest::LoadingReplacesOnlyTheActivePage()
{
    test::ModelFixture fixture;
    test::TempDir dir;
    auto project = ProjectWithScripts(fixture);
    catalogs::Tf_edit_init window(nullptr, *project);
    window.show();
    QVERIFY(window.CurrentMemo() == window.Memo1);
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    QVERIFY(window.CurrentMemo() == window.Memo2);
    LoadThroughDialog(window, dir.write("after.sql", "update T set A = 1;\r\ncommit;\r\n"));
    // The CRLF pairs turn into plain line breaks and the one at the end adds no empty line, so OK
    // later writes two strings, not three.
    QCOMPARE(window.Memo2->toPlainText(), QStringLiteral("update T set A = 1;\ncommit;"));
    QCOMPARE(window.Memo1->toPlainText(), QStringLiteral("set sql dialect 3;\ncreate domain D_ID integer;"));
    window.b_ok->click();
    QVERIFY(project->afterScript == (core::StringList{"update T set A = 1;", "commit;"}));
    QCOMPARE(project->beforeScript.size(), std::size_t(2));

    // A file that cannot be read changes nothing.
    catalogs::Tf_edit_init again(nullptr, *project);
    bool raised = false;
    try {
        // Calling LoadFile directly skips the file dialog and lets the exception reach the test.
        again.LoadFile(QString::fromStdString((dir.path() / "gone.sql").string()));
    } catch (const core::FileReadError &error) {
        raised = std::string(error.what()).find("gone.sql") != std::string::npos;
    }
    QVERIFY(raised);
    QCOMPARE(again.Memo1->toPlainText(), QStringLiteral("set sql dialect 3;\ncreate domain D_ID integer;"));
}

void ScriptsTest::HighlightingFollowsSettingsFontAlwaysApplied()
{
    for (bool highlight : {true, false}) {
        test::ModelFixture fixture;
        fixture.settings.HighLight = highlight;
        fixture.settings.EditorFontName = "DejaVu Sans Mono";
        fixture.settings.EditorFontSize = 13;
        auto project = ProjectWithScripts(fixture);
        catalogs::Tf_edit_init window(nullptr, *project);
        for (QPlainTextEdit *memo : {window.Memo1, window.Memo2}) {
            QCOMPARE(memo->font().pointSize(), 13);
            // QFont::family() returns the requested name, so this holds even where the font is not
            // installed.
            QCOMPARE(memo->font().family(), QStringLiteral("DejaVu Sans Mono"));
            auto *highlighter = memo->document()->findChild<gen::SqlHighlighter *>();
            QCOMPARE(highlighter != nullptr, highlight);
            if (highlighter)
                highlighter->rehighlight();
            // rehighlight() formats the blocks at once, without waiting for the event loop. Both
            // first lines begin with SQL keywords, so the formats are empty only when no
            // highlighter is attached.
            QCOMPARE(memo->document()->firstBlock().layout()->formats().isEmpty(), !highlight);
        }
    }
}

void ScriptsTest::FindSearchesTheCurrentPage()
{
    test::ModelFixture fixture;
    auto project = ProjectWithScripts(fixture);
    catalogs::Tf_edit_init window(nullptr, *project);
    window.show();
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    window.find->trigger();
    QVERIFY(window.FindDialog1->isVisible());
    window.FindDialog1->SetRequest({QStringLiteral("COMMIT"), false, true, true});
    window.FindDialog1Find();
    QCOMPARE(window.Memo2->textCursor().selectedText(), QStringLiteral("commit"));
    QVERIFY(!window.Memo1->textCursor().hasSelection());
    window.FindDialog1->SetRequest({QStringLiteral("dialect"), false, false, true});
    window.FindDialog1Find();
    // The word dialect stands only in Memo1, while Memo2 is still the active page, so the search
    // fails and reports once. The count of one also shows that the earlier hit reported nothing.
    QCOMPARE(fixture.reporter.count(core::MessageKind::Information), std::size_t(1));
}

void ScriptsTest::PrintsTheCurrentPage()
{
    test::ModelFixture fixture;
    test::TempDir dir;
    auto project = ProjectWithScripts(fixture);
    catalogs::Tf_edit_init window(nullptr, *project);
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = QString::fromStdString((dir.path() / "after.pdf").string());
    printer.setOutputFileName(pdf);
    window.PrintTo(printer);
    QProcess extract;
    // pdftotext must be installed; the argument - sends its text to standard output. If it cannot
    // start, waitForFinished returns false and the test fails.
    extract.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(extract.waitForFinished(30000));
    const QString text = QString::fromUtf8(extract.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("grant select on Orders to public;")), qPrintable(text));
    // This word occurs only in the before script, so its absence shows that the other page was not
    // printed.
    QVERIFY(!text.contains(QStringLiteral("dialect")));
}

QTEST_MAIN(ScriptsTest)
#include "edit_init_test.moc"
