// The SQL Server and Oracle ODBC reader windows on the test driver replaying a recorded catalog: data
// sources listed, log-in and log-out states, the user tables checked, a run handing its project
// over, and a data source that does not answer leaving the window logged out.
#include "reverse/ui/revodbcmssql.h"
#include "reverse/ui/revodbcora.h"

#include "../reverse/mssql/replay_recordings.h"
#include "core/tglobal.h"
#include "generation/typeset_loading.h"
#include "support/cli_scripts.h"
#include "support/find_control.h"
#include "support/recording_reporter.h"
#include "support/temp_dir.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace veltrix;

namespace {
const reverse::replay::PrivateOdbcConfiguration kOdbcConfiguration;
}

class MssqlWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void logsInListsUserTablesAndBuildsTheChosenOnes();
    void staysLoggedOutWhenTheSourceDoesNotAnswer();
    void oracleWindowReadsAtLogInAndBuildsFromMemory();
};

using test::child;

void MssqlWindowTest::logsInListsUserTablesAndBuildsTheChosenOnes()
{
    core::tglobal settings;
    QCOMPARE(gen::LoadTypeSetFile(test::kDefinitions, settings.sady), gen::TypeSetLoad::Loaded);
    core::InstallGlobal(&settings);
    test::RecordingReporter reporter;
    test::TempDir dir;
    reverse::replay::WriteRecording(dir.path() / "recording.txt", reverse::replay::SqlServerShop());
    qputenv("VELTRIX_ODBC_REPLAY", QByteArray::fromStdString((dir.path() / "recording.txt").string()));

    Tf_revOdbcMSSQL window;
    auto *sources = child<QComboBox>(window, "ch_aliasname");
    QVERIFY(sources->findText("replay") >= 0);
    sources->setCurrentText("replay");
    child<QComboBox>(window, "cb_verze")->setCurrentIndex(1);
    QVERIFY(!child<QPushButton>(window, "b_Run")->isEnabled());
    QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
    QVERIFY(window.LoggedIn());
    QVERIFY(!child<QComboBox>(window, "cb_verze")->isEnabled());
    auto *tables = child<QListWidget>(window, "chl_entity");
    QStringList listed;
    for (int i = 0; i < tables->count(); ++i) {
        listed << tables->item(i)->text();
        QCOMPARE(tables->item(i)->checkState(), Qt::Checked);
    }
    QCOMPARE(listed, (QStringList{"shop.dbo.Customers", "shop.dbo.Order's", "shop.dbo.Lines"}));

    std::unique_ptr<core::tprojekt> shown;
    window.OnShowProject = [&](std::unique_ptr<core::tprojekt> project) { shown = std::move(project); };
    tables->item(0)->setCheckState(Qt::Unchecked); // Customers
    QTest::mouseClick(child<QPushButton>(window, "b_Run"), Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(shown->typeSetId, std::uint16_t(60));
    QCOMPARE(shown->entities.Count(), 2);
    QCOMPARE(shown->relations.Count(), 1); // Lines to Order's; Customers left out
    QCOMPARE(QString::fromStdString(shown->font.name), QString("Arial"));
    QCOMPARE(reporter.count(core::MessageKind::Error), std::size_t(0));

    QTest::mouseClick(child<QPushButton>(window, "b_logout"), Qt::LeftButton);
    QVERIFY(!window.LoggedIn());
    QCOMPARE(tables->count(), 0);
    qunsetenv("VELTRIX_ODBC_REPLAY");
    core::InstallGlobal(nullptr);
}

void MssqlWindowTest::staysLoggedOutWhenTheSourceDoesNotAnswer()
{
    test::RecordingReporter reporter;
    Tf_revOdbcMSSQL window;
    child<QComboBox>(window, "ch_aliasname")->setCurrentText("NoSuchSource");
    QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
    QVERIFY(!window.LoggedIn());
    QVERIFY(child<QPlainTextEdit>(window, "Memo1")->toPlainText().contains("NoSuchSource"));
    QCOMPARE(reporter.count(core::MessageKind::Error), std::size_t(1));
}

void MssqlWindowTest::oracleWindowReadsAtLogInAndBuildsFromMemory()
{
    core::tglobal settings;
    QCOMPARE(gen::LoadTypeSetFile(test::kDefinitions, settings.sady), gen::TypeSetLoad::Loaded);
    core::InstallGlobal(&settings);
    test::RecordingReporter reporter;
    test::TempDir dir;
    reverse::replay::WriteRecording(dir.path() / "recording.txt", reverse::replay::OracleScott());
    qputenv("VELTRIX_ODBC_REPLAY", QByteArray::fromStdString((dir.path() / "recording.txt").string()));

    Tf_revOdbcOra window;
    child<QComboBox>(window, "ch_aliasname")->setCurrentText("replay");
    QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
    QVERIFY(window.LoggedIn());
    auto *tables = child<QListWidget>(window, "chl_entity");
    QCOMPARE(tables->count(), 2);
    QCOMPARE(tables->item(0)->text(), QString("SCOTT.DEPT"));
    // The dictionary is in memory: the run needs no recording any more.
    qunsetenv("VELTRIX_ODBC_REPLAY");
    std::unique_ptr<core::tprojekt> shown;
    window.OnShowProject = [&](std::unique_ptr<core::tprojekt> project) { shown = std::move(project); };
    QTest::mouseClick(child<QPushButton>(window, "b_Run"), Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(shown->typeSetId, std::uint16_t(30));
    QCOMPARE(shown->entities.Count(), 2);
    QCOMPARE(shown->relations.Count(), 1);
    QCOMPARE(shown->font.size, 8);
    QCOMPARE(reporter.count(core::MessageKind::Error), std::size_t(0));

    QTest::mouseClick(child<QPushButton>(window, "b_logout"), Qt::LeftButton);
    QVERIFY(!window.LoggedIn());

    child<QComboBox>(window, "ch_aliasname")->setCurrentText("NoSuchOracle");
    QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
    QVERIFY(!window.LoggedIn());
    QVERIFY(child<QPlainTextEdit>(window, "Memo1")->toPlainText().contains("NoSuchOracle"));
    QCOMPARE(reporter.count(core::MessageKind::Error), std::size_t(1));
    core::InstallGlobal(nullptr);
}

QTEST_MAIN(MssqlWindowTest)
#include "mssql_window_test.moc"
