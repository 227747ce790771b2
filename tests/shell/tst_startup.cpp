/*
 * Checks the shell's start-up path: reading command line arguments, opening a session with no type
 * set definitions, and the dialogs and message boxes that depend on the settings. Table-driven
 * slots fetch one row at a time and compare the parsed request, start mode or answer with the
 * expected value. The window tests install a local settings object as the global one before
 * building a dialog, because the dialogs take their content from there. Modal calls block, so
 * their answer is queued with WhenShown beforehand and runs inside the dialog's own event loop.
 */
#include "core/tglobal.h"
#include "generation/typeset_loading.h"
#include "platform/ui/qt_reporter.h"
#include "shell/about.h"
#include "shell/command_line.h"
#include "shell/projekt_zahajeni.h"
#include "shell/startup.h"
#include "support/recording_reporter.h"
#include "support/temp_dir.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <fstream>

using namespace veltrix;
using shell::CommandLineRequest;

// QFETCH and addColumn carry values through QVariant, so each enum used as a column type must be
// declared as a metatype, at global scope.
Q_DECLARE_METATYPE(CommandLineRequest::Action)
Q_DECLARE_METATYPE(shell::StartMode)
Q_DECLARE_METATYPE(core::Buttons)
Q_DECLARE_METATYPE(core::Answer)

namespace {

// Runs `answer` on the next modal dialog of type T, once it is shown.
template <typename T> void WhenShown(std::function<void(T *)> answer)
{
    // The zero timer fires only once an event loop runs, normally the one started by the blocking
    // call that follows. The callable is copied into the lambda and so outlives this function, but
    // whatever it captures by reference must still exist when the dialog appears.
    QTimer::singleShot(0, [answer] {
        T *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        // No modal dialog of type T is active yet, so the wait is queued again; it repeats for as
        // long as events are processed and no such dialog shows up.
        if (!dialog)
            return WhenShown<T>(answer);
        answer(dialog);
    });
}

} // namespace

class TestShellStart : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with commandLine() by the _data suffix and runs that slot once per row.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLineRequest::Action>("action");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << QStringList{} << CommandLineRequest::Nothing << "";
        QTest::newRow("a model") << QStringList{"/m/Shop.vtx"} << CommandLineRequest::Open << "/m/Shop.vtx";
        QTest::newRow("print, lower case switch, file keeps its case")
            << QStringList{"-p", "/m/Shop.VTX"} << CommandLineRequest::PrintAndEnd << "/m/Shop.VTX";
        // Blanks around an argument are dropped while those inside stay: " My Model.vtx " becomes
        // "My Model.vtx".
        QTest::newRow("print, slash and blanks")
            << QStringList{" /P ", " My Model.vtx "} << CommandLineRequest::PrintAndEnd << "My Model.vtx";
        QTest::newRow("unknown switch")
            << QStringList{"/X", "m.vtx"} << CommandLineRequest::UnknownSwitch << "";
        // With two arguments the first has to be a switch, so a.vtx is refused as an unknown one
        // and no file is returned.
        QTest::newRow("two files") << QStringList{"a.vtx", "b.vtx"} << CommandLineRequest::UnknownSwitch
                                   << "";
        QTest::newRow("three") << QStringList{"-P", "a", "b"} << CommandLineRequest::WrongCount << "";
        QTest::newRow("four") << QStringList{"a", "b", "c", "d"} << CommandLineRequest::WrongCount << "";
        // Five arguments are accepted only in the print-to form, which yields Nothing and no file;
        // the next row shows that another leading switch is reported as unknown, not as a wrong
        // count.
        QTest::newRow("print-to with its arguments")
            << QStringList{"-pt", "m.vtx", "x", "y", "z"} << CommandLineRequest::Nothing << "";
        QTest::newRow("five, unknown switch")
            << QStringList{"-Q", "m.vtx", "x", "y", "z"} << CommandLineRequest::UnknownSwitch << "";
        QTest::newRow("six") << QStringList{"1", "2", "3", "4", "5", "6"} << CommandLineRequest::WrongCount
                             << "";
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLineRequest::Action, action);
        QFETCH(QString, file);
        const CommandLineRequest request = shell::ParseCommandLine(arguments);
        QCOMPARE(request.action, action);
        QCOMPARE(request.file, file);
        const bool refused =
            action == CommandLineRequest::UnknownSwitch || action == CommandLineRequest::WrongCount;
        // A message exists exactly for the two refusing actions; Nothing stays silent, even for
        // the print-to form.
        QCOMPARE(shell::CommandLineMessage(request).isEmpty(), !refused);
        if (action == CommandLineRequest::UnknownSwitch)
            QVERIFY(shell::CommandLineMessage(request).contains(arguments[0].trimmed()));
    }

    void startMode_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<shell::StartMode>("mode");
        QTest::newRow("plain") << QStringList{"m.vtx"} << shell::StartMode::Normal;
        QTest::newRow("automation") << QStringList{"-AUTOMATION"} << shell::StartMode::Automation;
        QTest::newRow("embedding, any case") << QStringList{"/embedding"} << shell::StartMode::Automation;
        QTest::newRow("regserver lower case")
            << QStringList{"-regserver"} << shell::StartMode::RegisterServer;
        QTest::newRow("unregserver anywhere")
            << QStringList{"m.vtx", "/UnRegServer"} << shell::StartMode::UnregisterServer;
        // Automation wins regardless of position: it comes second here, yet -regserver is ignored.
        QTest::newRow("automation decides first")
            << QStringList{"-regserver", "-automation"} << shell::StartMode::Automation;
        QTest::newRow("no prefix") << QStringList{"regserver"} << shell::StartMode::Normal;
    }

    void startMode()
    {
        QFETCH(QStringList, arguments);
        QFETCH(shell::StartMode, mode);
        QCOMPARE(shell::StartModeOf(arguments), mode);
    }

    void missingDefinitionsAreReportedAndFlagged()
    {
        test::TempDir program;
        test::TempDir config;
        const auto settingsFile = config.path() / "settings.ini";
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the session reads it. Start.ini sends the session to a settings file in another
        // directory; the zoom of 90 checked below shows that it was followed.
        std::ofstream(program.path() / "Start.ini") << "[Start]\nInifile=" << settingsFile.string() << "\n";
        std::ofstream(settingsFile) << "[desktop]\nzoom=90\n[directory]\nfilegaller="
                                    << (config.path() / "g.dfg").string() << "\n";
        test::RecordingReporter reporter;
        {
            shell::ShellSession session(program.path());
            QCOMPARE(session.typeSets(), gen::TypeSetLoad::Missing);
            QVERIFY(session.settings().typeSetFileMissing);
            QCOMPARE(session.settings().zoom, 90);
            QCOMPARE(session.settings().filedef, (program.path() / "trivane.dfa").string());
            // Comparing addresses shows that the global settings are the session's own object and
            // not a copy.
            QCOMPARE(&core::Global(), &session.settings());
        }
        // Counted after the session is destroyed, so a second report made while closing would fail
        // here too. Either kind is accepted, as long as the sum is one.
        QCOMPARE(reporter.count(core::MessageKind::Error) + reporter.count(core::MessageKind::Warning),
                 std::size_t(1));
        QVERIFY(reporter.entries[0].text.find("trivane.dfa") != std::string::npos);
        // An empty gallery that had no file gets none.
        QVERIFY(!std::filesystem::exists(config.path() / "g.dfg"));
        QVERIFY(!std::filesystem::exists(program.path() / "trivane.dfg"));
    }

    void targetDatabaseWindow()
    {
        core::tglobal settings;
        QCOMPARE(gen::LoadTypeSetFile(VELTRIX_BIN_DIR "/trivane.dfa", settings.sady),
                 gen::TypeSetLoad::Loaded);
        core::InstallGlobal(&settings);
        // Guarantees that Items(1) exists and that the second entry is neither the first nor the
        // last.
        QVERIFY(settings.sady.Count() > 2);
        const auto *second = settings.sady.Items(1);

        Tf_vyber_cil_datab fresh;
        auto *combo = fresh.findChild<QComboBox *>("ComboBox1");
        QVERIFY(combo);
        QCOMPARE(combo->count(), settings.sady.Count());
        for (int i = 0; i < combo->count(); ++i)
            QCOMPARE(combo->itemText(i), QString::fromLatin1(settings.sady.Items(i)->Name.c_str()));
        QCOMPARE(combo->currentIndex(), -1);
        // Zero stands for no choice, matching the combo index of -1.
        QCOMPARE(fresh.ChosenId(), std::uint16_t(0));
        combo->setCurrentIndex(1);
        // The result is the type set's OID, not its position in the list.
        QCOMPARE(fresh.ChosenId(), std::uint16_t(second->OID));

        Tf_vyber_cil_datab preset(nullptr, static_cast<std::uint16_t>(second->OID));
        QCOMPARE(preset.findChild<QComboBox *>("ComboBox1")->currentIndex(), 1);
        WhenShown<Tf_vyber_cil_datab>(
            [](Tf_vyber_cil_datab *d) { d->findChild<QPushButton *>("b_ok")->click(); });
        QCOMPARE(preset.Choose(), std::uint16_t(second->OID));

        // Cancelling returns 0 even though a type set was preselected.
        Tf_vyber_cil_datab cancelled(nullptr, static_cast<std::uint16_t>(second->OID));
        WhenShown<Tf_vyber_cil_datab>(
            [](Tf_vyber_cil_datab *d) { d->findChild<QPushButton *>("b_cancel")->click(); });
        QCOMPARE(cancelled.Choose(), std::uint16_t(0));

        // OK with nothing chosen is no choice either.
        Tf_vyber_cil_datab empty;
        WhenShown<Tf_vyber_cil_datab>(
            [](Tf_vyber_cil_datab *d) { d->findChild<QPushButton *>("b_ok")->click(); });
        QCOMPARE(empty.Choose(), std::uint16_t(0));
        core::InstallGlobal(nullptr);
    }

    void aboutBox()
    {
        core::tglobal settings;
        // Single-byte Central European text: 0xF8 must come out as ř and 0xED as í, whereas
        // Latin-1 would turn 0xF8 into ø.
        settings.username = "Ji\xf8\xed";
        settings.company = "ACME s.r.o.";
        core::InstallGlobal(&settings);
        Tf_about about;
        QCOMPARE(about.findChild<QLabel *>("l_verze")->text(), QString("1.110"));
        QCOMPARE(about.findChild<QLabel *>("l_user")->text(), QString::fromUtf8("Jiří"));
        QCOMPARE(about.findChild<QLabel *>("l_firma")->text(), QString("ACME s.r.o."));
        QVERIFY(about.findChild<QLabel *>("l_url")->text().startsWith("https://"));
        QVERIFY(about.findChild<QLabel *>("l_email")->text().contains('@'));
        core::InstallGlobal(nullptr);
    }

    void reporterQuestions_data()
    {
        QTest::addColumn<core::Buttons>("buttons");
        // Held as int, which needs no metatype declaration, and cast back to a button when
        // clicked.
        QTest::addColumn<int>("clicked");
        QTest::addColumn<core::Answer>("answer");
        QTest::newRow("yes") << core::Buttons::YesNo << int(QMessageBox::Yes) << core::Answer::Yes;
        QTest::newRow("no") << core::Buttons::YesNoCancel << int(QMessageBox::No) << core::Answer::No;
        QTest::newRow("all") << core::Buttons::YesNoAllCancel << int(QMessageBox::YesToAll)
                             << core::Answer::All;
        QTest::newRow("cancel") << core::Buttons::YesNoAllCancel << int(QMessageBox::Cancel)
                                << core::Answer::Cancel;
    }

    void reporterQuestions()
    {
        QFETCH(core::Buttons, buttons);
        QFETCH(int, clicked);
        QFETCH(core::Answer, answer);
        platform::QtReporter reporter;
        QString shown;
        // Capturing shown by reference works because Ask returns only after the box has closed.
        WhenShown<QMessageBox>([&shown, clicked](QMessageBox *box) {
            shown = box->text();
            // The button must belong to the row's set, since button() returns null for one the box
            // lacks; YesToAll is therefore paired with YesNoAllCancel.
            box->button(QMessageBox::StandardButton(clicked))->click();
        });
        QCOMPARE(reporter.Ask(core::MessageKind::Warning, "Delete \xe8\xe1st?", buttons), answer);
        QCOMPARE(shown, QString::fromUtf8("Delete část?"));
    }

    void reporterMessageIsShown()
    {
        platform::QtReporter reporter;
        // Starts as NoIcon so that the final comparison fails unless the box was really seen.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenShown<QMessageBox>([&icon](QMessageBox *box) {
            icon = box->icon();
            box->accept();
        });
        reporter.Message(core::MessageKind::Error, "Cannot read model.vtx");
        QCOMPARE(icon, QMessageBox::Critical);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestShellStart)
#include "tst_startup.moc"
