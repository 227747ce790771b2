// The reader windows on a real embedded Firebird database and on Paradox table files: log-in and
// log-out states, the table check list, a run handing its project over, failures reported.
#include "reverse/ui/revbdeu.h"
#include "reverse/ui/revnatinterb.h"

#include "engines/firebird_database.h"
#include "support/find_control.h"
#include "support/model_fixture.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <fstream>

using namespace veltrix;

class ReverseWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void firebirdWindowLogsInListsTablesAndBuildsTheChosenOnes();
    void firebirdWindowStaysLoggedOutWhenTheDatabaseIsMissing();
    void paradoxWindowBuildsAProjectAndReportsBadDirectories();
};

using test::child;

void ReverseWindowsTest::firebirdWindowLogsInListsTablesAndBuildsTheChosenOnes()
{
    test::ModelFixture fixture;
    test::TempDir dir;
    engines::FirebirdDatabase db(dir.path(), 3);
    std::ofstream(dir.path() / "t.sql") << "CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY);\n"
                                           "CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY, A_ID INTEGER "
                                           "REFERENCES A (ID));\n";
    db.RunScript(dir.path() / "t.sql");

    auto *window = new Tf_revNatInterb;
    QPointer<Tf_revNatInterb> alive(window);
    std::vector<std::unique_ptr<core::tprojekt>> built;
    window->OnShowProject = [&](std::unique_ptr<core::tprojekt> project) {
        built.push_back(std::move(project));
    };
    auto *run = child<QPushButton>(*window, "b_Run");
    auto *login = child<QPushButton>(*window, "b_login");
    QVERIFY(!run->isEnabled());
    QVERIFY(login->isEnabled());

    child<QLineEdit>(*window, "e_aliasname")
        ->setText(QString::fromStdString((dir.path() / "scratch.fdb").string()));
    QTest::mouseClick(login, Qt::LeftButton);
    QVERIFY(window->LoggedIn());
    QVERIFY(run->isEnabled());
    QVERIFY(!login->isEnabled());
    auto *tables = child<QListWidget>(*window, "chl_entity");
    QCOMPARE(tables->count(), 2);
    for (int i = 0; i < tables->count(); ++i)
        QCOMPARE(tables->item(i)->checkState(), Qt::Checked);

    QTest::mouseClick(run, Qt::LeftButton);
    QCOMPARE(built.size(), std::size_t(1));
    QCOMPARE(built[0]->entities.Count(), 2);
    QCOMPARE(built[0]->relations.Count(), 1);
    QCOMPARE(built[0]->font.name, std::string("Arial"));

    tables->item(0)->setCheckState(Qt::Unchecked);
    child<QCheckBox>(*window, "ch_uzavrit")->setChecked(true);
    QTest::mouseClick(run, Qt::LeftButton);
    QCOMPARE(built.size(), std::size_t(2));
    QCOMPARE(built[1]->entities.Count(), 1);
    QCOMPARE(built[1]->relations.Count(), 0);
    QTRY_VERIFY(alive.isNull());
}

void ReverseWindowsTest::firebirdWindowStaysLoggedOutWhenTheDatabaseIsMissing()
{
    test::ModelFixture fixture;
    test::TempDir dir;
    Tf_revNatInterb window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    const QString missing = QString::fromStdString((dir.path() / "missing.fdb").string());
    child<QLineEdit>(window, "e_aliasname")->setText(missing);
    child<QLineEdit>(window, "e_password")->setText(QStringLiteral("hidden-secret"));
    QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
    QVERIFY(!window.LoggedIn());
    QVERIFY(!child<QPushButton>(window, "b_Run")->isEnabled());
    QCOMPARE(fixture.reporter.entries.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(fixture.reporter.entries[0].text).contains(missing));
    const QString log = child<QPlainTextEdit>(window, "Memo1")->toPlainText();
    QVERIFY(log.contains(missing));
    QVERIFY(!log.contains(QStringLiteral("hidden-secret")));
}

void ReverseWindowsTest::paradoxWindowBuildsAProjectAndReportsBadDirectories()
{
    test::ModelFixture fixture;
    test::TempDir dir;
    TfRevBde window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<core::tprojekt> built;
    window.OnShowProject = [&](std::unique_ptr<core::tprojekt> project) { built = std::move(project); };
    auto *lines = child<QPlainTextEdit>(window, "Memo1");
    lines->setPlainText(QString::fromStdString(dir.path().string()));
    QTest::mouseClick(child<QPushButton>(window, "b_start"), Qt::LeftButton);
    QVERIFY(built);
    QCOMPARE(built->typeSetId, std::uint16_t(1));
    QVERIFY(fixture.reporter.entries.empty());

    built.reset();
    lines->setPlainText(QString::fromStdString((dir.path() / "nowhere").string()));
    QTest::mouseClick(child<QPushButton>(window, "b_start"), Qt::LeftButton);
    QVERIFY(!built);
    QCOMPARE(fixture.reporter.entries.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(fixture.reporter.entries[0].text).contains(QStringLiteral("nowhere")));
}

QTEST_MAIN(ReverseWindowsTest)
#include "reverse_windows_test.moc"
