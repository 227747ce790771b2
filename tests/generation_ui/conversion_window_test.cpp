#include "support/desktop_fixture.h"

#include "generation/ui/prevod_sady.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace veltrix;
using veltrix::test::child;

class ConversionWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void ListOffersEveryOtherTypeSetInDefinitionOrder();
    void CopyEqualsTheCommandLinesAndTheModelStaysAsItWas_data();
    void CopyEqualsTheCommandLinesAndTheModelStaysAsItWas();
};

void ConversionWindowTest::ListOffersEveryOtherTypeSetInDefinitionOrder()
{
    test::DesktopFixture fixture;
    auto project = fixture.example("showcase");
    gen::Tf_prevod_sady window(*project, [](std::unique_ptr<core::tprojekt>) {});
    auto *list = child<QComboBox>(window, "cb_platformy");
    QStringList expected;
    for (const core::TTyp_sady *set : fixture.settings.sady)
        if (set->OID != project->typeSetId)
            expected << QString::fromLatin1(set->Name.c_str());
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    QCOMPARE(shown, expected);
    QCOMPARE(list->currentIndex(), 0);
}

void ConversionWindowTest::CopyEqualsTheCommandLinesAndTheModelStaysAsItWas_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("keep");
    QTest::newRow("to PostgreSQL keeping everything") << 90 << true;
    QTest::newRow("to SQL Server keeping nothing") << 60 << false;
}

void ConversionWindowTest::CopyEqualsTheCommandLinesAndTheModelStaysAsItWas()
{
    QFETCH(int, target);
    QFETCH(bool, keep);
    test::DesktopFixture fixture;
    auto project = fixture.example("showcase");
    core::StringList before;
    project->DumpTo(before);

    std::unique_ptr<core::tprojekt> opened;
    gen::Tf_prevod_sady window(*project,
                               [&](std::unique_ptr<core::tprojekt> copy) { opened = std::move(copy); });
    auto *list = child<QComboBox>(window, "cb_platformy");
    const int index = list->findData(QVariant::fromValue(static_cast<qint64>(target)));
    QVERIFY(index >= 0);
    list->setCurrentIndex(index);
    for (const char *box : {"ch_referencni", "ch_triggery", "ch_indexy"})
        child<QCheckBox>(window, box)->setChecked(keep);
    child<QPushButton>(window, "b_run")->click();

    QVERIFY(opened);
    QCOMPARE(int(opened->typeSetId), target);
    QVERIFY(opened->changed);
    QVERIFY(opened->fileName.empty());
    core::StringList after;
    project->DumpTo(after);
    QVERIFY(before == after);
    QVERIFY(!project->changed);

    const std::string ours = (fixture.dir.path() / "window.vtx").string();
    const std::string theirs = (fixture.dir.path() / "cli.vtx").string();
    core::SaveToFile(*opened, ours);
    std::vector<std::string> args = {
        "--typesets", test::kDefinitions,     "convert", test::exampleModel("showcase"),
        "--to",       std::to_string(target), "-o",      theirs};
    if (keep)
        args.insert(args.end(), {"--keep-triggers", "--keep-indexes", "--keep-ri"});
    const test::CliResult cli = test::runCli(args);
    QVERIFY2(cli.status == 0, cli.err.c_str());
    // The files differ in their save time only: compare what they hold.
    core::StringList held[2];
    for (int i = 0; i < 2; ++i) {
        core::tprojekt saved;
        QVERIFY(core::LoadFromFile(saved, i == 0 ? ours : theirs));
        saved.DumpTo(held[i]);
    }
    QVERIFY(held[0].size() > before.size() / 2);
    QVERIFY(held[0] == held[1]);
}

QTEST_MAIN(ConversionWindowTest)
#include "conversion_window_test.moc"
