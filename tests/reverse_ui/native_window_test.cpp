// The SQL Server and Oracle reader windows on the native client libraries: their controls, a
// missing library named on the log with log-in kept off, a server that does not answer or a
// target given wrongly leaving the window logged out with the error named, and the Oracle window
// on a stand-in client replaying a recorded dictionary.
#include "reverse/ui/revnatmssql.h"
#include "reverse/ui/revnatora.h"

#include "../reverse/mssql/order_entry_oracle.h"
#include "../reverse/mssql/order_entry_sqlserver.h"
#include "core/tglobal.h"
#include "generation/typeset_loading.h"
#include "support/cli_scripts.h"
#include "support/find_control.h"
#include "support/recording_reporter.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace veltrix;

class NativeWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void controlsCarryTheirNames();
    void aMissingClientLibraryIsNamedAndLogInStaysOff();
    void sqlServerThatDoesNotAnswerLeavesTheWindowLoggedOut();
    void oracleWindowReadsInOneSessionAndBuildsFromMemory();
    void sqlServerWindowKeepsTheConnectionForTheRun();
};

using test::child;

void NativeWindowTest::controlsCarryTheirNames()
{
    const char *common[] = {"e_username", "e_password",    "b_login",   "b_logout", "b_Run", "chl_entity",
                            "ch_triggry", "ch_procedures", "ch_indexy", "ch_views", "Memo1"};
    Tf_revNatMSSQL mssql;
    Tf_revNatOra oracle;
    for (QWidget *window : std::initializer_list<QWidget *>{&mssql, &oracle})
        for (const char *name : common)
            QVERIFY2(window->findChild<QWidget *>(name), name);
    for (const char *name : {"e_AliasName", "ch_zavrit"})
        QVERIFY2(mssql.findChild<QWidget *>(name), name);
    QVERIFY(!mssql.findChild<QWidget *>("rgTriggers"));
    for (const char *name : {"e_alias", "rgTriggers", "rgTriggersEntity", "rgTriggersScript", "ch_uzavrit"})
        QVERIFY2(oracle.findChild<QWidget *>(name), name);
    QCOMPARE(child<QLineEdit>(oracle, "e_password")->echoMode(), QLineEdit::Password);
    QVERIFY(!mssql.LoggedIn());
    QVERIFY(!child<QPushButton>(mssql, "b_Run")->isEnabled());
    QVERIFY(!child<QPushButton>(mssql, "b_logout")->isEnabled());
    QVERIFY(child<QLineEdit>(mssql, "e_AliasName")->isEnabled());
}

void NativeWindowTest::aMissingClientLibraryIsNamedAndLogInStaysOff()
{
    test::RecordingReporter reporter;
    // No Oracle client is installed here; the SQL Server window is given a library that is not.
    Tf_revNatOra oracle;
    Tf_revNatMSSQL mssql(nullptr, "libveltrix-no-such-sybdb.so");
    const struct
    {
        TRevServerWindow *window;
        QString library;
    } cases[] = {{&oracle, "libclntsh.so"}, {&mssql, "libveltrix-no-such-sybdb.so"}};
    for (const auto &c : cases) {
        QVERIFY(child<QPlainTextEdit>(*c.window, "Memo1")->toPlainText().contains(c.library));
        QVERIFY(!child<QPushButton>(*c.window, "b_login")->isEnabled());
        QVERIFY(!c.window->LoggedIn());
        // The other controls still work.
        QVERIFY(child<QLineEdit>(*c.window, "e_username")->isEnabled());
        child<QCheckBox>(*c.window, "ch_indexy")->setChecked(false);
    }
    QCOMPARE(reporter.entries.size(), std::size_t(0));

    // Asked anyway, log-in reports the library.
    oracle.b_loginClick();
    QVERIFY(!oracle.LoggedIn());
    QCOMPARE(reporter.count(core::MessageKind::Error), std::size_t(1));
    QVERIFY(QString::fromStdString(reporter.entries.back().text).contains("libclntsh.so"));
}

void NativeWindowTest::sqlServerThatDoesNotAnswerLeavesTheWindowLoggedOut()
{
    const struct
    {
        const char *target;
        const char *named;
    } cases[] = {
        {"127.0.0.1:1:shop", "SQL Server 127.0.0.1:1, database shop"},
        {"shop", "SERVER:DATABASE"},
        {"server:", "SERVER:DATABASE"},
    };
    for (const auto &c : cases) {
        test::RecordingReporter reporter;
        Tf_revNatMSSQL window;
        QVERIFY(child<QPushButton>(window, "b_login")->isEnabled());
        child<QLineEdit>(window, "e_AliasName")->setText(c.target);
        child<QLineEdit>(window, "e_username")->setText("sa");
        child<QLineEdit>(window, "e_password")->setText("Never-shown-9");
        QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
        QVERIFY2(!window.LoggedIn(), c.target);
        const QString memo = child<QPlainTextEdit>(window, "Memo1")->toPlainText();
        QVERIFY2(memo.contains(c.named), qPrintable(memo));
        QVERIFY(!memo.contains("Never-shown-9"));
        QCOMPARE(reporter.count(core::MessageKind::Error), std::size_t(1));
        QVERIFY(child<QPushButton>(window, "b_login")->isEnabled());
        QCOMPARE(child<QListWidget>(window, "chl_entity")->count(), 0);
    }
}

void NativeWindowTest::oracleWindowReadsInOneSessionAndBuildsFromMemory()
{
    core::tglobal settings;
    QCOMPARE(gen::LoadTypeSetFile(test::kDefinitions, settings.sady), gen::TypeSetLoad::Loaded);
    core::InstallGlobal(&settings);
    test::RecordingReporter reporter;
    test::TempDir dir;
    reverse::replay::WriteRecording(dir.path() / "recording.txt", reverse::replay::OracleOrderEntry());
    qputenv("VELTRIX_ODBC_REPLAY", QByteArray::fromStdString((dir.path() / "recording.txt").string()));
    qputenv("VELTRIX_OCI_TRACE", QByteArray::fromStdString((dir.path() / "trace.txt").string()));

    Tf_revNatOra window(nullptr, {VELTRIX_TEST_OCI_CLIENT});
    child<QLineEdit>(window, "e_alias")->setText("ORCL");
    child<QLineEdit>(window, "e_username")->setText("oe");
    QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
    QVERIFY(window.LoggedIn());
    QVERIFY(!child<QLineEdit>(window, "e_alias")->isEnabled());
    auto *tables = child<QListWidget>(window, "chl_entity");
    QCOMPARE(tables->count(), 15);
    QCOMPARE(tables->item(0)->text(), QString("OE.CATEGORIES"));
    // The session ended with the log-in; the run works on the rows in memory.
    QFile trace(QString::fromStdString((dir.path() / "trace.txt").string()));
    QVERIFY(trace.open(QIODevice::ReadOnly));
    QVERIFY(trace.readAll().endsWith("commit\nlogoff\n"));
    qunsetenv("VELTRIX_ODBC_REPLAY");

    std::unique_ptr<core::tprojekt> shown;
    window.OnShowProject = [&](std::unique_ptr<core::tprojekt> project) { shown = std::move(project); };
    tables->item(0)->setCheckState(Qt::Unchecked); // CATEGORIES
    QTest::mouseClick(child<QPushButton>(window, "b_Run"), Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(shown->typeSetId, std::uint16_t(30));
    QCOMPARE(shown->entities.Count(), 14);
    QCOMPARE(shown->font.size, 8);
    QCOMPARE(reporter.count(core::MessageKind::Error), std::size_t(0));

    QTest::mouseClick(child<QPushButton>(window, "b_logout"), Qt::LeftButton);
    QVERIFY(!window.LoggedIn());
    QCOMPARE(tables->count(), 0);

    child<QLineEdit>(window, "e_alias")->setText("nowhere");
    QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
    QVERIFY(!window.LoggedIn());
    QVERIFY(child<QPlainTextEdit>(window, "Memo1")->toPlainText().contains("ORA-12154"));
    QCOMPARE(reporter.count(core::MessageKind::Error), std::size_t(1));
    qunsetenv("VELTRIX_OCI_TRACE");
    core::InstallGlobal(nullptr);
}

void NativeWindowTest::sqlServerWindowKeepsTheConnectionForTheRun()
{
    core::tglobal settings;
    QCOMPARE(gen::LoadTypeSetFile(test::kDefinitions, settings.sady), gen::TypeSetLoad::Loaded);
    core::InstallGlobal(&settings);
    test::RecordingReporter reporter;
    test::TempDir dir;
    reverse::replay::WriteRecording(dir.path() / "recording.txt", reverse::replay::SqlServerOrderEntry());
    qputenv("VELTRIX_ODBC_REPLAY", QByteArray::fromStdString((dir.path() / "recording.txt").string()));

    Tf_revNatMSSQL window(nullptr, VELTRIX_TEST_DBLIB_CLIENT);
    child<QLineEdit>(window, "e_AliasName")->setText("db.example:1433:Orders");
    QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
    QVERIFY(window.LoggedIn());
    auto *tables = child<QListWidget>(window, "chl_entity");
    QCOMPARE(tables->count(), 13);
    QCOMPARE(tables->item(0)->text(), QString("Orders.dbo.Categories"));

    std::unique_ptr<core::tprojekt> shown;
    window.OnShowProject = [&](std::unique_ptr<core::tprojekt> project) { shown = std::move(project); };
    child<QCheckBox>(window, "ch_zavrit")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(window, "b_Run"), Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(shown->typeSetId, std::uint16_t(60));
    QCOMPARE(shown->entities.Count(), 13);
    QCOMPARE(shown->font.size, 10);
    QCOMPARE(reporter.count(core::MessageKind::Error), std::size_t(0));

    QTest::mouseClick(child<QPushButton>(window, "b_logout"), Qt::LeftButton);
    QVERIFY(!window.LoggedIn());
    QCOMPARE(tables->count(), 0);
    qunsetenv("VELTRIX_ODBC_REPLAY");
    core::InstallGlobal(nullptr);
}

QTEST_MAIN(NativeWindowTest)
#include "native_window_test.moc"
