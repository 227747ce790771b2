// The direct-reader window on the PostgreSQL reader, against a database of the private cluster the
// engine tests start: its server fields, log-in listing the tables, a run on set 90, and a server
// that cannot be reached named in the log without the password.
#include "reverse/ui/direct_readers.h"
#include "reverse/ui/revdirect.h"

#include "engines/postgres_database.h"
#include "support/find_control.h"
#include "support/model_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace veltrix;

class PostgresWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void logsInListsTablesAndBuildsAModelOnThePostgresSet();
    void unreachableServerIsNamedWithoutThePassword();
};

using test::child;

// "key=value" of a connection string made by the database helper.
QString valueOf(const std::string &connInfo, const std::string &key)
{
    const auto at = connInfo.find(key + "=");
    const auto end = connInfo.find(' ', at);
    return QString::fromStdString(
        connInfo.substr(at + key.size() + 1, end == std::string::npos ? end : end - at - key.size() - 1));
}

void PostgresWindowTest::logsInListsTablesAndBuildsAModelOnThePostgresSet()
{
    std::string why;
    if (!engines::PostgresDatabase::Available(why))
        QFAIL(qPrintable(QString::fromStdString("PostgreSQL cannot run here: " + why)));
    test::ModelFixture fixture;
    engines::PostgresDatabase db;
    db.Execute("CREATE TABLE customer (id integer PRIMARY KEY, name varchar(40) NOT NULL)");
    db.Execute(
        "CREATE TABLE \"order\" (id serial PRIMARY KEY, customer_id integer REFERENCES customer (id))");
    const std::string conn = db.ConnInfo();

    const auto &readers = reverse_ui::DirectReaders();
    QVERIFY(std::any_of(readers.begin(), readers.end(), [](const reverse_ui::DirectReaderEntry &entry) {
        return std::string(entry.key) == "postgresql";
    }));

    Tf_revDirect window(QStringLiteral("postgresql"));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QCOMPARE(window.ReaderKey(), QStringLiteral("postgresql"));
    QCOMPARE(child<QComboBox>(window, "cb_reader")->currentText(), QStringLiteral("PostgreSQL"));
    QVERIFY(child<QLineEdit>(window, "e_host")->isVisible());
    QVERIFY(!child<QLineEdit>(window, "e_file")->isVisible());
    QCOMPARE(child<QSpinBox>(window, "e_port")->value(), 5432);
    std::vector<std::unique_ptr<core::tprojekt>> built;
    window.OnShowProject = [&](std::unique_ptr<core::tprojekt> project) {
        built.push_back(std::move(project));
    };

    child<QLineEdit>(window, "e_host")->setText(valueOf(conn, "host"));
    child<QSpinBox>(window, "e_port")->setValue(valueOf(conn, "port").toInt());
    child<QLineEdit>(window, "e_database")->setText(valueOf(conn, "dbname"));
    child<QLineEdit>(window, "e_username")->setText(valueOf(conn, "user"));
    QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
    QVERIFY2(window.LoggedIn(), qPrintable(child<QPlainTextEdit>(window, "Memo1")->toPlainText()));
    auto *tables = child<QListWidget>(window, "chl_entity");
    QCOMPARE(tables->count(), 2);
    QCOMPARE(tables->item(1)->text(), QStringLiteral("order"));

    QTest::mouseClick(child<QPushButton>(window, "b_Run"), Qt::LeftButton);
    QCOMPARE(built.size(), std::size_t(1));
    QCOMPARE(built[0]->typeSetId, std::uint16_t(90));
    QCOMPARE(built[0]->entities.Count(), 2);
    QCOMPARE(built[0]->relations.Count(), 1);

    tables->item(0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(child<QPushButton>(window, "b_Run"), Qt::LeftButton);
    QCOMPARE(built.size(), std::size_t(2));
    QCOMPARE(built[1]->entities.Count(), 1);
    QCOMPARE(built[1]->relations.Count(), 0);
}

void PostgresWindowTest::unreachableServerIsNamedWithoutThePassword()
{
    test::ModelFixture fixture;
    Tf_revDirect window(QStringLiteral("postgresql"));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    child<QLineEdit>(window, "e_host")->setText(QStringLiteral("127.0.0.1"));
    child<QSpinBox>(window, "e_port")->setValue(1);
    child<QLineEdit>(window, "e_database")->setText(QStringLiteral("it's"));
    child<QLineEdit>(window, "e_password")->setText(QStringLiteral("hidden-secret"));
    QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
    QVERIFY(!window.LoggedIn());
    const QString log = child<QPlainTextEdit>(window, "Memo1")->toPlainText();
    QVERIFY2(log.contains(QStringLiteral("PostgreSQL server 127.0.0.1:1, database it's")), qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("hidden-secret")));
}

QTEST_MAIN(PostgresWindowTest)
#include "postgres_window_test.moc"
