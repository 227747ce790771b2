// The direct-reader window on a real SQLite file: log-in and log-out states, the table check
// list, a run handing its project over, a bad file reported; and the server fields of the
// MariaDB / MySQL reader.
#include "reverse/ui/revdirect.h"

#include "support/find_control.h"
#include "support/model_fixture.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <sqlite3.h>

#include <fstream>

using namespace veltrix;

// Drives the reader window as a user would, finding controls by object name, filling fields and
// clicking. Qt Test calls each private slot as a test, and each slot builds its own ModelFixture
// and window. The first follows the whole path from log-in through several runs to log-out and
// closing; the others cover log-ins that fail and the fields that change with the chosen reader.
// Results are read from the controls, the projects handed to OnShowProject and the fixture's
// reporter.
class DirectWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void sqliteFileLogsInListsTablesAndBuildsTheChosenOnes();
    void badFileIsReportedAndTheWindowStaysLoggedOut();
    void serverReaderShowsServerFieldsWithAMaskedPassword();
};

using test::child;

void DirectWindowTest::sqliteFileLogsInListsTablesAndBuildsTheChosenOnes()
{
    test::ModelFixture fixture;
    test::TempDir dir;
    const std::string file = (dir.path() / "shop.db").string();
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db,
                          "CREATE TABLE a (id INTEGER PRIMARY KEY);"
                          "CREATE TABLE \"b c\" (id INTEGER PRIMARY KEY, a_id INTEGER REFERENCES a (id));",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    // The test's own handle is closed before the window opens the file.
    sqlite3_close(db);

    // On the heap because the window deletes itself on closing; alive turns null when that
    // happens.
    auto *window = new Tf_revDirect(QStringLiteral("sqlite"));
    QPointer<Tf_revDirect> alive(window);
    QCOMPARE(window->ReaderKey(), QStringLiteral("sqlite"));
    std::vector<std::unique_ptr<core::tprojekt>> built;
    // The window gives up ownership here; built keeps every project, so its size also counts the
    // runs.
    window->OnShowProject = [&](std::unique_ptr<core::tprojekt> project) {
        built.push_back(std::move(project));
    };
    auto *run = child<QPushButton>(*window, "b_Run");
    auto *login = child<QPushButton>(*window, "b_login");
    auto *logout = child<QPushButton>(*window, "b_logout");
    QVERIFY(!run->isEnabled());
    QVERIFY(!logout->isEnabled());
    QVERIFY(login->isEnabled());

    // Must be set before the click: the field is locked once logged in.
    child<QLineEdit>(*window, "e_file")->setText(QString::fromStdString(file));
    QTest::mouseClick(login, Qt::LeftButton);
    QVERIFY(window->LoggedIn());
    QVERIFY(run->isEnabled());
    QVERIFY(!login->isEnabled());
    QVERIFY(!child<QLineEdit>(*window, "e_file")->isEnabled());
    auto *tables = child<QListWidget>(*window, "chl_entity");
    QCOMPARE(tables->count(), 2);
    // The name with a blank is listed without its SQL quotes.
    QCOMPARE(tables->item(1)->text(), QStringLiteral("b c"));
    for (int i = 0; i < tables->count(); ++i)
        QCOMPARE(tables->item(i)->checkState(), Qt::Checked);

    QTest::mouseClick(run, Qt::LeftButton);
    QCOMPARE(built.size(), std::size_t(1));
    QCOMPARE(built[0]->entities.Count(), 2);
    QCOMPARE(built[0]->relations.Count(), 1);
    QCOMPARE(built[0]->typeSetId, std::uint16_t(110));
    QCOMPARE(built[0]->font.name, std::string("Arial"));

    // Item 0 is table a. Without it the reference in "b c" has no target, so the relation
    // disappears along with the entity.
    tables->item(0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(run, Qt::LeftButton);
    QCOMPARE(built.size(), std::size_t(2));
    QCOMPARE(built[1]->entities.Count(), 1);
    QCOMPARE(built[1]->relations.Count(), 0);

    QTest::mouseClick(logout, Qt::LeftButton);
    QVERIFY(!window->LoggedIn());
    QCOMPARE(tables->count(), 0);
    QVERIFY(login->isEnabled());

    // Logs in again with the path still in the field, then runs with the box ticked that closes
    // the window after the run.
    QTest::mouseClick(login, Qt::LeftButton);
    child<QCheckBox>(*window, "ch_uzavrit")->setChecked(true);
    QTest::mouseClick(run, Qt::LeftButton);
    QCOMPARE(built.size(), std::size_t(3));
    // Deletion on close is deferred to the event loop, so the check has to wait. The control
    // pointers above are invalid once it passes.
    QTRY_VERIFY(alive.isNull());
}

void DirectWindowTest::badFileIsReportedAndTheWindowStaysLoggedOut()
{
    test::ModelFixture fixture;
    test::TempDir dir;
    Tf_revDirect window(QStringLiteral("sqlite"));
    // This window is on the stack, so it must not delete itself on close.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    const auto damaged = dir.path() / "damaged.db";
    std::ofstream(damaged) << "no database here, only text that is long enough to fill a header page";
    const QString name = QString::fromStdString(damaged.string());
    child<QLineEdit>(window, "e_file")->setText(name);
    QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
    QVERIFY(!window.LoggedIn());
    QVERIFY(!child<QPushButton>(window, "b_Run")->isEnabled());
    QCOMPARE(fixture.reporter.entries.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(fixture.reporter.entries[0].text).contains(name));
    QVERIFY(child<QPlainTextEdit>(window, "Memo1")->toPlainText().contains(name));

    const auto missing = dir.path() / "missing.db";
    child<QLineEdit>(window, "e_file")->setText(QString::fromStdString(missing.string()));
    QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
    QVERIFY(!window.LoggedIn());
    // SQLite creates a missing file when opened with its default flags; the failed log-in must not
    // leave one behind.
    QVERIFY(!std::filesystem::exists(missing));
    QVERIFY(child<QPlainTextEdit>(window, "Memo1")->toPlainText().contains(QStringLiteral("missing.db")));
}

void DirectWindowTest::serverReaderShowsServerFieldsWithAMaskedPassword()
{
    test::ModelFixture fixture;
    Tf_revDirect window(QStringLiteral("mysql"));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // Needed for isVisible(), which is false for the children of a window that is not shown.
    window.show();
    QCOMPARE(window.ReaderKey(), QStringLiteral("mysql"));
    QVERIFY(child<QLineEdit>(window, "e_host")->isVisible());
    QVERIFY(!child<QLineEdit>(window, "e_file")->isVisible());
    QCOMPARE(child<QSpinBox>(window, "e_port")->value(), 3306);
    QCOMPARE(child<QLineEdit>(window, "e_password")->echoMode(), QLineEdit::Password);

    // Nothing listens on port 1: the log names the server and never the password.
    child<QLineEdit>(window, "e_host")->setText(QStringLiteral("127.0.0.1"));
    child<QSpinBox>(window, "e_port")->setValue(1);
    child<QLineEdit>(window, "e_database")->setText(QStringLiteral("shop"));
    child<QLineEdit>(window, "e_password")->setText(QStringLiteral("hidden-secret"));
    QTest::mouseClick(child<QPushButton>(window, "b_login"), Qt::LeftButton);
    QVERIFY(!window.LoggedIn());
    // Read straight after the click, so the connection attempt must have finished within it.
    const QString log = child<QPlainTextEdit>(window, "Memo1")->toPlainText();
    QVERIFY2(log.contains(QStringLiteral("127.0.0.1:1")), qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("hidden-secret")));

    // The other reader: the file field instead.
    child<QComboBox>(window, "cb_reader")->setCurrentIndex(0);
    QCOMPARE(window.ReaderKey(), QStringLiteral("sqlite"));
    QVERIFY(child<QLineEdit>(window, "e_file")->isVisible());
    QVERIFY(!child<QLineEdit>(window, "e_host")->isVisible());
}

// Creates the application object that widgets need. The .moc include below is required because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(DirectWindowTest)
#include "direct_window_test.moc"
